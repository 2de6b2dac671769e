#pragma once
// Seam 2: the browser engine as the host window uses it. WebView2 on Windows
// (webhost/webview2/), a recording fake in the unit tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/win/winapi.hpp"

namespace vn {

// WebView2's permission kinds and states, by their numbers.
namespace izin {
inline constexpr std::int32_t KindCamera = 2, KindMicrophone = 1, KindClipboardRead = 6;
inline constexpr std::int32_t StateDefault = 0, StateAllow = 1, StateDeny = 2;
}  // namespace izin

// The engine's settings object; each call answers the engine's result code.
class Ayarlar {
 public:
  virtual ~Ayarlar() = default;
  virtual win::Hresult put_AreDefaultContextMenusEnabled(bool on) = 0;
  virtual win::Hresult put_AreDevToolsEnabled(bool on) = 0;
  virtual win::Hresult put_IsStatusBarEnabled(bool on) = 0;
  virtual win::Hresult put_IsZoomControlEnabled(bool on) = 0;
  // Members of later settings interfaces; a failure code when the engine lacks them.
  virtual win::Hresult put_AreBrowserAcceleratorKeysEnabled(bool on) = 0;
  virtual win::Hresult put_IsSwipeNavigationEnabled(bool on) = 0;
};

// One print without the dialog: the page as it is, zero margins, no header and footer,
// backgrounds on, scale 1, portrait, on paper of this size.
struct YazdirmaIstegi {
  std::string yazici;  // the printer's name; empty: the system's default printer
  double genislikMm = 0;
  double yukseklikMm = 0;
};

// How a print ended, as the page reads it: "tamam", "yazici-yok", "hata: <reason>" or
// "desteklenmiyor" (this engine cannot print without its dialog; nothing was printed).
using YazdirmaBitti = std::function<void(std::string sonuc)>;

namespace yazdirma {
inline constexpr std::string_view Tamam = "tamam", YaziciYok = "yazici-yok", Desteklenmiyor = "desteklenmiyor";
}  // namespace yazdirma

// The engine's process failures, by WebView2's numbers (COREWEBVIEW2_PROCESS_FAILED_KIND).
namespace ariza {
inline constexpr std::int32_t TarayiciKapandi = 0, SayfaKapandi = 1, SayfaYanitsiz = 2, CerceveKapandi = 3;
// The kind as the log names it ("render process exited", "unknown process exited (12)").
std::string adi(std::int32_t tur);
}  // namespace ariza

// GetSettings' answer: the settings object, or the error's text.
struct AyarSonucu {
  Ayarlar* ayarlar = nullptr;  // owned by the engine wrapper
  std::string hata;
};

class browser {
 public:
  virtual ~browser() = default;

  // Creates the engine in the window and returns once it is ready (or failed).
  virtual bool Embed(win::Hwnd hwnd) = 0;
  virtual void Navigate(std::string_view url) = 0;
  virtual void NavigateToString(std::string_view html) = 0;
  virtual void Init(std::string_view script) = 0;
  virtual void Eval(std::string_view script) = 0;
  virtual void Resize() = 0;
  virtual void Focus() = 0;
  virtual void NotifyParentWindowPositionChanged() = 0;
  virtual void SetPermission(std::int32_t kind, std::int32_t state) = 0;
  virtual AyarSonucu GetSettings() = 0;
  // The window is being destroyed: the engine lets go of everything it holds; later
  // calls do nothing.
  virtual void Kapat() {}
  // Prints the current document. `bitti` is called once, on the window's thread, when
  // the print has ended (possibly before Yazdir returns). An engine that cannot print
  // without its dialog answers "desteklenmiyor".
  virtual void Yazdir(const YazdirmaIstegi& istek, YazdirmaBitti bitti);
  // Whether this engine posts text messages to the page (IletiGonder), which the page
  // receives as message events of window.chrome.webview.
  virtual bool IletiGonderebilir() const { return false; }
  virtual void IletiGonder(std::string_view /*text*/) {}
  // Loads the current page again (WebView2's Reload).
  virtual void Yenile() {}

  // A process of the engine failed (ariza::…); on the window's thread, possibly inside
  // an engine callback, so the receiver must not destroy the engine from here.
  std::function<void(std::int32_t tur)> ArizaCallback;

  // The text of every page message, UTF-8.
  std::function<void(std::string_view)> MessageCallback;
  // The engine's user-data folder; empty: the default beside AppData.
  std::string DataPath;
};

// GetInstalledVersion's answer: the version text (empty: no runtime), or an error.
struct KuruluSurum {
  std::string surum;
  std::string hata;
  bool hataVar = false;
};

// The engine of this build: how to make a wrapper and how to ask for the runtime.
struct Motor {
  std::function<std::unique_ptr<browser>()> NewChromium;
  std::function<KuruluSurum()> GetInstalledVersion;
};

// WebView2 on Windows; elsewhere no engine (both callables empty) unless a host sets one.
Motor varsayilanMotor();

// The installed runtime's version through this build's engine; an empty Motor answers
// the error "no engine".
KuruluSurum GetInstalledVersion();

}  // namespace vn
