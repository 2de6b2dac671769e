/*
 * Declares the engine object that a window drives through the browser interface. It owns one COM
 * reference each to the environment, controller and web view, which the start fills in that order
 * and Kapat gives back. The event handlers are members that point back to it, so the engine's
 * callbacks end in the public completion and event methods, and the wrapper has to stay at one
 * address while they are registered.
 */
#pragma once
// The WebView2 engine wrapper behind the browser seam.
#include <atomic>
#include <map>
#include <memory>

#include "webhost/browser.hpp"
#include "webhost/webview2/com.hpp"
#include "webhost/webview2/handlers.hpp"

namespace vn::wv2 {

class Chromium final : public browser {
 public:
  Chromium();
  ~Chromium() override;
  // A copy's handlers would still point to the first wrapper, and both would release the same
  // references.
  Chromium(const Chromium&) = delete;
  Chromium& operator=(const Chromium&) = delete;

  bool Embed(win::Hwnd hwnd) override;
  void Navigate(std::string_view url) override;
  void NavigateToString(std::string_view html) override;
  void Init(std::string_view script) override;
  void Eval(std::string_view script) override;
  void Resize() override;
  void Focus() override;
  void NotifyParentWindowPositionChanged() override;
  void SetPermission(std::int32_t kind, std::int32_t state) override;
  AyarSonucu GetSettings() override;
  void Kapat() override;
  // In chromium_print.cpp: ICoreWebView2_16::Print with settings of our own.
  void Yazdir(const YazdirmaIstegi& istek, YazdirmaBitti bitti) override;
  bool IletiGonderebilir() const override { return true; }
  void IletiGonder(std::string_view text) override;
  void Yenile() override;

  HRESULT EnvironmentCompleted(HRESULT code, Environment* env);
  HRESULT CreateCoreWebView2ControllerCompleted(HRESULT code, Controller* controller);
  HRESULT MessageReceived(WebView* sender, WebMessageReceivedEventArgs* args);
  HRESULT PermissionRequested(WebView* sender, PermissionRequestedEventArgs* args);
  HRESULT ProcessFailed(WebView* sender, ProcessFailedEventArgs* args);

 private:
  void basarisizOldu(const char* ne, HRESULT code);

  HWND hwnd = nullptr;
  bool focusOnInit = false;
  Controller* controller = nullptr;
  WebView* webview = nullptr;
  // Becomes 1 at the end of a successful start and is not reset, since recovery makes a new
  // wrapper instead.
  std::atomic<int> inited{0};
  bool basarisiz = false;  // a step of the start failed: Embed stops waiting
  bool kapandi = false;    // the window is gone and every reference released
  EnvCompleted envCompleted{this};
  ControllerCompleted controllerCompleted{this};
  wv2::MessageReceived webMessageReceived{this};
  wv2::PermissionRequested permissionRequested{this};
  wv2::ProcessFailed processFailed{this};
  // Holds a usable value only while processFailedAdded is true.
  EventRegistrationToken processFailedToken{};
  bool processFailedAdded = false;
  WebResourceRequested webResourceRequested{this};
  AcceleratorKeyPressed acceleratorKeyPressed{this};
  NavigationCompleted navigationCompleted{this};
  Environment* environment = nullptr;
  // Filled before Embed by the window and looked up at each request, so a change applies from the
  // next request on.
  std::map<PermissionKind, PermissionState> permissions;
  // Owns what GetSettings hands out as a plain pointer.
  std::unique_ptr<Ayarlar> ayarlar;
};

// Ready for the engine: Chromium and the loader's version query.
Motor webview2Motoru();

}  // namespace vn::wv2
