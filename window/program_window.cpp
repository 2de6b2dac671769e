/*
 * Creates one program window, runs its message loop and takes it down again. The environment is
 * set before the engine is created, and the page functions and the integration script are in place
 * before the first navigation. While the loop runs, a second thread saves the placement; it is
 * stopped and joined before the window object is destroyed.
 */
#include "window/program_window.hpp"

#include <thread>

#include "assets/embedded.hpp"
#include "core/edition.hpp"
#include "core/folders.hpp"
#include "core/message.hpp"
#include "webhost/webview.hpp"
#include "window/page_functions.hpp"
#include "window/placement.hpp"
#include "window/titlebar.hpp"

namespace vn {
namespace {

constexpr std::string_view alanAdi = VN_HOME_DOMAIN;

void ortamAyarla() {
  win::SetEnvironmentVariableW(u"WEBVIEW2_DEFAULT_BACKGROUND_COLOR", u"FF0B1120");
  win::SetEnvironmentVariableW(
      u"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS",
      u"--disable-features=msSmartScreenProtection --autoplay-policy=no-user-gesture-required");
}

}  // namespace

std::string entegrasyonBetigi() {
  std::string betik(gomulu("pages/integration.js"));
  constexpr std::string_view yer = "{{ALAN_ADI}}";
  // The search resumes after the inserted domain, so replaced text is not scanned again.
  for (size_t i = betik.find(yer); i != std::string::npos; i = betik.find(yer, i + alanAdi.size()))
    betik.replace(i, yer.size(), alanAdi);
  return betik;
}

std::string surumYazisi() { return std::string(kabukAdi) + " " + std::string(surumMetni); }

void pencere(const std::string& anahtar, const std::string& adres, const std::string& baslik,
             unsigned genislik, unsigned yukseklik, bool buyutulmus, const ekBaglamalar& ek) {
  pencere(varsayilanMotor(), anahtar, adres, baslik, genislik, yukseklik, buyutulmus, ek);
}

void pencere(const Motor& motor, const std::string& anahtar, const std::string& adres,
             const std::string& baslik, unsigned genislik, unsigned yukseklik, bool buyutulmus,
             const ekBaglamalar& ek) {
  win::klasorOlustur(veriKlasoru());
  ortamAyarla();

  WebViewOptions o;
  o.ContextMenus = true;
  o.LockDown = true;
  o.DataPath = motorVeriKlasoru();
  o.AutoFocus = true;
  o.Title = baslik;
  o.Width = static_cast<std::int32_t>(genislik);
  o.Height = static_cast<std::int32_t>(yukseklik);
  o.IconId = 1;
  o.Center = true;
  o.Maximized = buyutulmus;
  o.PlacementHook = [anahtar](win::Hwnd h) { return yerlesimYukle(anahtar, h); };
  bool kapatildi = false;
  // Tells a window closed during start, which ends quietly, from an engine that could not start,
  // which shows the message. The flag is captured by reference and must outlive the creation call.
  o.ClosedWhileStarting = [&kapatildi] { kapatildi = true; };
  WebView* w = NewWithOptions(std::move(o), motor);
  if (w == nullptr) {
    if (kapatildi) return;
    mesaj("VERNOK", "Program penceresi açılamadı. Microsoft Edge WebView2 çalışma zamanı gerekli:\n" +
                        std::string(calismaZamaniAdresi));
    return;
  }
  const win::Hwnd hwnd = w->Window();
  const std::uint32_t uiThread = win::GetCurrentThreadId();
  w->SetSize(900, 600, HintMin);
  koyuBaslik(hwnd);
  simgeAta(hwnd, anahtar);
  sayfaIslevleriniBagla(*w, baslik, uiThread);
  w->Init(entegrasyonBetigi());
  // An empty function is allowed; extra bindings are added after the standard ones and before any
  // page loads.
  if (ek) ek(*w, hwnd);

  DurdurmaSinyali dur;
  // The key and handle are copied, but the signal is held by reference, so the thread must be
  // joined before dur goes out of scope.
  std::thread izleyici([&dur, anahtar, hwnd] { yerlesimIzle(anahtar, hwnd, dur); });
  if (!adres.empty()) w->Navigate(adres);
  w->Run();
  // Raise first, then join: the watcher loops until the signal is up, so joining alone would not
  // return.
  dur.kaldir();
  izleyici.join();
  w->Destroy();
}

}  // namespace vn
