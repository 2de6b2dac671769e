/*
 * Wires each mode that start-up can hand over to with a small forwarding lambda, so that start-up
 * depends on none of the modules included here. The lambdas call nothing until start-up picks a
 * mode.
 */
#include "app/modes.hpp"

#include "core/edition.hpp"
#include "install/edition.hpp"
#include "install/launcher.hpp"
#include "install/suite.hpp"
#include "local/program_window.hpp"
#include "webhost/browser.hpp"
#include "window/program_window.hpp"

namespace vn {

Modlar uygulamaModlari() {
  Modlar modlar;
  modlar.GetInstalledVersion = [] {
    const KuruluSurum k = GetInstalledVersion();
    // The error is copied only when the query reports one, because start-up treats a set error as
    // a missing runtime even beside a version.
    CalismaZamaniSurumu s{k.surum, std::nullopt};
    if (k.hataVar) s.hata = k.hata;
    return s;
  };
  modlar.pencere = [](const std::string& anahtar, const std::string& adres, const std::string& baslik,
                      unsigned genislik, unsigned yukseklik, bool buyutulmus, const ekBaglamalar& ek) {
    pencere(anahtar, adres, baslik, genislik, yukseklik, buyutulmus, ek);
  };
  // Last, so that the edition runner opens the windows wired above.
  modlar.tekilCalis = [pencere = modlar.pencere](const std::vector<std::string>& argumanlar) {
    const auto yerel = [](const uygulama& kayit, const std::string& baslik) { yerelPencere(kayit, baslik); };
    // Uses a copy of the window opener taken at wiring time; assigning modlar.pencere later would
    // not reach it.
    return tekilCalis(tekilAnahtar(), argumanlar, TekilPencereler{pencere, yerel});
  };
  modlar.kaldir = [] { kaldir(); };
  modlar.baslatici = [] { baslatici(); };
  return modlar;
}

}  // namespace vn
