#include "local/program_window.hpp"

#include <memory>

#include "assets/embedded.hpp"
#include "core/edition.hpp"
#include "core/stop_signal.hpp"
#include "local/export.hpp"
#include "local/print_bindings.hpp"
#include "local/store.hpp"
#include "webhost/close_hold.hpp"
#include "webhost/webview.hpp"
#include "window/fullscreen.hpp"
#include "window/program_window.hpp"

namespace vn {
namespace {

constexpr std::string_view ortakIsareti = "<!--ORTAK-->";

}  // namespace

std::string yerelSayfa(std::string_view anahtar) {
  std::string sayfa(gomulu(anahtar == "irves" ? "pages/kiosk.html" : "pages/label.html"));
  const size_t yer = sayfa.find(ortakIsareti);
  if (yer == std::string::npos) return sayfa;
  std::string betik = "<script>";
  betik += gomulu("pages/helpers.js");
  betik += "</script>";
  sayfa.replace(yer, ortakIsareti.size(), betik);
  return sayfa;
}

void yerelPencere(const uygulama& kayit, const std::string& baslik) {
  yerelPencere(varsayilanMotor(), kayit, baslik);
}

void yerelPencere(const Motor& motor, const uygulama& kayit, const std::string& baslik) {
  const std::string sayfa = yerelSayfa(kayit.Anahtar);
  const bool kiosk = kayit.Anahtar == "irves";
  Gecikme tamEkran;
  std::shared_ptr<KapanisBekcisi> bekci;

  pencere(motor, kayit.Anahtar, "", baslik, 1366, 860, true,
          [&sayfa, kiosk, &tamEkran, &bekci](WebView& w, win::Hwnd hwnd) {
            WebView* web = &w;
            bekci = kapanisiBeklet(w, [web] { web->Eval(kapanisBetigi); }, kapanisSiniri);
            w.Bind("vnVeri", [](const std::string& ad) { return veriOku(ad); });
            w.Bind("vnVeriYaz", [](const std::string& ad, const std::string& metin) { return veriYaz(ad, metin); });
            w.Bind("vnDisaKaydet",
                   [](const std::string& ad, const std::string& metin) { return disaKaydet(ad, metin); });
            w.Bind("vnSurum", [] { return std::string(surumMetni); });
            // Through the queue: the window must not go away inside the page's own call.
            w.Bind("vnKapat", [web, b = std::weak_ptr<KapanisBekcisi>(bekci)] {
              web->Dispatch([b] {
                if (auto k = b.lock()) k->kapat();
              });
            });
            if (!kiosk) yazdirmaBagla(w);
            w.SetHtml(sayfa);
            if (kiosk) {
              tamEkran.baslat(kioskTamEkranGecikmesi, [web, hwnd] {
                web->Dispatch([hwnd] {
                  if (!tamEkranda) tamEkranDegistir(hwnd);
                });
              });
            }
          });
  tamEkran.durdur();
  if (bekci) bekci->birak();
}

}  // namespace vn
