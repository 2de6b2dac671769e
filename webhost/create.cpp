/*
 * Builds the host window and starts the browser engine inside it. NewWithOptions fills the host
 * object and wires the engine, CreateWithOptions makes and shows the window and embeds the engine,
 * and ayarlariUygula then sets the menus, tools and lock-down. The order matters, since the
 * settings are asked of an engine that is already embedded. A null result means there was no
 * engine or the start failed.
 */
#include "core/log.hpp"
#include "core/utf.hpp"
#include "webhost/host.hpp"

namespace vn {

void webview::SetTitle(std::string_view title) {
  GenisMetin t = u16(title);
  // A title containing a NUL is shown as empty, not cut short.
  win::SetWindowTextW(hwnd, t.nulVar ? u"" : t.isaret());
}

bool webview::CreateWithOptions(const WebViewOptions& o) {
  win::Hinstance module = win::GetModuleHandleExW(0, nullptr);

  win::Hicon icon = nullptr;
  if (o.IconId != 0) {
    icon = win::LoadImageW(module, win::kaynakNo(static_cast<std::uint16_t>(o.IconId)), win::image::Icon,
                           0, 0, win::lr::DefaultSize | win::lr::Shared);
  } else {
    icon = win::LoadImageW(nullptr, win::kaynakNo(win::IdiApplication), win::image::Icon,
                           win::GetSystemMetrics(win::sm::CxIcon), win::GetSystemMetrics(win::sm::CyIcon),
                           win::lr::DefaultColor | win::lr::Shared);
  }

  win::WindowClass wc;
  wc.style = 0;
  wc.lpfnWndProc = &wndproc;
  wc.hInstance = module;
  wc.hIcon = icon;
  wc.hIconSm = icon;
  wc.lpszClassName = u"webview";
  win::RegisterClassExW(wc);  // an earlier registration of "webview" stays in force

  const int width = o.Width != 0 ? o.Width : 640;
  const int height = o.Height != 0 ? o.Height : 480;
  int x = win::CwUseDefault;
  int y = win::CwUseDefault;
  if (o.Center) {
    // Floor division: a window wider than the screen starts left of it.
    auto half = [](int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
    // On a 1920-pixel screen a 2001-pixel window gives -81, and so x = -41, where plain division
    // would give -40.
    x = half(win::GetSystemMetrics(win::sm::CxScreen) - width);
    y = half(win::GetSystemMetrics(win::sm::CyScreen) - height);
  }

  GenisMetin title = u16(o.Title);
  hwnd = win::CreateWindowExW(0, u"webview", title.nulVar ? u"" : title.isaret(), win::ws::OverlappedWindow, x,
                              y, width, height, nullptr, nullptr, module, nullptr);
  // The handle exists only now, so messages sent during creation arrive before the map knows this
  // host.
  setWindowContext(hwnd, this);

  // A hook that returns true has shown the window itself; Maximized then has no effect.
  const bool placed = o.PlacementHook && o.PlacementHook(hwnd);
  if (!placed) win::ShowWindow(hwnd, o.Maximized ? win::sw::Maximize : win::sw::Show);
  win::UpdateWindow(hwnd);
  win::SetFocus(hwnd);

  if (!engine->Embed(hwnd)) {
    // The window can be destroyed while Embed runs. Then there is nothing left to close, and the
    // caller is told through ClosedWhileStarting.
    if (!gitti) {
      win::PostMessageW(hwnd, win::wm::Close, 0, 0);
    } else if (o.ClosedWhileStarting) {
      o.ClosedWhileStarting();
    }
    return false;
  }
  hazir = true;
  // Bounds at once: an engine left at zero size until the first WM_SIZE starts slower.
  engine->Resize();
  return true;
}

WebView* NewWithOptions(WebViewOptions o) { return NewWithOptions(std::move(o), varsayilanMotor()); }

WebView* NewWithOptions(WebViewOptions o, const Motor& motor) {
  if (!motor.NewChromium) return nullptr;
  // Never freed: the window-context map and the window's messages refer to it until
  // the process ends.
  auto* w = new webview;
  w->autofocus = o.AutoFocus;
  w->motor = motor;
  // Kept whole because a later engine restart needs the same options.
  w->secenekler = o;
  w->sayac = KurtarmaSayaci(o.Kurtarma);
  w->engine = motor.NewChromium();
  if (!w->engine) return nullptr;
  w->motoruBagla();
  w->mainthread = win::GetCurrentThreadId();

  if (!w->CreateWithOptions(o)) return nullptr;
  ayarlariUygula(*w->engine, o, motor, true);
  return w;
}

// The first two settings must succeed, and the first failure ends the work. Results of the
// lock-down calls are ignored, so an engine lacking one of them still starts.
bool ayarlariUygula(browser& engine, const WebViewOptions& o, const Motor& motor, bool olumcul) {
  auto hata = [olumcul](const std::string& metin) {
    if (olumcul) logOlumcul(metin);
    logYaz(metin);
    return false;
  };
  AyarSonucu s = engine.GetSettings();
  if (s.ayarlar == nullptr) return hata(s.hata.empty() ? std::string("GetSettings failed") : s.hata);
  if (win::Hresult hr = s.ayarlar->put_AreDefaultContextMenusEnabled(o.Debug || o.ContextMenus); hr < 0) {
    return hata("put_AreDefaultContextMenusEnabled failed: " + hataKodu(hr));
  }
  if (win::Hresult hr = s.ayarlar->put_AreDevToolsEnabled(o.Debug); hr < 0) {
    return hata("put_AreDevToolsEnabled failed: " + hataKodu(hr));
  }
  // Debug overrides the lock-down and also turns the context menus on.
  if (o.LockDown && !o.Debug) {
    s.ayarlar->put_IsStatusBarEnabled(false);
    s.ayarlar->put_IsZoomControlEnabled(false);
    if (calismaZamaniYeniMi(motor)) {
      s.ayarlar->put_AreBrowserAcceleratorKeysEnabled(false);
      s.ayarlar->put_IsSwipeNavigationEnabled(false);
    }
  }
  return true;
}

}  // namespace vn
