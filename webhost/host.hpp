#pragma once
// The host object behind WebView (internal to the web view host).
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "webhost/webview.hpp"

namespace vn {

class webview final : public WebView {
 public:
  win::Hwnd hwnd = nullptr;
  std::uint32_t mainthread = 0;
  std::unique_ptr<browser> engine;  // `browser`; the name is taken by the interface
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
  void Navigate(std::string_view url) override { engine->Navigate(url); }
  void SetHtml(std::string_view html) override { engine->NavigateToString(html); }
  void Init(std::string_view script) override { engine->Init(script); }
  void Eval(std::string_view script) override { engine->Eval(script); }
  void Dispatch(std::function<void()> work) override;
  void Run() override;
  void Terminate() override;
  void Destroy() override;
  Hata BindBound(std::string name, std::shared_ptr<const Bound> bound) override;
  void Yazdir(const YazdirmaIstegi& istek, YazdirmaBitti bitti) override { engine->Yazdir(istek, std::move(bitti)); }

  // One page message (the engine's MessageCallback).
  void msgcb(std::string_view text);
  bool CreateWithOptions(const WebViewOptions& o);
};

// The process-wide map from window handle to host.
webview* getWindowContext(win::Hwnd hwnd);
void setWindowContext(win::Hwnd hwnd, webview* host);

win::Lresult wndproc(win::Hwnd hwnd, std::uint32_t msg, win::Wparam wParam, win::Lparam lParam);

}  // namespace vn
