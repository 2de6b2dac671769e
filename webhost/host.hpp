#pragma once
// The host object behind WebView (internal to the web view host).
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/stop_signal.hpp"

#include "webhost/webview.hpp"

namespace vn {

class webview final : public WebView {
 public:
  win::Hwnd hwnd = nullptr;
  std::uint32_t mainthread = 0;
  std::unique_ptr<browser> engine;  // `browser`; the name is taken by the interface
  Motor motor;                      // makes the engine again after its browser process died
  WebViewOptions secenekler;
  bool autofocus = false;
  win::Point maxsz;
  win::Point minsz;
  // Set once the engine is embedded; a window that failed to start ends no loop.
  std::atomic<bool> hazir{false};
  // WM_DESTROY has come (UI thread).
  bool gitti = false;
  // Asked on WM_CLOSE (UI thread); true holds the close back (see close_hold.hpp).
  std::function<bool()> kapanisTut;

  std::mutex lock;  // guards bindings and dispatchq
  BindingTable bindings;
  std::deque<std::function<void()>> dispatchq;

  win::Hwnd Window() const override { return hwnd; }
  void SetSize(std::int32_t width, std::int32_t height, Hint hint) override;
  void SetTitle(std::string_view title) override;
  void Navigate(std::string_view url) override;
  void SetHtml(std::string_view html) override;
  void Init(std::string_view script) override;
  void Eval(std::string_view script) override { engine->Eval(script); }
  void Dispatch(std::function<void()> work) override;
  void Run() override;
  void Terminate() override;
  void Destroy() override;
  Hata BindBound(std::string name, std::shared_ptr<const Bound> bound) override;
  void Yazdir(const YazdirmaIstegi& istek, YazdirmaBitti bitti) override { engine->Yazdir(istek, std::move(bitti)); }
  void KendiligindenYenidenDene(std::chrono::milliseconds aralik) override { secenekler.Kurtarma.kendiligindenDene = aralik; }

  // One page message (the engine's MessageCallback).
  void msgcb(std::string_view text);
  bool CreateWithOptions(const WebViewOptions& o);

  // Recovery from the engine's failed processes (recovery_window.cpp), UI thread only.
  // What makes the page again: every document-creation script in order, and the page
  // last asked for (an address, or a document given as text).
  std::vector<std::string> betikler;
  std::string sayfaAdresi, sayfaHtml;
  bool sayfaHtmlMi = false;
  KurtarmaSayaci sayac;
  bool mesajda = false;          // the "cannot recover" message is shown
  bool motorOlu = false;         // the engine could not be made again
  bool yanitsizBekliyor = false;
  std::uint64_t iletiSayisi = 0;  // page messages so far: a sign of life
  Gecikme yanitsizGecikme, denemeGecikmesi;

  // Callbacks, settings and permissions of a new engine (at the start and when made again).
  void motoruBagla();
  void arizaBildir(std::int32_t tur);
  void kurtar(std::int32_t tur);
  bool motoruYenidenKur();
  void sayfayiYukle(bool yenidenYukle);
  void mesajiGoster();
  void yenidenDene();
  // A recovery message of the host's own pages; true when `text` was one.
  bool kurtarmaIletisi(std::string_view text);
};

// The window's engine settings (context menus, developer tools, lock-down). A failure is
// fatal at the start (`olumcul`); later it is logged and false.
bool ayarlariUygula(browser& engine, const WebViewOptions& o, const Motor& motor, bool olumcul);

// The process-wide map from window handle to host.
webview* getWindowContext(win::Hwnd hwnd);
void setWindowContext(win::Hwnd hwnd, webview* host);

win::Lresult wndproc(win::Hwnd hwnd, std::uint32_t msg, win::Wparam wParam, win::Lparam lParam);

}  // namespace vn
