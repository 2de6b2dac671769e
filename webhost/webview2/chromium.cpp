/*
 * Hosts a WebView2 control in a window. Embed starts an asynchronous chain and pumps this thread's
 * messages until it ends: the environment's completion asks for a controller, and the controller's
 * completion fetches the web view, attaches the handlers and sets inited. The handlers' Invoke
 * methods only forward to the Chromium that owns them. Page messages and process failures then
 * leave through MessageCallback and ArizaCallback, which the window sets before Embed. Kapat ends
 * it all, and completions that arrive after it return without keeping anything.
 */
#include "webhost/webview2/chromium.hpp"

#include <cstdio>

#include "core/log.hpp"
#include "core/utf.hpp"
#include "core/win/winapi.hpp"
#include "webhost/webview2/loader.hpp"

namespace vn::wv2 {

namespace {

// The cast to unsigned prints a negative HRESULT as its bit pattern: E_POINTER gives "80004003",
// eight digits that with the closing NUL fill the nine bytes.
std::string kod08x(HRESULT hr) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(hr));
  return buf;
}

// The object a completion hands over, asked for the interface rather than trusted to
// be it; null with `code` set to why when the completion failed or the object is not one.
template <class T, class U>
T* sorulan(HRESULT& code, U* nesne, REFIID iid) {
  T* p = nullptr;
  if (SUCCEEDED(code) && nesne != nullptr) {
    // A successful query adds a reference that belongs to the caller; Chromium keeps it in a
    // member until Kapat releases it.
    const HRESULT q = nesne->QueryInterface(iid, reinterpret_cast<void**>(&p));
    if (FAILED(q) || p == nullptr) code = FAILED(q) ? q : E_NOINTERFACE;
  }
  // Reached with a success code only when the completion handed over a null object, so a null
  // result goes with a failing code.
  if (p == nullptr && SUCCEEDED(code)) code = E_POINTER;
  return p;
}

std::wstring genis(std::string_view utf8) {
  std::u16string s = utf16Metin(utf8);
  return std::wstring(s.begin(), s.end());
}

std::wstring ortamDegiskeni(const wchar_t* name) {
  static wchar_t buf[32768];
  DWORD n = GetEnvironmentVariableW(name, buf, 32768);
  // When the buffer is too small the call returns the size it needs, not a length, so such an n
  // must not be used to build the string.
  if (n == 0 || n >= 32768) return {};
  return std::wstring(buf, n);
}

class WV2Ayarlar final : public Ayarlar {
 public:
  explicit WV2Ayarlar(Settings* s) : s_(s) {}  // takes over get_Settings' reference
  ~WV2Ayarlar() override { s_->Release(); }
  // A copy would release the same single reference a second time.
  WV2Ayarlar(const WV2Ayarlar&) = delete;
  WV2Ayarlar& operator=(const WV2Ayarlar&) = delete;
  win::Hresult put_AreDefaultContextMenusEnabled(bool on) override { return s_->put_AreDefaultContextMenusEnabled(on); }
  win::Hresult put_AreDevToolsEnabled(bool on) override { return s_->put_AreDevToolsEnabled(on); }
  win::Hresult put_IsStatusBarEnabled(bool on) override { return s_->put_IsStatusBarEnabled(on); }
  win::Hresult put_IsZoomControlEnabled(bool on) override { return s_->put_IsZoomControlEnabled(on); }
  win::Hresult put_AreBrowserAcceleratorKeysEnabled(bool on) override {
    Settings3* s3 = nullptr;
    HRESULT hr = s_->QueryInterface(IID_Settings3, reinterpret_cast<void**>(&s3));
    // A runtime without this interface reports an error here instead of being called through a
    // table that lacks the method.
    if (FAILED(hr) || s3 == nullptr) return FAILED(hr) ? hr : E_NOINTERFACE;
    hr = s3->put_AreBrowserAcceleratorKeysEnabled(on);
    s3->Release();
    return hr;
  }
  win::Hresult put_IsSwipeNavigationEnabled(bool on) override {
    Settings6* s6 = nullptr;
    HRESULT hr = s_->QueryInterface(IID_Settings6, reinterpret_cast<void**>(&s6));
    if (FAILED(hr) || s6 == nullptr) return FAILED(hr) ? hr : E_NOINTERFACE;
    hr = s6->put_IsSwipeNavigationEnabled(on);
    s6->Release();
    return hr;
  }

 private:
  Settings* s_;
};

}  // namespace

HRESULT EnvCompleted::Invoke(HRESULT code, Environment* env) { return owner->EnvironmentCompleted(code, env); }
HRESULT ControllerCompleted::Invoke(HRESULT code, Controller* c) {
  return owner->CreateCoreWebView2ControllerCompleted(code, c);
}
HRESULT MessageReceived::Invoke(WebView* sender, WebMessageReceivedEventArgs* args) {
  return owner->MessageReceived(sender, args);
}
HRESULT PermissionRequested::Invoke(WebView* sender, PermissionRequestedEventArgs* args) {
  return owner->PermissionRequested(sender, args);
}

HRESULT ProcessFailed::Invoke(WebView* sender, ProcessFailedEventArgs* args) {
  return owner->ProcessFailed(sender, args);
}

Chromium::Chromium() = default;

// Runs a nested message loop, so window procedures and other posted work can run before it
// returns. That is why motoruYenidenKur checks gitti and posts the queue's wake-up again
// afterwards.
bool Chromium::Embed(win::Hwnd h) {
  hwnd = reinterpret_cast<HWND>(h);

  std::wstring dataPath = genis(DataPath);
  if (dataPath.empty()) {
    wchar_t exe[260];
    const DWORD n = GetModuleFileNameW(nullptr, exe, 260);
    // A result of 260 means the path was cut to fit the buffer.
    if (n == 0 || n >= 260) return false;
    std::wstring path(exe, n);
    // With no separator find_last_of gives npos, and npos + 1 wraps to 0, which takes the whole
    // path.
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    std::wstring appData = ortamDegiskeni(L"AppData");
    // With AppData at D:\Data and the program at C:\Apps\host.exe the folder is D:\Data\host.exe.
    dataPath = appData.empty() ? name : appData + (appData.back() == L'\\' ? L"" : L"\\") + name;
  }

  OrtamSonucu r = wv2::CreateCoreWebView2EnvironmentWithOptions(nullptr, dataPath.c_str(), nullptr, &envCompleted);
  if (r.hataVar) {
    logYaz("Error calling Webview2Loader: " + r.hata);
    return false;
  }
  if (r.sonuc != S_OK) {
    logYaz("Result: " + kod08x(r.sonuc));
    return false;
  }

  // Until the engine is up, a step fails, or the window is closed meanwhile (then the
  // engine's later completions are ignored and nothing else would end the wait).
  win::Msg msg;
  while (inited.load() == 0 && !basarisiz && !kapandi) {
    // Zero is the quit message, now taken off the queue, and a negative result is an error; both
    // abandon the start.
    if (win::GetMessageW(&msg, nullptr, 0, 0) <= 0) return false;
    win::TranslateMessage(&msg);
    win::DispatchMessageW(&msg);
  }
  if (basarisiz || kapandi) return false;

  // Gives pages window.external.invoke, whose text arrives in MessageReceived. It has to wait for
  // the loop above, because Init does nothing while webview is null.
  Init("window.external={invoke:s=>window.chrome.webview.postMessage(s)}");
  return true;
}

// Completions run inside Embed's DispatchMessageW, so the flag is seen as soon as that call
// returns.
void Chromium::basarisizOldu(const char* ne, HRESULT code) {
  logYaz(std::string(ne) + kod08x(code));
  basarisiz = true;
}

HRESULT Chromium::EnvironmentCompleted(HRESULT code, Environment* env) {
  // A late completion must not store a reference that Kapat has already passed by.
  if (kapandi || basarisiz) return S_OK;
  Environment* e = sorulan<Environment>(code, env, IID_Environment);
  if (e == nullptr) {
    basarisizOldu("Creating environment failed with ", code);
    return S_OK;
  }
  environment = e;
  const HRESULT hr = environment->CreateCoreWebView2Controller(hwnd, &controllerCompleted);
  // Only a failure to begin shows here; a later one comes as the code of the controller's
  // completion.
  if (FAILED(hr)) basarisizOldu("Creating controller failed with ", hr);
  return S_OK;
}

HRESULT Chromium::CreateCoreWebView2ControllerCompleted(HRESULT code, Controller* c) {
  if (kapandi || basarisiz) return S_OK;
  Controller* ctl = sorulan<Controller>(code, c, IID_Controller);
  if (ctl == nullptr) {
    basarisizOldu("Creating controller failed with ", code);
    return S_OK;
  }
  controller = ctl;
  WebView* w = nullptr;
  const HRESULT hr = controller->get_CoreWebView2(&w);
  if (FAILED(hr) || w == nullptr) {
    basarisizOldu("Creating controller failed with ", FAILED(hr) ? hr : E_POINTER);
    return S_OK;
  }
  webview = w;  // get_CoreWebView2 hands over a reference of its own

  EventRegistrationToken token;
  // One token is overwritten by each of these calls, since only the ProcessFailed handler is
  // removed singly and so keeps its own.
  webview->add_WebMessageReceived(&webMessageReceived, &token);
  webview->add_PermissionRequested(&permissionRequested, &token);
  webview->add_WebResourceRequested(&webResourceRequested, &token);
  webview->add_NavigationCompleted(&navigationCompleted, &token);
  processFailedAdded = SUCCEEDED(webview->add_ProcessFailed(&processFailed, &processFailedToken));
  controller->add_AcceleratorKeyPressed(&acceleratorKeyPressed, &token);
  // Set only once webview is stored and the handlers are attached, because Embed goes on to use
  // the web view when it sees this.
  inited.store(1);

  // Bounds at once: an engine left at zero size starts much slower.
  Resize();
  if (focusOnInit) controller->MoveFocus(MOVE_FOCUS_REASON_PROGRAMMATIC);
  return S_OK;
}

HRESULT Chromium::MessageReceived(WebView* sender, WebMessageReceivedEventArgs* args) {
  LPWSTR text = nullptr;
  args->TryGetWebMessageAsString(&text);  // not a string: no text, the empty message
  if (MessageCallback) {
    MessageCallback(text ? utf8Metin(std::u16string_view(reinterpret_cast<const char16_t*>(text))) : std::string());
  }
  sender->PostWebMessageAsString(text ? text : L"");
  // The text is the caller's to free, and only after the echo above has read it.
  if (text) win::CoTaskMemFree(text);
  return S_OK;
}

HRESULT Chromium::PermissionRequested(WebView*, PermissionRequestedEventArgs* args) {
  PermissionKind kind = 0;
  args->get_PermissionKind(&kind);
  auto it = permissions.find(kind);
  // A kind that SetPermission never named is answered with 0.
  args->put_State(it == permissions.end() ? 0 : it->second);
  return S_OK;
}

HRESULT Chromium::ProcessFailed(WebView*, ProcessFailedEventArgs* args) {
  ProcessFailedKind kind = -1;
  // A kind that cannot be read is still reported, as -1.
  if (args == nullptr || FAILED(args->get_ProcessFailedKind(&kind))) kind = -1;
  if (kapandi) return S_OK;
  if (ArizaCallback) ArizaCallback(kind);
  return S_OK;
}

void Chromium::Yenile() {
  if (webview && !kapandi) webview->Reload();
}

void Chromium::Navigate(std::string_view url) {
  GenisMetin t = u16(url);
  if (webview && t.isaret()) webview->Navigate(reinterpret_cast<LPCWSTR>(t.isaret()));
}

void Chromium::NavigateToString(std::string_view html) {
  GenisMetin t = u16(html);
  if (webview && t.isaret()) webview->NavigateToString(reinterpret_cast<LPCWSTR>(t.isaret()));
}

void Chromium::Init(std::string_view script) {
  GenisMetin t = u16(script);
  if (webview && t.isaret()) webview->AddScriptToExecuteOnDocumentCreated(reinterpret_cast<LPCWSTR>(t.isaret()), nullptr);
}

void Chromium::Eval(std::string_view script) {
  GenisMetin t = u16(script);
  // A NUL would end the script early at the engine, so it is reported rather than passed over in
  // silence.
  if (t.nulVar) logOlumcul("Eval: the script holds a NUL character and cannot be passed to the engine");
  if (webview) webview->ExecuteScript(reinterpret_cast<LPCWSTR>(t.isaret()), nullptr);
}

void Chromium::IletiGonder(std::string_view text) {
  GenisMetin t = u16(text);
  if (t.nulVar) logOlumcul("IletiGonder: the text holds a NUL character and cannot be passed to the engine");
  if (webview && !kapandi) webview->PostWebMessageAsString(reinterpret_cast<LPCWSTR>(t.isaret()));
}

void Chromium::Resize() {
  // A call before the controller exists may be dropped: the controller's completion calls Resize
  // itself.
  if (controller == nullptr) return;
  win::Rect r;
  win::GetClientRect(reinterpret_cast<win::Hwnd>(hwnd), &r);
  controller->put_Bounds(RECT{r.Left, r.Top, r.Right, r.Bottom});
}

void Chromium::Focus() {
  if (controller == nullptr) {
    // Remembered for the controller's completion, which moves the focus then.
    focusOnInit = true;
    return;
  }
  controller->MoveFocus(MOVE_FOCUS_REASON_PROGRAMMATIC);
}

void Chromium::NotifyParentWindowPositionChanged() {
  if (controller) controller->NotifyParentWindowPositionChanged();
}

void Chromium::Kapat() {
  // The destructor calls this again after motoruYenidenKur has already done so.
  if (kapandi) return;
  // Set first, so that a callback arriving during the steps below finds it and returns.
  kapandi = true;
  ayarlar.reset();
  // Our handlers count no references and go with this wrapper (a dead engine's wrapper
  // is destroyed when the window makes a new one): the engine must not call one later.
  if (webview && processFailedAdded) webview->remove_ProcessFailed(processFailedToken);
  processFailedAdded = false;
  // Close needs the controller's reference, so it precedes the releases; the null pointers set
  // afterwards turn later calls such as Navigate into no-ops.
  if (controller) controller->Close();
  if (webview) webview->Release();
  if (controller) controller->Release();
  if (environment) environment->Release();
  webview = nullptr;
  controller = nullptr;
  environment = nullptr;
}

Chromium::~Chromium() { Kapat(); }

void Chromium::SetPermission(std::int32_t kind, std::int32_t state) { permissions[kind] = state; }

AyarSonucu Chromium::GetSettings() {
  if (webview == nullptr || kapandi) return AyarSonucu{nullptr, "get_Settings: the web view does not exist"};
  Settings* s = nullptr;
  const HRESULT hr = webview->get_Settings(&s);
  if (FAILED(hr) || s == nullptr) {
    return AyarSonucu{nullptr, "get_Settings failed: " + hataKodu(FAILED(hr) ? hr : E_POINTER)};
  }
  // Destroys the object given out before, so a pointer from an earlier GetSettings call ends here,
  // as it does at Kapat.
  ayarlar = std::make_unique<WV2Ayarlar>(s);
  return AyarSonucu{ayarlar.get(), ""};
}

Motor webview2Motoru() {
  // The first function is also what motoruYenidenKur calls for a fresh engine after the browser
  // process has gone.
  return Motor{[] { return std::unique_ptr<browser>(new Chromium()); }, [] { return wv2::GetInstalledVersion(); }};
}

}  // namespace vn::wv2

namespace vn {
Motor varsayilanMotor() { return wv2::webview2Motoru(); }
}  // namespace vn
