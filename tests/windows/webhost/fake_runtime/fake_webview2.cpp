// A stand-in for the WebView2 runtime and its loader (the real runtime cannot run under
// Wine). Built from the ABI facts sheet on its own: every object's table is an array
// filled by slot number, so a slot the wrapper's declarations get wrong shows up as a
// call to the wrong entry in the record. Every call is recorded in order; the test
// drives page events through the FakeWV2_* exports. Every object counts the references
// it has handed out, so a test can see that the wrapper releases each one exactly once.
// Each environment started is an engine of its own (its environment, controller, web view
// and settings objects), so the references of an engine whose browser process died are
// counted apart from those of the engine made after it.
#include <windows.h>
#include <eventtoken.h>

#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fake_print.hpp"

#define FAKE_EXPORT extern "C" __declspec(dllexport)

namespace {

std::vector<std::wstring> g_calls;
std::wstring g_joined;
std::wstring g_version = L"120.0.2210.91";
HRESULT g_versionResult = S_OK;
HRESULT g_createResult = S_OK;      // returned by the environment request itself
HRESULT g_envCompletion = S_OK;     // passed to the environment completion
HRESULT g_controllerCompletion = S_OK;
HRESULT g_settingsResult = S_OK;
void(__stdcall* g_controllerHook)(HWND) = nullptr;

// How this runtime misbehaves, as a real one may: set by FakeWV2_SetMode or, for a
// program started by a test, by the environment variable VN_FAKE_WV2_MODE.
enum class Mode {
  normal,
  queryFirst,           // completions hand over an object that is the interface only when asked
  controllerRefused,    // CreateCoreWebView2Controller fails at once and keeps no handler
  controllerFails,      // the controller completion reports a failure
  controllerNull,       // the controller completion reports success with no controller
  environmentFailsOnce,  // the first environment completion reports a failure
  environmentHeld        // the environment completion never comes (a runtime that is slow to start)
};
Mode g_mode = Mode::normal;
int g_environmentStarts = 0;
long g_outstanding = 0;  // references handed to the host and not yet released

void rec(const std::wstring& s) { g_calls.push_back(s); }

std::wstring num(long long v) { return std::to_wstring(v); }
std::wstring text(LPCWSTR s) { return s ? std::wstring(s) : std::wstring(L"<null>"); }

// ---- the hidden window that delivers completions and events on the UI thread ----
constexpr UINT kRun = WM_APP + 0x2A;
std::deque<std::function<void()>> g_pending;
HWND g_sink = nullptr;

LRESULT CALLBACK sinkProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == kRun) {
    if (!g_pending.empty()) {
      auto f = std::move(g_pending.front());
      g_pending.pop_front();
      f();
    }
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

void later(std::function<void()> f) {
  if (g_sink == nullptr) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = sinkProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VnFakeWebView2Sink";
    RegisterClassW(&wc);
    g_sink = CreateWindowExW(0, L"VnFakeWebView2Sink", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  }
  g_pending.push_back(std::move(f));
  PostMessageW(g_sink, kRun, 0, 0);
}

// ---- objects: a table pointer, then our state ----
using Fn = void*;
struct Engine;
struct Obj {
  Fn* vtbl;
  const wchar_t* name;
  long refs = 0;              // references the host holds
  Engine* engine = nullptr;   // the engine it belongs to, if any
};

Fn g_settingsTable[33];
Fn g_webviewTable[61];
Fn g_controllerTable[26];
Fn g_environmentTable[8];
Fn g_environmentProxyTable[8];
Fn g_controllerProxyTable[26];

// One environment and what was made from it.
struct Engine {
  explicit Engine(int n) : no(n) {
    for (Obj* o : {&settings, &webview, &controller, &environment, &environmentProxy, &controllerProxy}) o->engine = this;
  }
  int no;
  Obj settings{g_settingsTable, L"Settings"};
  Obj webview{g_webviewTable, L"WebView"};
  Obj controller{g_controllerTable, L"Controller"};
  Obj environment{g_environmentTable, L"Environment"};
  Obj environmentProxy{g_environmentProxyTable, L"EnvironmentProxy"};
  Obj controllerProxy{g_controllerProxyTable, L"ControllerProxy"};
  long live = 0;  // references the host holds on this engine's objects
  void* messageHandler = nullptr;
  void* permissionHandler = nullptr;
  void* processFailedHandler = nullptr;
  INT64 processFailedToken = 0;
};
std::vector<Engine*> g_engines;  // never freed: the host may still hold their objects
Engine* current() {
  if (g_engines.empty()) g_engines.push_back(new Engine(1));
  return g_engines.back();
}

template <int Slot>
HRESULT __stdcall unexpected(Obj* self) {
  rec(std::wstring(self->name) + L" slot " + num(Slot) + L" (not expected)");
  return E_NOTIMPL;
}

template <int N>
void fillUnexpected(Fn* t) {
  [&]<int... I>(std::integer_sequence<int, I...>) { ((t[I] = reinterpret_cast<Fn>(&unexpected<I>)), ...); }
  (std::make_integer_sequence<int, N>{});
}

const GUID kUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
bool same(REFIID a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

ULONG __stdcall addRef(Obj* self) {
  ++self->refs;
  ++g_outstanding;
  if (self->engine) ++self->engine->live;
  return static_cast<ULONG>(self->refs + 1);  // the runtime keeps one of its own
}
ULONG __stdcall release(Obj* self) {
  if (self->refs <= 0) {
    rec(std::wstring(self->name) + L" released too often");
    return 1;
  }
  --self->refs;
  --g_outstanding;
  if (self->engine) --self->engine->live;
  return static_cast<ULONG>(self->refs + 1);
}
// A pointer handed to the host with a reference of its own (get_, QueryInterface).
void* handOut(Obj* o) {
  addRef(o);
  return o;
}

// Handler objects of the wrapper: IUnknown + Invoke at slot 3.
template <class... A>
HRESULT invoke(void* handler, A... a) {
  auto* t = *reinterpret_cast<Fn**>(handler);
  using InvokeFn = HRESULT(__stdcall*)(void*, A...);
  return reinterpret_cast<InvokeFn>(t[3])(handler, a...);
}
ULONG handlerAddRef(void* handler) {
  auto* t = *reinterpret_cast<Fn**>(handler);
  return reinterpret_cast<ULONG(__stdcall*)(void*)>(t[1])(handler);
}
ULONG handlerRelease(void* handler) {
  auto* t = *reinterpret_cast<Fn**>(handler);
  return reinterpret_cast<ULONG(__stdcall*)(void*)>(t[2])(handler);
}

// IIDs from the sheet, written out again on purpose.
const GUID kEnvironment = {0xB96D755E, 0x0319, 0x4E92, {0xA2, 0x96, 0x23, 0x43, 0x6F, 0x46, 0xA1, 0xFC}};
const GUID kController = {0x4D00C0D1, 0x9434, 0x4EB6, {0x80, 0x78, 0x86, 0x97, 0xA5, 0x60, 0x33, 0x4F}};
const GUID kWebView = {0x76ECEACB, 0x0462, 0x4D94, {0xAC, 0x83, 0x42, 0x3A, 0x67, 0x93, 0x77, 0x5E}};
const GUID kSettings[] = {
    {0xE562E4F0, 0xD7FA, 0x43AC, {0x8D, 0x71, 0xC0, 0x51, 0x50, 0x49, 0x9F, 0x00}},
    {0xEE9A0F68, 0xF46C, 0x4E32, {0xAC, 0x23, 0xEF, 0x8C, 0xAC, 0x22, 0x4D, 0x2A}},
    {0xFDB5AB74, 0xAF33, 0x4854, {0x84, 0xF0, 0x0A, 0x63, 0x1D, 0xEB, 0x5E, 0xBA}},
    {0xCB56846C, 0x4168, 0x4D53, {0xB0, 0x4F, 0x03, 0xB6, 0xD6, 0x79, 0x6F, 0xF2}},
    {0x183E7052, 0x1D03, 0x43A0, {0xAB, 0x99, 0x98, 0xE0, 0x43, 0xB6, 0x6B, 0x39}},
    {0x11CB3ACD, 0x9BC8, 0x43B8, {0x83, 0xBF, 0xF4, 0x07, 0x53, 0x71, 0x4F, 0x87}},
};
const GUID kEnvHandler = {0x4E8A3389, 0xC9D8, 0x4BD2, {0xB6, 0xB5, 0x12, 0x4F, 0xEE, 0x6C, 0xC1, 0x4D}};

// ---- settings (ICoreWebView2Settings .. Settings6, 33 slots) ----

HRESULT __stdcall settingsQI(Obj* self, REFIID riid, void** out) {
  for (int i = 0; i < 6; ++i) {
    if (same(riid, kSettings[i])) {
      rec(L"Settings.QueryInterface(Settings" + (i == 0 ? std::wstring() : num(i + 1)) + L")");
      *out = handOut(self);
      return S_OK;
    }
  }
  if (same(riid, kUnknown)) {
    *out = handOut(self);
    return S_OK;
  }
  rec(L"Settings.QueryInterface(other)");
  *out = nullptr;
  return E_NOINTERFACE;
}

const wchar_t* const kSettingNames[33] = {
    nullptr, nullptr, nullptr, L"get_IsScriptEnabled", L"put_IsScriptEnabled", L"get_IsWebMessageEnabled",
    L"put_IsWebMessageEnabled", L"get_AreDefaultScriptDialogsEnabled", L"put_AreDefaultScriptDialogsEnabled",
    L"get_IsStatusBarEnabled", L"put_IsStatusBarEnabled", L"get_AreDevToolsEnabled", L"put_AreDevToolsEnabled",
    L"get_AreDefaultContextMenusEnabled", L"put_AreDefaultContextMenusEnabled", L"get_AreHostObjectsAllowed",
    L"put_AreHostObjectsAllowed", L"get_IsZoomControlEnabled", L"put_IsZoomControlEnabled",
    L"get_IsBuiltInErrorPageEnabled", L"put_IsBuiltInErrorPageEnabled", L"get_UserAgent", L"put_UserAgent",
    L"get_AreBrowserAcceleratorKeysEnabled", L"put_AreBrowserAcceleratorKeysEnabled",
    L"get_IsPasswordAutosaveEnabled", L"put_IsPasswordAutosaveEnabled", L"get_IsGeneralAutofillEnabled",
    L"put_IsGeneralAutofillEnabled", L"get_IsPinchZoomEnabled", L"put_IsPinchZoomEnabled",
    L"get_IsSwipeNavigationEnabled", L"put_IsSwipeNavigationEnabled"};

template <int Slot>
HRESULT __stdcall settingPut(Obj*, BOOL v) {
  rec(std::wstring(L"Settings.") + kSettingNames[Slot] + L"(" + num(v) + L")");
  return S_OK;
}
// Slot 22 of Settings2 takes a text, not a number.
HRESULT __stdcall settingPutUserAgent(Obj*, LPCWSTR agent) {
  rec(L"Settings.put_UserAgent(" + text(agent) + L")");
  return S_OK;
}

// ---- web message and permission event arguments ----
struct MessageArgs {
  Obj obj;
  std::wstring text;
  bool isString;
};
Fn g_messageArgsTable[6];

HRESULT __stdcall msgAsJson(MessageArgs* self, LPWSTR* out) {
  std::wstring j = self->isString ? L"\"" + self->text + L"\"" : self->text;
  *out = static_cast<LPWSTR>(CoTaskMemAlloc((j.size() + 1) * sizeof(wchar_t)));
  std::memcpy(*out, j.c_str(), (j.size() + 1) * sizeof(wchar_t));
  return S_OK;
}
HRESULT __stdcall msgTryString(MessageArgs* self, LPWSTR* out) {
  rec(L"WebMessageReceivedEventArgs.TryGetWebMessageAsString");
  if (!self->isString) {
    *out = nullptr;
    return E_INVALIDARG;
  }
  *out = static_cast<LPWSTR>(CoTaskMemAlloc((self->text.size() + 1) * sizeof(wchar_t)));
  std::memcpy(*out, self->text.c_str(), (self->text.size() + 1) * sizeof(wchar_t));
  return S_OK;
}

struct PermissionArgs {
  Obj obj;
  int kind;
  int state;
};
Fn g_permissionArgsTable[9];
HRESULT __stdcall permKind(PermissionArgs* self, int* out) {
  rec(L"PermissionRequestedEventArgs.get_PermissionKind");
  *out = self->kind;
  return S_OK;
}
HRESULT __stdcall permPutState(PermissionArgs* self, int state) {
  rec(L"PermissionRequestedEventArgs.put_State(" + num(state) + L")");
  self->state = state;
  return S_OK;
}

// ---- web view (61 slots) ----
// ProcessFailed's arguments: the kind at slot 3.
struct ProcessFailedArgs {
  Obj obj;
  int kind;
};
Fn g_processFailedArgsTable[4];
const GUID kProcessFailedArgs = {0x8155A9A4, 0x1474, 0x4A86, {0x8C, 0xAE, 0x15, 0x1B, 0x0F, 0xA6, 0xB8, 0xCA}};
HRESULT __stdcall pfQI(ProcessFailedArgs* self, REFIID riid, void** out) {
  if (same(riid, kProcessFailedArgs) || same(riid, kUnknown)) {
    *out = handOut(&self->obj);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}
HRESULT __stdcall pfKind(ProcessFailedArgs* self, int* out) {
  rec(L"ProcessFailedEventArgs.get_ProcessFailedKind");
  *out = self->kind;
  return S_OK;
}

HRESULT __stdcall wvQI(Obj* self, REFIID riid, void** out) {
  if (HRESULT hr; fakePrintQuery(riid, g_webviewTable, 61, out, &hr)) return hr;
  if (same(riid, kWebView) || same(riid, kUnknown)) {
    *out = handOut(self);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}
HRESULT __stdcall wvGetSettings(Obj* self, void** out) {
  rec(L"WebView.get_Settings");
  if (FAILED(g_settingsResult)) {
    *out = nullptr;
    return g_settingsResult;
  }
  *out = handOut(&self->engine->settings);
  return S_OK;
}
HRESULT __stdcall wvNavigate(Obj*, LPCWSTR uri) {
  rec(L"WebView.Navigate(" + text(uri) + L")");
  return S_OK;
}
HRESULT __stdcall wvNavigateToString(Obj*, LPCWSTR html) {
  rec(L"WebView.NavigateToString(" + text(html) + L")");
  return S_OK;
}
template <int Slot>
HRESULT __stdcall wvAdd(Obj* self, void* handler, EventRegistrationToken* token) {
  static const std::map<int, const wchar_t*> names = {{15, L"add_NavigationCompleted"},
                                                      {23, L"add_PermissionRequested"},
                                                      {25, L"add_ProcessFailed"},
                                                      {34, L"add_WebMessageReceived"},
                                                      {55, L"add_WebResourceRequested"}};
  rec(std::wstring(L"WebView.") + names.at(Slot) + (handler ? L"" : L"(null handler)"));
  Engine* e = self->engine;
  if (Slot == 34) e->messageHandler = handler;
  if (Slot == 23) e->permissionHandler = handler;
  if (token) token->value = Slot * 1000 + e->no;
  if (Slot == 25) {
    e->processFailedHandler = handler;
    e->processFailedToken = Slot * 1000 + e->no;
  }
  return S_OK;
}
HRESULT __stdcall wvRemoveProcessFailed(Obj* self, EventRegistrationToken token) {
  Engine* e = self->engine;
  const bool known = e->processFailedHandler != nullptr && token.value == e->processFailedToken;
  rec(std::wstring(L"WebView.remove_ProcessFailed") + (known ? L"" : L"(unknown token)"));
  if (known) e->processFailedHandler = nullptr;
  return S_OK;
}
HRESULT __stdcall wvReload(Obj*) {
  rec(L"WebView.Reload");
  return S_OK;
}
HRESULT __stdcall wvAddScript(Obj*, LPCWSTR script, void* handler) {
  rec(L"WebView.AddScriptToExecuteOnDocumentCreated(" + text(script) + L")" + (handler ? L" with handler" : L""));
  return S_OK;
}
HRESULT __stdcall wvExecuteScript(Obj*, LPCWSTR script, void* handler) {
  rec(L"WebView.ExecuteScript(" + text(script) + L")" + (handler ? L" with handler" : L""));
  return S_OK;
}
HRESULT __stdcall wvPostString(Obj*, LPCWSTR message) {
  rec(L"WebView.PostWebMessageAsString(" + text(message) + L")");
  return S_OK;
}

// ---- controller (26 slots) ----

HRESULT __stdcall ctlQI(Obj* self, REFIID riid, void** out) {
  if (same(riid, kController) || same(riid, kUnknown)) {
    *out = handOut(self);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}
HRESULT __stdcall ctlPutBounds(Obj*, RECT r) {
  rec(L"Controller.put_Bounds(" + num(r.left) + L"," + num(r.top) + L"," + num(r.right) + L"," + num(r.bottom) + L")");
  return S_OK;
}
HRESULT __stdcall ctlMoveFocus(Obj*, int reason) {
  rec(L"Controller.MoveFocus(" + num(reason) + L")");
  return S_OK;
}
HRESULT __stdcall ctlAddAccelerator(Obj*, void* handler, EventRegistrationToken*) {
  rec(std::wstring(L"Controller.add_AcceleratorKeyPressed") + (handler ? L"" : L"(null handler)"));
  return S_OK;
}
HRESULT __stdcall ctlNotify(Obj*) {
  rec(L"Controller.NotifyParentWindowPositionChanged");
  return S_OK;
}
HRESULT __stdcall ctlClose(Obj*) {
  rec(L"Controller.Close");
  return S_OK;
}
HRESULT __stdcall ctlGetWebView(Obj* self, void** out) {
  rec(L"Controller.get_CoreWebView2");
  *out = handOut(&self->engine->webview);
  return S_OK;
}

// ---- environment (8 slots) ----

HRESULT __stdcall envQI(Obj* self, REFIID riid, void** out) {
  if (HRESULT hr; fakePrintQuery(riid, g_environmentTable, 8, out, &hr)) return hr;
  if (same(riid, kEnvironment) || same(riid, kUnknown)) {
    *out = handOut(self);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}
// ---- objects that are IUnknown only until asked for the real interface ----

HRESULT __stdcall proxyQI(Obj* self, REFIID riid, void** out) {
  const bool env = self == &self->engine->environmentProxy;
  if (same(riid, env ? kEnvironment : kController)) {
    rec(std::wstring(self->name) + L".QueryInterface(" + (env ? L"Environment" : L"Controller") + L")");
    *out = handOut(env ? &self->engine->environment : &self->engine->controller);
    return S_OK;
  }
  if (same(riid, kUnknown)) {
    *out = handOut(self);
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

// What a completion hands over: the object, or in queryFirst mode its stand-in.
void* completionObject(Obj* real) {
  if (g_mode != Mode::queryFirst) return real;
  return real == &real->engine->environment ? &real->engine->environmentProxy : &real->engine->controllerProxy;
}

HRESULT __stdcall envCreateController(Obj* self, HWND parent, void* handler) {
  rec(L"Environment.CreateCoreWebView2Controller(" + std::wstring(IsWindow(parent) ? L"window" : L"not a window") + L")");
  if (g_mode == Mode::controllerRefused) return static_cast<HRESULT>(0x8007139Fu);
  handlerAddRef(handler);
  if (g_controllerHook) g_controllerHook(parent);
  Engine* e = self->engine;
  later([handler, e] {
    HRESULT hr = g_controllerCompletion;
    if (g_mode == Mode::controllerFails) hr = static_cast<HRESULT>(0x80004005u);
    const bool none = FAILED(hr) || g_mode == Mode::controllerNull;
    invoke(handler, hr, none ? nullptr : completionObject(&e->controller));
    handlerRelease(handler);
  });
  return S_OK;
}

void build() {
  static bool done = false;
  if (done) return;
  done = true;
  fillUnexpected<33>(g_settingsTable);
  g_settingsTable[0] = reinterpret_cast<Fn>(&settingsQI);
  g_settingsTable[1] = reinterpret_cast<Fn>(&addRef);
  g_settingsTable[2] = reinterpret_cast<Fn>(&release);
  [&]<int... I>(std::integer_sequence<int, I...>) {
    ((kSettingNames[I] && kSettingNames[I][0] == L'p' ? (g_settingsTable[I] = reinterpret_cast<Fn>(&settingPut<I>)) : nullptr), ...);
  }(std::make_integer_sequence<int, 33>{});
  g_settingsTable[22] = reinterpret_cast<Fn>(&settingPutUserAgent);

  fillUnexpected<8>(g_environmentProxyTable);
  fillUnexpected<26>(g_controllerProxyTable);
  for (Fn* t : {g_environmentProxyTable, g_controllerProxyTable}) {
    t[0] = reinterpret_cast<Fn>(&proxyQI);
    t[1] = reinterpret_cast<Fn>(&addRef);
    t[2] = reinterpret_cast<Fn>(&release);
  }

  fillUnexpected<6>(g_messageArgsTable);
  g_messageArgsTable[1] = reinterpret_cast<Fn>(&addRef);
  g_messageArgsTable[2] = reinterpret_cast<Fn>(&release);
  g_messageArgsTable[4] = reinterpret_cast<Fn>(&msgAsJson);
  g_messageArgsTable[5] = reinterpret_cast<Fn>(&msgTryString);

  fillUnexpected<4>(g_processFailedArgsTable);
  g_processFailedArgsTable[0] = reinterpret_cast<Fn>(&pfQI);
  g_processFailedArgsTable[1] = reinterpret_cast<Fn>(&addRef);
  g_processFailedArgsTable[2] = reinterpret_cast<Fn>(&release);
  g_processFailedArgsTable[3] = reinterpret_cast<Fn>(&pfKind);

  fillUnexpected<9>(g_permissionArgsTable);
  g_permissionArgsTable[1] = reinterpret_cast<Fn>(&addRef);
  g_permissionArgsTable[2] = reinterpret_cast<Fn>(&release);
  g_permissionArgsTable[4] = reinterpret_cast<Fn>(&permKind);
  g_permissionArgsTable[7] = reinterpret_cast<Fn>(&permPutState);

  fillUnexpected<61>(g_webviewTable);
  g_webviewTable[0] = reinterpret_cast<Fn>(&wvQI);
  g_webviewTable[1] = reinterpret_cast<Fn>(&addRef);
  g_webviewTable[2] = reinterpret_cast<Fn>(&release);
  g_webviewTable[3] = reinterpret_cast<Fn>(&wvGetSettings);
  g_webviewTable[5] = reinterpret_cast<Fn>(&wvNavigate);
  g_webviewTable[6] = reinterpret_cast<Fn>(&wvNavigateToString);
  g_webviewTable[15] = reinterpret_cast<Fn>(&wvAdd<15>);
  g_webviewTable[23] = reinterpret_cast<Fn>(&wvAdd<23>);
  g_webviewTable[25] = reinterpret_cast<Fn>(&wvAdd<25>);
  g_webviewTable[26] = reinterpret_cast<Fn>(&wvRemoveProcessFailed);
  g_webviewTable[31] = reinterpret_cast<Fn>(&wvReload);
  g_webviewTable[27] = reinterpret_cast<Fn>(&wvAddScript);
  g_webviewTable[29] = reinterpret_cast<Fn>(&wvExecuteScript);
  g_webviewTable[33] = reinterpret_cast<Fn>(&wvPostString);
  g_webviewTable[34] = reinterpret_cast<Fn>(&wvAdd<34>);
  g_webviewTable[55] = reinterpret_cast<Fn>(&wvAdd<55>);

  fillUnexpected<26>(g_controllerTable);
  g_controllerTable[0] = reinterpret_cast<Fn>(&ctlQI);
  g_controllerTable[1] = reinterpret_cast<Fn>(&addRef);
  g_controllerTable[2] = reinterpret_cast<Fn>(&release);
  g_controllerTable[6] = reinterpret_cast<Fn>(&ctlPutBounds);
  g_controllerTable[12] = reinterpret_cast<Fn>(&ctlMoveFocus);
  g_controllerTable[19] = reinterpret_cast<Fn>(&ctlAddAccelerator);
  g_controllerTable[23] = reinterpret_cast<Fn>(&ctlNotify);
  g_controllerTable[24] = reinterpret_cast<Fn>(&ctlClose);
  g_controllerTable[25] = reinterpret_cast<Fn>(&ctlGetWebView);

  fillUnexpected<8>(g_environmentTable);
  g_environmentTable[0] = reinterpret_cast<Fn>(&envQI);
  g_environmentTable[1] = reinterpret_cast<Fn>(&addRef);
  g_environmentTable[2] = reinterpret_cast<Fn>(&release);
  g_environmentTable[3] = reinterpret_cast<Fn>(&envCreateController);
}

Mode modeNamed(const std::wstring& name) {
  if (name == L"query-first") return Mode::queryFirst;
  if (name == L"controller-refused") return Mode::controllerRefused;
  if (name == L"controller-fails") return Mode::controllerFails;
  if (name == L"controller-null") return Mode::controllerNull;
  if (name == L"environment-fails-once") return Mode::environmentFailsOnce;
  if (name == L"environment-held") return Mode::environmentHeld;
  return Mode::normal;
}

void modeFromEnvironment() {
  static bool read = false;
  if (read) return;
  read = true;
  wchar_t buf[64];
  const DWORD n = GetEnvironmentVariableW(L"VN_FAKE_WV2_MODE", buf, 64);
  if (n > 0 && n < 64) g_mode = modeNamed(std::wstring(buf, n));
}

HRESULT startEnvironment(void* handler) {
  build();
  modeFromEnvironment();
  if (FAILED(g_createResult)) return g_createResult;
  // The handler must be one: ask it for its own interface as the engine may.
  void* same = nullptr;
  auto* t = *reinterpret_cast<Fn**>(handler);
  reinterpret_cast<HRESULT(__stdcall*)(void*, REFIID, void**)>(t[0])(handler, kEnvHandler, &same);
  if (same != handler) rec(L"environment handler refused its own interface");
  if (g_mode == Mode::environmentHeld) return S_OK;
  handlerAddRef(handler);
  // A new environment is a new engine (a browser process of its own).
  g_engines.push_back(new Engine(static_cast<int>(g_engines.size()) + 1));
  Engine* e = g_engines.back();
  const bool failThisOnce = g_mode == Mode::environmentFailsOnce && g_environmentStarts == 0;
  ++g_environmentStarts;
  later([handler, failThisOnce, e] {
    const HRESULT hr = failThisOnce ? static_cast<HRESULT>(0x80004005u) : g_envCompletion;
    invoke(handler, hr, FAILED(hr) ? nullptr : completionObject(&e->environment));
    handlerRelease(handler);
  });
  return S_OK;
}

}  // namespace

void fakeLater(std::function<void()> f) { later(std::move(f)); }

// ---- the loader library's two exports ----
FAKE_EXPORT HRESULT __stdcall CreateCoreWebView2EnvironmentWithOptions(PCWSTR browserFolder, PCWSTR userDataFolder,
                                                                       void* options, void* handler) {
  rec(L"CreateCoreWebView2EnvironmentWithOptions(" + (browserFolder ? text(browserFolder) : L"") + L"," +
      text(userDataFolder) + L"," + (options ? L"options" : L"") + L")");
  return startEnvironment(handler);
}

FAKE_EXPORT HRESULT __stdcall GetAvailableCoreWebView2BrowserVersionString(PCWSTR browserFolder, LPWSTR* versionInfo) {
  rec(L"GetAvailableCoreWebView2BrowserVersionString(" + (browserFolder ? text(browserFolder) : L"") + L")");
  *versionInfo = nullptr;
  if (FAILED(g_versionResult)) return g_versionResult;
  *versionInfo = static_cast<LPWSTR>(CoTaskMemAlloc((g_version.size() + 1) * sizeof(wchar_t)));
  std::memcpy(*versionInfo, g_version.c_str(), (g_version.size() + 1) * sizeof(wchar_t));
  return S_OK;
}

// ---- the runtime's own entry point (EmbeddedBrowserWebView.dll) ----
FAKE_EXPORT HRESULT __stdcall CreateWebViewEnvironmentWithOptionsInternal(bool checkRunningInstance, int runtimeType,
                                                                          PCWSTR userDataFolder, void* options,
                                                                          void* handler) {
  rec(L"CreateWebViewEnvironmentWithOptionsInternal(" + num(checkRunningInstance) + L"," + num(runtimeType) + L"," +
      text(userDataFolder) + L"," + (options ? L"options" : L"") + L")");
  // Which copy of the runtime was started: the loader chose it among several.
  HMODULE self = nullptr;
  wchar_t path[MAX_PATH] = L"";
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&CreateWebViewEnvironmentWithOptionsInternal), &self);
  GetModuleFileNameW(self, path, MAX_PATH);
  rec(std::wstring(L"Runtime library ") + path);
  return startEnvironment(handler);
}

// ---- controls for the tests ----
FAKE_EXPORT void __stdcall FakeWV2_Reset() {
  g_calls.clear();
  g_version = L"120.0.2210.91";
  g_versionResult = S_OK;
  g_createResult = g_envCompletion = g_controllerCompletion = g_settingsResult = S_OK;
  g_controllerHook = nullptr;
  g_mode = Mode::normal;
  g_environmentStarts = 0;
  // References the host holds stay counted: they are its state, not the runtime's.
}
// One of the misbehaviours above, by name ("normal" for none).
FAKE_EXPORT void __stdcall FakeWV2_SetMode(LPCWSTR name) { g_mode = modeNamed(name ? name : L""); }
// References the host holds on this runtime's objects now.
FAKE_EXPORT long __stdcall FakeWV2_Live() { return g_outstanding; }
FAKE_EXPORT void __stdcall FakeWV2_SetVersion(LPCWSTR version, HRESULT result) {
  g_version = version ? version : L"";
  g_versionResult = result;
}
FAKE_EXPORT void __stdcall FakeWV2_SetResults(HRESULT create, HRESULT envCompletion, HRESULT controllerCompletion,
                                              HRESULT settings) {
  g_createResult = create;
  g_envCompletion = envCompletion;
  g_controllerCompletion = controllerCompletion;
  g_settingsResult = settings;
}
FAKE_EXPORT void __stdcall FakeWV2_SetControllerHook(void(__stdcall* hook)(HWND)) { g_controllerHook = hook; }
// The record so far, one call a line.
FAKE_EXPORT const wchar_t* __stdcall FakeWV2_Calls() {
  g_joined.clear();
  for (const auto& c : g_calls) g_joined += c + L"\n";
  return g_joined.c_str();
}
// A page posts a message: a string, or (isString false) any other JSON value.
FAKE_EXPORT void __stdcall FakeWV2_PostWebMessage(LPCWSTR message, BOOL isString) {
  auto* args = new MessageArgs{{g_messageArgsTable, L"WebMessageReceivedEventArgs"}, message ? message : L"", isString != FALSE};
  later([args] {
    Engine* e = current();
    if (e->messageHandler) invoke(e->messageHandler, static_cast<void*>(&e->webview), static_cast<void*>(args));
    delete args;
  });
}
// A page asks for a permission; answers the state the host set.
FAKE_EXPORT void __stdcall FakeWV2_RequestPermission(int kind) {
  later([kind] {
    PermissionArgs args{{g_permissionArgsTable, L"PermissionRequestedEventArgs"}, kind, -1};
    Engine* e = current();
    if (e->permissionHandler) invoke(e->permissionHandler, static_cast<void*>(&e->webview), static_cast<void*>(&args));
  });
}
// A process of the current engine fails (COREWEBVIEW2_PROCESS_FAILED_KIND), reported
// through its ProcessFailed handler as the runtime would.
FAKE_EXPORT void __stdcall FakeWV2_FailProcess(int kind) {
  later([kind] {
    Engine* e = current();
    rec(L"ProcessFailed(" + num(kind) + L") of engine " + num(e->no) + (e->processFailedHandler ? L"" : L" with no handler"));
    ProcessFailedArgs args{{g_processFailedArgsTable, L"ProcessFailedEventArgs"}, kind};
    if (e->processFailedHandler) invoke(e->processFailedHandler, static_cast<void*>(&e->webview), static_cast<void*>(&args));
  });
}
// Engines (environments) started so far, and the references the host still holds on
// the objects of engine `no` (from 1).
FAKE_EXPORT int __stdcall FakeWV2_Engines() { return static_cast<int>(g_engines.size()); }
FAKE_EXPORT long __stdcall FakeWV2_LiveOf(int no) {
  return no >= 1 && no <= static_cast<int>(g_engines.size()) ? g_engines[static_cast<size_t>(no) - 1]->live : -1;
}
