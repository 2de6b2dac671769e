/*
 * Decides what one run of the program does and starts it. The web runtime is checked first, then
 * the edition gets its chance, and only then do the arguments choose between uninstalling, one
 * program's window and the launcher. The decision functions have no side effects; baslat does the
 * work through the handlers it is given and skips an empty one.
 */
#include "startup.hpp"

#include "casemap.hpp"
#include "edition.hpp"
#include "message.hpp"
#include "utf.hpp"

namespace vn {

std::string calismaZamaniYokMetni() {
  return "Bu program Microsoft Edge WebView2 çalışma zamanını kullanır ve bilgisayarınızda "
         "bulunamadı.\n\nWindows 10/11'de genellikle kuruludur. Kurmak için:\n" +
         std::string(calismaZamaniAdresi);
}

bool calismaZamaniVar(const CalismaZamaniSurumu& s) { return !s.hata && !s.surum.empty(); }

// Reads left to right and the first match wins. An unknown key after "--uygulama" is read again as
// an argument, so "--uygulama --kaldir" uninstalls. Only web products are looked up, so a local
// program's key leads to the launcher.
Karar argumanKarari(const std::vector<std::string>& a) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string kelime = kucukHarf(a[i]);
    if (kelime == "--kaldir") return {Mod::kaldir, nullptr};
    if (kelime == "--uygulama" && i + 1 < a.size()) {
      if (const uygulama* u = bulUygulama(uygulamalar(), kucukHarf(a[i + 1]))) return {Mod::uygulama, u};
      // Not found: the key word is looked at next as an ordinary argument.
    }
  }
  return {Mod::baslatici, nullptr};
}

Karar baslangicKarari(const std::vector<std::string>& a, std::string_view anahtar,
                      const CalismaZamaniSurumu& cz) {
  if (!calismaZamaniVar(cz)) return {Mod::calismaZamaniYok, nullptr};
  if (tekilBul(anahtar).kayit) return {Mod::tekil, nullptr};
  return argumanKarari(a);
}

std::string varsayilanlaAc(std::string_view adres) {
  win::Komut k;
  k.program = u"rundll32";
  k.argumanlar = {u"url.dll,FileProtocolHandler", utf16Metin(adres)};
  return win::surecBaslat(k);
}

void kimlikAta(std::string_view kimlik) { win::SetCurrentProcessExplicitAppUserModelID(u16(kimlik)); }

int baslat(const std::vector<std::string>& argumanlar, const Modlar& m) {
  // With no query handler the version stays empty, which counts as a missing runtime.
  const CalismaZamaniSurumu cz = m.GetInstalledVersion ? m.GetInstalledVersion() : CalismaZamaniSurumu{};
  if (!calismaZamaniVar(cz)) {
    mesaj(kabukAdi, calismaZamaniYokMetni());
    varsayilanlaAc(calismaZamaniAdresi);
    return 0;
  }
  // True means the edition has handled the run; false lets the suite go on.
  if (m.tekilCalis && m.tekilCalis(argumanlar)) return 0;

  const Karar k = argumanKarari(argumanlar);
  switch (k.mod) {
    case Mod::kaldir:
      if (m.kaldir) m.kaldir();
      break;
    case Mod::uygulama:
      // Set before the window opens, because Windows groups taskbar buttons by this identity. The
      // record is never null here: argumanKarari returns this mode only with one it found.
      kimlikAta("VERNOK.Masaustu." + k.kayit->Anahtar);
      if (m.pencere) m.pencere(k.kayit->Anahtar, k.kayit->Adres, k.kayit->Ad, 1440, 900, true, {});
      break;
    default:
      kimlikAta("VERNOK.Masaustu");
      if (m.baslatici) m.baslatici();
      break;
  }
  return 0;
}

}  // namespace vn
