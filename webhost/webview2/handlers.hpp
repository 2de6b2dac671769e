/*
 * Connects the engine's callbacks to one Chromium object. The template implements the IUnknown
 * part once for a given interface and IID, and each concrete handler adds only the Invoke that the
 * engine calls. Three of them accept their event and do nothing.
 */
#pragma once
// The eight handler objects the wrapper hands to the engine. They belong to the wrapper
// and live as long as it does, so AddRef and Release count nothing.
#include <cstring>

#include "webhost/webview2/com.hpp"

namespace vn::wv2 {

class Chromium;

// Iid is a reference parameter, so each instantiation is tied at compile time to the one interface
// it answers for.
template <class Interface, const GUID& Iid>
struct Isleyici : Interface {
  explicit Isleyici(Chromium* c) : owner(c) {}
  // A plain pointer that keeps nothing alive: the owner must still exist whenever the engine can
  // call Invoke.
  Chromium* owner;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    static constexpr GUID unknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    // Only IUnknown and the handler's own interface are recognised, compared over all 16 bytes.
    // Any other request gets a null pointer and E_NOINTERFACE.
    if (std::memcmp(&riid, &unknown, sizeof(GUID)) == 0 || std::memcmp(&riid, &Iid, sizeof(GUID)) == 0) {
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The constant 1 means no Release ever deletes the object, so one made with new and left to the
  // engine would leak.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

struct EnvCompleted final : Isleyici<EnvironmentCompletedHandler, IID_EnvironmentCompletedHandler> {
  using Isleyici::Isleyici;
  HRESULT STDMETHODCALLTYPE Invoke(HRESULT code, Environment* env) override;
};
struct ControllerCompleted final : Isleyici<ControllerCompletedHandler, IID_ControllerCompletedHandler> {
  using Isleyici::Isleyici;
  HRESULT STDMETHODCALLTYPE Invoke(HRESULT code, Controller* controller) override;
};
struct MessageReceived final : Isleyici<WebMessageReceivedEventHandler, IID_WebMessageReceivedEventHandler> {
  using Isleyici::Isleyici;
  HRESULT STDMETHODCALLTYPE Invoke(WebView* sender, WebMessageReceivedEventArgs* args) override;
};
struct PermissionRequested final : Isleyici<PermissionRequestedEventHandler, IID_PermissionRequestedEventHandler> {
  using Isleyici::Isleyici;
  HRESULT STDMETHODCALLTYPE Invoke(WebView* sender, PermissionRequestedEventArgs* args) override;
};
struct ProcessFailed final : Isleyici<ProcessFailedEventHandler, IID_ProcessFailedEventHandler> {
  using Isleyici::Isleyici;
  HRESULT STDMETHODCALLTYPE Invoke(WebView* sender, ProcessFailedEventArgs* args) override;
};
struct WebResourceRequested final : Isleyici<WebResourceRequestedEventHandler, IID_WebResourceRequestedEventHandler> {
  using Isleyici::Isleyici;
  // The arguments are never read, so IUnknown is enough as their type; S_OK reports the event as
  // handled without error.
  HRESULT STDMETHODCALLTYPE Invoke(WebView*, IUnknown*) override { return S_OK; }
};
struct NavigationCompleted final : Isleyici<NavigationCompletedEventHandler, IID_NavigationCompletedEventHandler> {
  using Isleyici::Isleyici;
  HRESULT STDMETHODCALLTYPE Invoke(WebView*, IUnknown*) override { return S_OK; }
};
struct AcceleratorKeyPressed final
    : Isleyici<AcceleratorKeyPressedEventHandler, IID_AcceleratorKeyPressedEventHandler> {
  using Isleyici::Isleyici;
  HRESULT STDMETHODCALLTYPE Invoke(Controller*, IUnknown*) override { return S_OK; }
};

}  // namespace vn::wv2
