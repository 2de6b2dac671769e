/*
 * Installs the suite for the current user and takes it away again. kur goes from files to scripts,
 * first the executable and the icons, then the shortcuts and the uninstall entry, because these
 * name the files copied before. The entry's uninstall command is the installed executable with
 * --kaldir. kaldir removes the shortcuts and the entry and leaves the install folder for last.
 * Shortcut names come from lnk on both sides, so a name changed in one place only would leave
 * shortcuts behind.
 */
#include "install/suite.hpp"

#include "assets/embedded.hpp"
#include "core/catalog.hpp"
#include "core/edition.hpp"
#include "core/log.hpp"
#include "core/message.hpp"
#include "core/utf.hpp"
#include "core/win/winapi.hpp"
#include "install/exe_copy.hpp"
#include "install/powershell.hpp"

namespace vn {
namespace {

constexpr std::string_view suiteKisayolAdi = "VERNOK Masaüstü";
constexpr std::string_view suiteAciklamasi = "VERNOK ekosistem uygulamaları";

std::string lnk(const Ortam& o, const std::string& klasor, std::string_view ad) {
  return yolBirlestir(o, {klasor, std::string(ad) + ".lnk"});
}

void sil(const std::string& yol) { win::yolSil(yol); }

}  // namespace

std::string suiteKisayolBetigi(const Ortam& o, const std::vector<std::string>& masaustuAnahtarlari) {
  const std::string hedef = kurulumExe(o);
  const std::string baslat = baslatKlasoru(o);
  const std::string masa = masaustu(o);
  const std::string suiteSimgesi = kurulumSimgesi(o, "vernok");
  std::string betik(kabukNesnesi);
  betik += kisayol(o.windows, lnk(o, baslat, suiteKisayolAdi), hedef, "", suiteSimgesi, suiteAciklamasi);
  betik += kisayol(o.windows, lnk(o, masa, suiteKisayolAdi), hedef, "", suiteSimgesi, suiteAciklamasi);
  auto urun = [&](const std::string& klasor, const uygulama& u) {
    betik += kisayol(o.windows, lnk(o, klasor, u.Ad), hedef, "--uygulama " + u.Anahtar,
                     kurulumSimgesi(o, u.Anahtar), u.Aciklama);
  };
  // The start menu gets every product, the desktop only the chosen ones; a key the catalog lacks
  // is passed over.
  for (const uygulama& u : uygulamalar()) urun(baslat, u);
  for (const std::string& anahtar : masaustuAnahtarlari) {
    if (const uygulama* u = bulUygulama(uygulamalar(), anahtar)) urun(masa, *u);
  }
  return betik;
}

std::string suiteKayitBetigi(const Ortam& o) {
  const std::string hedef = kurulumExe(o);
  std::string b =
      "$p='HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VERNOK-Masaustu';New-Item -Path $p "
      "-Force|Out-Null;Set-ItemProperty $p DisplayName ";
  b += "'VERNOK Masaüstü';Set-ItemProperty $p DisplayVersion ";
  b += psTirnak(surumMetni);
  b += ";Set-ItemProperty $p Publisher 'VERNOK';";
  b += "Set-ItemProperty $p DisplayIcon ";
  b += psTirnak(kurulumSimgesi(o, "vernok"));
  b += ";Set-ItemProperty $p UninstallString ";
  // The path stands in double quotes inside the single-quoted value, so a folder with spaces still
  // reads as one program path.
  b += psTirnak("\"" + hedef + "\" --kaldir");
  b += ";Set-ItemProperty $p NoModify 1 -Type DWord;Set-ItemProperty $p NoRepair 1 -Type DWord;";
  return b;
}

KurulumSonucu kur(const Ortam& o, const std::vector<std::string>& masaustuAnahtarlari) {
  const std::string simgeler = simgeKlasoru(o);
  if (auto hata = klasorOlustur(simgeler)) return {std::nullopt, hata};
  const std::string hedef = kurulumExe(o);
  // Without the executable the shortcuts would have no target, so this error ends the installation
  // with no yol.
  if (auto hata = exeKopyala(hedef, calisanExeYolu())) return {std::nullopt, hata};

  for (const GomuluDosya& d : gomuluDosyalar()) {
    constexpr std::string_view klasor = "simge/";
    if (d.ad.substr(0, klasor.size()) != klasor) continue;
    if (d.ad.size() < 4 || d.ad.substr(d.ad.size() - 4) != ".ico") continue;
    // The prefix is cut off: "simge/x.ico" is written as "x.ico" in the icon folder.
    dosyaBirak(yolBirlestir(o, {simgeler, d.ad.substr(klasor.size())}), d.icerik);
  }
  klasorOlustur(baslatKlasoru(o));

  // The executable is in place by now, so its path goes back along with the error; the uninstall
  // entry is not made then.
  if (auto hata = ps(suiteKisayolBetigi(o, masaustuAnahtarlari)))
    return {hedef, "kısayollar oluşturulamadı: " + *hata};
  psKayit(suiteKayitBetigi(o), suiteKayitSilBetigi);
  return {hedef, std::nullopt};
}

KurulumSonucu kur(const std::vector<std::string>& masaustuAnahtarlari) { return kur(ortamOku(), masaustuAnahtarlari); }

void gecikmeliSil(const std::string& klasor) {
  win::Komut komut;
  komut.program = u"cmd";
  komut.argumanlar = {u"/C"};
  // Three pings a second apart take about two seconds, and "&" runs rmdir whatever ping returned.
  komut.hamKuyruk = utf16Metin("ping 127.0.0.1 -n 3 > nul & rmdir /S /Q \"" + klasor + "\"");
  komut.gizli = true;
  win::surecBaslat(komut);
}

void kaldir(const Ortam& o) {
  win::agacSil(baslatKlasoru(o));
  const std::string masa = masaustu(o);
  // Which products were chosen at installation is not known here, so the desktop shortcut of every
  // one is tried.
  for (const uygulama& u : uygulamalar()) sil(lnk(o, masa, u.Ad));
  sil(lnk(o, masa, suiteKisayolAdi));
  if (auto hata = ps(suiteKayitSilBetigi)) logYaz("kaldırma kaydı silinemedi: " + *hata);
  mesaj(kabukAdi, suiteKaldirildiMetni);
  // Last: its two-second wait covers the end of this process.
  gecikmeliSil(kurulumKlasoru(o));
}

void kaldir() { kaldir(ortamOku()); }

}  // namespace vn
