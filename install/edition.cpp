/*
 * Runs a program as a single-program edition: tekilCalis looks the key up, then removes the
 * installation, offers to install, or opens the program's window. tekilKur puts a copy of the
 * running executable, its icon, two shortcuts and an uninstall entry in place, and tekilKaldir
 * takes them away again. Both get names and paths from the same helpers (lnk, tekilKayitYolu,
 * tekilKlasor), so a change there means removal no longer finds what was installed earlier.
 */
#include "install/edition.hpp"

#include "assets/embedded.hpp"
#include "core/casemap.hpp"
#include "core/edition.hpp"
#include "core/log.hpp"
#include "core/message.hpp"
#include "core/utf.hpp"
#include "core/win/winapi.hpp"
#include "install/exe_copy.hpp"
#include "install/powershell.hpp"

namespace vn {
namespace {

std::string lnk(const Ortam& o, const std::string& klasor, const uygulama& kayit) {
  return yolBirlestir(o, {klasor, gorunenAd(kayit) + ".lnk"});
}

void sil(const std::string& yol) { win::yolSil(yol); }

bool kaldirIstendi(const std::vector<std::string>& argumanlar) {
  for (const std::string& a : argumanlar) {
    if (kucukHarf(a) == "--kaldir") return true;
  }
  return false;
}

}  // namespace

bool soru(std::string_view baslik, std::string_view metin) {
  // A box that cannot be shown returns 0, which counts as No, so tekilCalis then opens the program
  // without installing it.
  return win::MessageBoxW(nullptr, u16(metin), u16(baslik), win::mb::YesNo | win::mb::IconQuestion) == win::id::Yes;
}

std::string tekilSoruMetni(const uygulama& kayit) {
  return gorunenAd(kayit) + " — " + kayit.Aciklama +
         "\n\nProgram bu bilgisayara kurulsun mu?\n\n• Başlat menüsü › VERNOK klasörüne ve masaüstüne kısayol "
         "eklenir\n• Yönetici izni gerekmez\n• Denetim Masası › Programlar'dan kaldırılabilir\n\nHayır derseniz "
         "program kurulmadan bir kez açılır.";
}

std::string tekilKisayolBetigi(const Ortam& o, const uygulama& kayit) {
  const std::string hedef = tekilExe(o, kayit);
  const std::string simge = tekilSimge(o, kayit);
  std::string betik(kabukNesnesi);
  betik += kisayol(o.windows, lnk(o, baslatKlasoru(o), kayit), hedef, "", simge, kayit.Aciklama);
  betik += kisayol(o.windows, lnk(o, masaustu(o), kayit), hedef, "", simge, kayit.Aciklama);
  return betik;
}

std::string tekilKayitYolu(const uygulama& kayit) {
  // The entry lies under HKCU, so writing it needs no administrator rights, as tekilSoruMetni
  // promises. Both registry scripts put this path between single quotes as it is, so Anahtar must
  // not contain one.
  return "HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VERNOK-" + kayit.Anahtar;
}

std::string tekilKayitBetigi(const Ortam& o, const uygulama& kayit) {
  std::string b = "$p='";
  b += tekilKayitYolu(kayit);
  b += "';New-Item -Path $p -Force|Out-Null;Set-ItemProperty $p DisplayName ";
  b += psTirnak(gorunenAd(kayit));
  b += ";Set-ItemProperty $p DisplayVersion ";
  b += psTirnak(surumMetni);
  b += ";Set-ItemProperty $p Publisher 'VERNOK';Set-ItemProperty $p DisplayIcon ";
  b += psTirnak(tekilSimge(o, kayit));
  b += ";Set-ItemProperty $p UninstallString ";
  // The path stands in double quotes so that a blank in it does not end the program name; --kaldir
  // is the argument kaldirIstendi looks for.
  b += psTirnak("\"" + tekilExe(o, kayit) + "\" --kaldir");
  b += ";Set-ItemProperty $p URLInfoAbout ";
  b += psTirnak(kayit.Adres);
  b += ";Set-ItemProperty $p NoModify 1 -Type DWord;Set-ItemProperty $p NoRepair 1 -Type DWord;";
  return b;
}

std::string tekilKayitSilBetigi(const uygulama& kayit) {
  return "Remove-Item '" + tekilKayitYolu(kayit) + "' -Recurse -Force -ErrorAction SilentlyContinue";
}

// A failure up to the executable's copy returns no path; a failed shortcut script returns path and
// error together, because the executable is already in place. Failures of the icon, the start menu
// folder and the uninstall entry do not reach the result.
KurulumSonucu tekilKur(const Ortam& o, const uygulama& kayit) {
  if (auto hata = klasorOlustur(tekilKlasor(o, kayit))) return {std::nullopt, hata};
  const std::string hedef = tekilExe(o, kayit);
  if (auto hata = exeKopyala(hedef, calisanExeYolu())) return {std::nullopt, hata};
  std::string_view simge = gomulu("simge/" + kayit.Anahtar + ".ico");
  if (!simge.empty()) dosyaBirak(tekilSimge(o, kayit), simge);
  klasorOlustur(baslatKlasoru(o));
  if (auto hata = ps(tekilKisayolBetigi(o, kayit))) return {hedef, hata};
  psKayit(tekilKayitBetigi(o, kayit), tekilKayitSilBetigi(kayit));
  return {hedef, std::nullopt};
}

KurulumSonucu tekilKur(const uygulama& kayit) { return tekilKur(ortamOku(), kayit); }

void tekilKaldir(const Ortam& o, const uygulama& kayit) {
  const std::string baslat = baslatKlasoru(o);
  // The shortcut goes before its folder, which can be removed only once it is empty.
  sil(lnk(o, baslat, kayit));
  sil(lnk(o, masaustu(o), kayit));
  // Only an empty folder can be removed: anything the user put there stays.
  if (win::yolTuru(baslat) == win::YolTuru::klasor) win::yolSil(baslat);
  if (auto hata = ps(tekilKayitSilBetigi(kayit))) logYaz("kaldırma kaydı silinemedi: " + *hata);
  const std::string ad = gorunenAd(kayit);
  mesaj(ad, ad + " bu bilgisayardan kaldırıldı. Verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız yerden "
                 "devam edersiniz.");
  // Last: its two-second wait covers the end of this process.
  gecikmeliSil(tekilKlasor(o, kayit));
}

void tekilKaldir(const uygulama& kayit) { tekilKaldir(ortamOku(), kayit); }

bool tekilCalis(const Ortam& o, std::string_view anahtar, const std::vector<std::string>& argumanlar,
                const TekilPencereler& pencereler) {
  if (anahtar.empty()) return false;
  TekilKayit bulunan = tekilBul(anahtar);
  if (!bulunan.kayit) return false;
  const uygulama& kayit = *bulunan.kayit;
  if (kaldirIstendi(argumanlar)) {
    tekilKaldir(o, kayit);
    return true;
  }

  const std::string ad = gorunenAd(kayit);
  const std::string klasor = tekilKlasor(o, kayit);
  const auto exe = calisanExeYolu();
  const bool kuruluKopya = exe && ayniYol(ustKlasor(*exe, o.windows), klasor);
  // The question is asked only when this process runs from outside the installation folder and no
  // installed executable exists. If the process cannot read its own path, exe is empty and the
  // question may still appear, but tekilKur then fails and the program opens uninstalled.
  if (!kuruluKopya && !fileVar(tekilExe(o, kayit)) && soru(ad + " Kurulum", tekilSoruMetni(kayit))) {
    KurulumSonucu s = tekilKur(o, kayit);
    if (!s.hata) {
      mesaj(ad, ad + " kuruldu. Masaüstündeki ve Başlat menüsündeki kısayoldan açabilirsiniz.\n\nŞimdi açılıyor…");
      win::Komut komut;
      // Without an error tekilKur always returns a path, so s.yol can be read here. The installed
      // copy takes over, and returning now keeps this process from opening a window too.
      komut.program = utf16Metin(*s.yol);
      win::surecBaslat(komut);  // a failure to start is not reported
      return true;
    }
    mesaj(ad, "Kurulum tamamlanamadı: " + *s.hata + "\n\nProgram kurulmadan açılacak.");
  }

  kimlikAta("VERNOK." + kayit.Anahtar);
  if (bulunan.web) {
    if (pencereler.pencere) pencereler.pencere(kayit.Anahtar, kayit.Adres, ad, 1440, 900, true, {});
  } else if (pencereler.yerelPencere) {
    pencereler.yerelPencere(kayit, ad);
  }
  return true;
}

bool tekilCalis(std::string_view anahtar, const std::vector<std::string>& argumanlar,
                const TekilPencereler& pencereler) {
  return tekilCalis(ortamOku(), anahtar, argumanlar, pencereler);
}

}  // namespace vn
