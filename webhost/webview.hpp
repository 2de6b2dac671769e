#pragma once
// The host window: one top-level window of class "webview" filled by the engine, its
// message loop, the queue of work for the UI thread and the script bridge's registry.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "core/win/winapi.hpp"
#include "webhost/bind.hpp"
#include "webhost/bridge.hpp"
#include "webhost/browser.hpp"
#include "webhost/error.hpp"
#include "webhost/recovery.hpp"

namespace vn {

enum Hint : int { HintNone = 0, HintFixed = 1, HintMin = 2, HintMax = 3 };

struct WebViewOptions {
  bool Debug = false;
  bool ContextMenus = false;
  bool LockDown = false;
  std::string DataPath;
  bool AutoFocus = false;
  std::string Title;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::uint32_t IconId = 0;
  bool Center = false;
  bool Maximized = false;
  // Gets the new, still hidden window; true when it placed and showed the window itself.
  std::function<bool(win::Hwnd)> PlacementHook;
  // Runs when the user closed the window before its engine had started: NewWithOptions
  // then gives none, and there is no failure to report.
  std::function<void()> ClosedWhileStarting;
  // Recovery from the engine's failed processes: waits and limits.
  KurtarmaSureleri Kurtarma;
};

// The host window as the rest of the system uses it.
class WebView {
 public:
  virtual ~WebView() = default;
  virtual win::Hwnd Window() const = 0;
  virtual void SetSize(std::int32_t width, std::int32_t height, Hint hint) = 0;
  virtual void SetTitle(std::string_view title) = 0;
  virtual void Navigate(std::string_view url) = 0;
  virtual void SetHtml(std::string_view html) = 0;
  virtual void Init(std::string_view script) = 0;
  virtual void Eval(std::string_view script) = 0;
  virtual void Dispatch(std::function<void()> work) = 0;
  virtual void Run() = 0;
  virtual void Terminate() = 0;
  virtual void Destroy() = 0;

  // A host function under a name pages call it by (see bind.hpp for the shapes).
  template <class F>
  Hata Bind(std::string name, F f) {
    auto [bound, err] = makeBound(std::move(f));
    if (err) return err;
    return BindBound(std::move(name), std::move(bound));
  }
  virtual Hata BindBound(std::string name, std::shared_ptr<const Bound> bound) = 0;
  // A host function that answers later, through the Yanitla it is given; it takes any
  // number of arguments and checks them itself.
  Hata BindLater(std::string name, std::function<void(std::span<const nlohmann::json>, Yanitla)> f) {
    if (!f) return hata("only functions can be bound");
    auto bound = std::make_shared<Bound>();
    bound->params = 1;
    bound->variadic = true;
    bound->callLater = std::move(f);
    return BindBound(std::move(name), std::move(bound));
  }
  // Prints the window's document through its engine (browser::Yazdir); `bitti` runs on
  // the window's thread.
  virtual void Yazdir(const YazdirmaIstegi& istek, YazdirmaBitti bitti) = 0;
  // While the "cannot recover" message shows, try again by itself this often (0: only
  // when the user asks). For a window nobody attends, such as the kiosk.
  virtual void KendiligindenYenidenDene(std::chrono::milliseconds aralik) = 0;
};

// Creates, shows and embeds a host window on the calling thread, which becomes its UI
// thread. None (nullptr) when the window or the engine cannot be set up, or when the
// window was closed while the engine was starting. The host lives until the process ends.
WebView* NewWithOptions(WebViewOptions options);
WebView* NewWithOptions(WebViewOptions options, const Motor& motor);

// Whether the installed engine runtime's major version is 100 or more.
bool calismaZamaniYeniMi(const Motor& motor);
// The leading decimal number of a version text ("120.0.1" -> 120, "x" -> 0).
std::uint64_t anaSurum(std::string_view version);

}  // namespace vn
