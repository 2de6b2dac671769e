/*
 * Lets C++ call the engine's objects, and be called by them, through tables of virtual methods
 * whose order is the contract. The number after a method is its slot, counted from 0, with
 * QueryInterface, AddRef and Release of IUnknown in 0 to 2. An Environment creates a Controller,
 * the Controller hands out a WebView, and the WebView gives its Settings; the handler interfaces
 * run the other way, implemented by the host and called by the engine. Inserting, removing or
 * moving a method shifts all later slots, and the compiler cannot notice.
 */
#pragma once
// Our own declarations of the WebView2 COM interfaces the wrapper touches, written from
// the ABI facts sheet (slot order and IIDs). Slots the wrapper never calls are declared
// with placeholder parameters only to keep the table in order.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <unknwn.h>
#include <eventtoken.h>

namespace vn::wv2 {

// {B96D755E-0319-4E92-A296-23436F46A1FC} ... the IIDs, in the sheet's order.
inline constexpr GUID IID_Environment = {0xB96D755E, 0x0319, 0x4E92, {0xA2, 0x96, 0x23, 0x43, 0x6F, 0x46, 0xA1, 0xFC}};
// Asked for by the controller's completion; one wrong digit would make the query fail and Embed
// with it.
inline constexpr GUID IID_Controller = {0x4D00C0D1, 0x9434, 0x4EB6, {0x80, 0x78, 0x86, 0x97, 0xA5, 0x60, 0x33, 0x4F}};
inline constexpr GUID IID_WebView = {0x76ECEACB, 0x0462, 0x4D94, {0xAC, 0x83, 0x42, 0x3A, 0x67, 0x93, 0x77, 0x5E}};
inline constexpr GUID IID_Settings = {0xE562E4F0, 0xD7FA, 0x43AC, {0x8D, 0x71, 0xC0, 0x51, 0x50, 0x49, 0x9F, 0x00}};
inline constexpr GUID IID_Settings2 = {0xEE9A0F68, 0xF46C, 0x4E32, {0xAC, 0x23, 0xEF, 0x8C, 0xAC, 0x22, 0x4D, 0x2A}};
// Belongs with struct Settings3: the pointer a query returns is cast without a check, so the IID
// and the table it is used with must describe the same interface.
inline constexpr GUID IID_Settings3 = {0xFDB5AB74, 0xAF33, 0x4854, {0x84, 0xF0, 0x0A, 0x63, 0x1D, 0xEB, 0x5E, 0xBA}};
inline constexpr GUID IID_Settings4 = {0xCB56846C, 0x4168, 0x4D53, {0xB0, 0x4F, 0x03, 0xB6, 0xD6, 0x79, 0x6F, 0xF2}};
inline constexpr GUID IID_Settings5 = {0x183E7052, 0x1D03, 0x43A0, {0xAB, 0x99, 0x98, 0xE0, 0x43, 0xB6, 0x6B, 0x39}};
// Queried for the swipe navigation switch, which plain Settings does not have.
inline constexpr GUID IID_Settings6 = {0x11CB3ACD, 0x9BC8, 0x43B8, {0x83, 0xBF, 0xF4, 0x07, 0x53, 0x71, 0x4F, 0x87}};
inline constexpr GUID IID_WebMessageReceivedEventArgs = {0x0F99A40C, 0xE962, 0x4207, {0x9E, 0x92, 0xE3, 0xD5, 0x42, 0xEF, 0xF8, 0x49}};
inline constexpr GUID IID_PermissionRequestedEventArgs = {0x973AE2EF, 0xFF18, 0x4894, {0x8F, 0xB2, 0x3C, 0x75, 0x8F, 0x04, 0x68, 0x10}};
// The IIDs of handler interfaces are for objects the host implements: the engine may ask such an
// object for them through QueryInterface.
inline constexpr GUID IID_EnvironmentCompletedHandler = {0x4E8A3389, 0xC9D8, 0x4BD2, {0xB6, 0xB5, 0x12, 0x4F, 0xEE, 0x6C, 0xC1, 0x4D}};
inline constexpr GUID IID_ControllerCompletedHandler = {0x6C4819F3, 0xC9B7, 0x4260, {0x81, 0x27, 0xC9, 0xF5, 0xBD, 0xE7, 0xF6, 0x8C}};
inline constexpr GUID IID_WebMessageReceivedEventHandler = {0x57213F19, 0x00E6, 0x49FA, {0x8E, 0x07, 0x89, 0x8E, 0xA0, 0x1E, 0xCB, 0xD2}};
inline constexpr GUID IID_PermissionRequestedEventHandler = {0x15E1C6A3, 0xC72A, 0x4DF3, {0x91, 0xD7, 0xD0, 0x97, 0xFB, 0xEC, 0x6B, 0xFD}};
inline constexpr GUID IID_WebResourceRequestedEventHandler = {0xAB00B74C, 0x15F1, 0x4646, {0x80, 0xE8, 0xE7, 0x63, 0x41, 0xD2, 0x5D, 0x71}};
inline constexpr GUID IID_NavigationCompletedEventHandler = {0xD33A35BF, 0x1C49, 0x4F98, {0x93, 0xAB, 0x00, 0x6E, 0x05, 0x33, 0xFE, 0x1C}};
inline constexpr GUID IID_AcceleratorKeyPressedEventHandler = {0xB29C7E28, 0xFA79, 0x41A8, {0x8E, 0x44, 0x65, 0x81, 0x1C, 0x76, 0xDC, 0xB2}};
inline constexpr GUID IID_ProcessFailedEventHandler = {0x79E0AEA4, 0x990B, 0x42D9, {0xAA, 0x1D, 0x0F, 0xCC, 0x2E, 0x5B, 0xC7, 0xF1}};
inline constexpr GUID IID_ProcessFailedEventArgs = {0x8155A9A4, 0x1474, 0x4A86, {0x8C, 0xAE, 0x15, 0x1B, 0x0F, 0xA6, 0xB8, 0xCA}};
inline constexpr GUID IID_ExecuteScriptCompletedHandler = {0x49511172, 0xCC67, 0x4BCA, {0x99, 0x23, 0x13, 0x71, 0x12, 0xF4, 0xC4, 0xCC}};
inline constexpr GUID IID_AddScriptCompletedHandler = {0xB99369F3, 0x9B11, 0x47B5, {0xBC, 0x6F, 0x8E, 0x78, 0x95, 0xFC, 0xEA, 0x17}};

// The int base fixes the size at four bytes, as the engine expects for this argument.
enum MoveFocusReason : int { MOVE_FOCUS_REASON_PROGRAMMATIC = 0, MOVE_FOCUS_REASON_NEXT = 1, MOVE_FOCUS_REASON_PREVIOUS = 2 };
using PermissionKind = int;
using ProcessFailedKind = int;  // COREWEBVIEW2_PROCESS_FAILED_KIND, a 4-byte enum
using PermissionState = int;

// Named ahead because the handler interfaces take pointers to these types, while Environment and
// WebView in turn take pointers to handlers.
struct Environment;
struct Controller;
struct WebView;
struct Settings;
struct WebMessageReceivedEventArgs;
struct PermissionRequestedEventArgs;
struct ProcessFailedEventArgs;

// Handler interfaces: IUnknown, then Invoke at slot 3.
struct EnvironmentCompletedHandler : IUnknown {
  // env is only lent for the call, so an implementer that keeps it needs a reference of its own;
  // with a failing errorCode it may be null.
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, Environment* env) = 0;
};
struct ControllerCompletedHandler : IUnknown {
  // The same terms hold for controller: check errorCode first, and take a reference before keeping
  // the pointer.
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, Controller* controller) = 0;
};
struct WebMessageReceivedEventHandler : IUnknown {
  // sender is the web view whose page sent the message, so an answer can go straight back through
  // its PostWebMessageAsString.
  virtual HRESULT STDMETHODCALLTYPE Invoke(WebView* sender, WebMessageReceivedEventArgs* args) = 0;
};
struct PermissionRequestedEventHandler : IUnknown {
  // The decision travels back through put_State on args, not through the returned HRESULT.
  virtual HRESULT STDMETHODCALLTYPE Invoke(WebView* sender, PermissionRequestedEventArgs* args) = 0;
};
struct ProcessFailedEventHandler : IUnknown {
  // Runs inside a call from the engine. Work that destroys the wrapper has to wait until this has
  // returned, which is why webview::arizaBildir queues kurtar instead of calling it.
  virtual HRESULT STDMETHODCALLTYPE Invoke(WebView* sender, ProcessFailedEventArgs* args) = 0;
};
struct WebResourceRequestedEventHandler : IUnknown {
  // args is typed as bare IUnknown, so reading the request from it would first need its own
  // interface and IID declared here.
  virtual HRESULT STDMETHODCALLTYPE Invoke(WebView* sender, IUnknown* args) = 0;
};
struct NavigationCompletedEventHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(WebView* sender, IUnknown* args) = 0;
};
struct AcceleratorKeyPressedEventHandler : IUnknown {
  // The sender is a Controller, because this event is registered there, at slot 19, and not on the
  // web view.
  virtual HRESULT STDMETHODCALLTYPE Invoke(Controller* sender, IUnknown* args) = 0;
};

struct Environment : IUnknown {
  // Returns before the controller exists: the HRESULT tells only whether creation began, and the
  // result comes to the handler through the parent window's message loop.
  virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(HWND parentWindow, ControllerCompletedHandler* handler) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IUnknown*, int, LPCWSTR, LPCWSTR, IUnknown**) = 0;           // 4
  virtual HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* version) = 0;                                        // 5
  virtual HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(IUnknown*, EventRegistrationToken*) = 0;               // 6
  virtual HRESULT STDMETHODCALLTYPE remove_NewBrowserVersionAvailable(EventRegistrationToken) = 0;                        // 7
};

// Twenty-three methods follow the three inherited ones, which makes 25 the last slot. In a 64-bit
// build a slot takes eight bytes, so get_CoreWebView2 is read at byte 200 of the table.
struct Controller : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_IsVisible(BOOL*) = 0;                                          // 3
  virtual HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL) = 0;                                           // 4
  virtual HRESULT STDMETHODCALLTYPE get_Bounds(RECT*) = 0;                                             // 5
  // The rectangle is passed by value and counts in the parent's client area, so a client rectangle
  // such as 0, 0, 800, 600 fills the window.
  virtual HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) = 0;                                       // 6
  virtual HRESULT STDMETHODCALLTYPE get_ZoomFactor(double*) = 0;                                       // 7
  virtual HRESULT STDMETHODCALLTYPE put_ZoomFactor(double) = 0;                                        // 8
  virtual HRESULT STDMETHODCALLTYPE add_ZoomFactorChanged(IUnknown*, EventRegistrationToken*) = 0;     // 9
  virtual HRESULT STDMETHODCALLTYPE remove_ZoomFactorChanged(EventRegistrationToken) = 0;              // 10
  virtual HRESULT STDMETHODCALLTYPE SetBoundsAndZoomFactor(RECT, double) = 0;                          // 11
  // Moves the keyboard focus into the web content; giving focus to the parent window alone does
  // not do that.
  virtual HRESULT STDMETHODCALLTYPE MoveFocus(MoveFocusReason reason) = 0;                             // 12
  virtual HRESULT STDMETHODCALLTYPE add_MoveFocusRequested(IUnknown*, EventRegistrationToken*) = 0;    // 13
  virtual HRESULT STDMETHODCALLTYPE remove_MoveFocusRequested(EventRegistrationToken) = 0;             // 14
  virtual HRESULT STDMETHODCALLTYPE add_GotFocus(IUnknown*, EventRegistrationToken*) = 0;              // 15
  virtual HRESULT STDMETHODCALLTYPE remove_GotFocus(EventRegistrationToken) = 0;                       // 16
  virtual HRESULT STDMETHODCALLTYPE add_LostFocus(IUnknown*, EventRegistrationToken*) = 0;             // 17
  virtual HRESULT STDMETHODCALLTYPE remove_LostFocus(EventRegistrationToken) = 0;                      // 18
  // The token written here is what the matching remove call needs, so a handler that is to be
  // removed must have its token kept.
  virtual HRESULT STDMETHODCALLTYPE add_AcceleratorKeyPressed(AcceleratorKeyPressedEventHandler*, EventRegistrationToken*) = 0;  // 19
  virtual HRESULT STDMETHODCALLTYPE remove_AcceleratorKeyPressed(EventRegistrationToken) = 0;          // 20
  virtual HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND*) = 0;                                       // 21
  virtual HRESULT STDMETHODCALLTYPE put_ParentWindow(HWND) = 0;                                        // 22
  // The engine does not follow moves of the parent window by itself and has to be told, or popups
  // can open at the old place.
  virtual HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() = 0;                           // 23
  // Shuts the web view down while references to it may still exist, so it is called before they
  // are released.
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;                                                       // 24
  // Hands over a reference that the caller must release, separate from the controller's own.
  virtual HRESULT STDMETHODCALLTYPE get_CoreWebView2(WebView** webview) = 0;                           // 25
};

// Each use fills two slots, add first and remove second, so a line of this macro counts as two
// when slots are numbered: NavigationStarting is 7 and 8. An event the wrapper handles is written
// out instead, with its real handler type.
#define VN_WV2_EVENT_PAIR(name)                                                      \
  virtual HRESULT STDMETHODCALLTYPE add_##name(IUnknown*, EventRegistrationToken*) = 0; \
  virtual HRESULT STDMETHODCALLTYPE remove_##name(EventRegistrationToken) = 0;

// Fifty-eight methods come after the three inherited ones, so the last slot is 60. A pair dropped
// near the top, say SourceChanged, would turn a call to ExecuteScript at 29 into one to slot 27.
struct WebView : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Settings(Settings** settings) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR*) = 0;                // 4
  // A success code means that the navigation was accepted, not that the page has loaded.
  virtual HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) = 0;              // 5
  // The page is handed over as text and has no address to go back to, which is why webview keeps
  // the HTML and passes it again after a recovery.
  virtual HRESULT STDMETHODCALLTYPE NavigateToString(LPCWSTR html) = 0;     // 6
  VN_WV2_EVENT_PAIR(NavigationStarting)                                     // 7, 8
  VN_WV2_EVENT_PAIR(ContentLoading)                                         // 9, 10
  VN_WV2_EVENT_PAIR(SourceChanged)                                          // 11, 12
  VN_WV2_EVENT_PAIR(HistoryChanged)                                         // 13, 14
  virtual HRESULT STDMETHODCALLTYPE add_NavigationCompleted(NavigationCompletedEventHandler*, EventRegistrationToken*) = 0;  // 15
  // Takes the token by value, as each remove method does; the handler pointer itself is not asked
  // for.
  virtual HRESULT STDMETHODCALLTYPE remove_NavigationCompleted(EventRegistrationToken) = 0;                                  // 16
  VN_WV2_EVENT_PAIR(FrameNavigationStarting)                                // 17, 18
  VN_WV2_EVENT_PAIR(FrameNavigationCompleted)                               // 19, 20
  VN_WV2_EVENT_PAIR(ScriptDialogOpening)                                    // 21, 22
  virtual HRESULT STDMETHODCALLTYPE add_PermissionRequested(PermissionRequestedEventHandler*, EventRegistrationToken*) = 0;  // 23
  virtual HRESULT STDMETHODCALLTYPE remove_PermissionRequested(EventRegistrationToken) = 0;                                  // 24
  virtual HRESULT STDMETHODCALLTYPE add_ProcessFailed(ProcessFailedEventHandler*, EventRegistrationToken*) = 0;  // 25
  // Kapat relies on this to detach the handler before the wrapper holding it goes away.
  virtual HRESULT STDMETHODCALLTYPE remove_ProcessFailed(EventRegistrationToken) = 0;                            // 26
  // The script runs in documents created from now on, not in the one showing. It is lost with its
  // web view, so motoruYenidenKur registers the kept scripts again.
  virtual HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(LPCWSTR script, IUnknown* handler) = 0;  // 27
  // The id comes from the completion handler of slot 27; a caller that passes null there, as
  // Chromium::Init does, never learns it.
  virtual HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) = 0;                      // 28
  // Runs once in the current document. The result goes to the handler, and a null handler drops
  // it.
  virtual HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR script, IUnknown* handler) = 0;                        // 29
  virtual HRESULT STDMETHODCALLTYPE CapturePreview(int, IUnknown*, IUnknown*) = 0;                               // 30
  // Loads again whatever is showing, the recovery message included, so sayfayiYukle navigates
  // instead when that message is up.
  virtual HRESULT STDMETHODCALLTYPE Reload() = 0;                                                                // 31
  virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR) = 0;                                           // 32
  // Reaches the page as a message event on window.chrome.webview, carrying a plain string and not
  // JSON.
  virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR message) = 0;                                 // 33
  // Listens for what the page sends with window.chrome.webview.postMessage, the call that the
  // script registered in Embed wraps.
  virtual HRESULT STDMETHODCALLTYPE add_WebMessageReceived(WebMessageReceivedEventHandler*, EventRegistrationToken*) = 0;  // 34
  virtual HRESULT STDMETHODCALLTYPE remove_WebMessageReceived(EventRegistrationToken) = 0;                                 // 35
  virtual HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethod(LPCWSTR, LPCWSTR, IUnknown*) = 0;  // 36
  virtual HRESULT STDMETHODCALLTYPE get_BrowserProcessId(UINT32*) = 0;                            // 37
  virtual HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL*) = 0;                                     // 38
  virtual HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL*) = 0;                                  // 39
  virtual HRESULT STDMETHODCALLTYPE GoBack() = 0;                                                 // 40
  virtual HRESULT STDMETHODCALLTYPE GoForward() = 0;                                              // 41
  virtual HRESULT STDMETHODCALLTYPE GetDevToolsProtocolEventReceiver(LPCWSTR, IUnknown**) = 0;    // 42
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;                                                   // 43
  VN_WV2_EVENT_PAIR(NewWindowRequested)                                     // 44, 45
  VN_WV2_EVENT_PAIR(DocumentTitleChanged)                                   // 46, 47
  virtual HRESULT STDMETHODCALLTYPE get_DocumentTitle(LPWSTR*) = 0;                               // 48
  virtual HRESULT STDMETHODCALLTYPE AddHostObjectToScript(LPCWSTR, void*) = 0;                 // 49
  virtual HRESULT STDMETHODCALLTYPE RemoveHostObjectFromScript(LPCWSTR) = 0;                      // 50
  virtual HRESULT STDMETHODCALLTYPE OpenDevToolsWindow() = 0;                                     // 51
  VN_WV2_EVENT_PAIR(ContainsFullScreenElementChanged)                       // 52, 53
  virtual HRESULT STDMETHODCALLTYPE get_ContainsFullScreenElement(BOOL*) = 0;                     // 54
  // The event is raised only for requests that match a filter added through slot 57.
  virtual HRESULT STDMETHODCALLTYPE add_WebResourceRequested(WebResourceRequestedEventHandler*, EventRegistrationToken*) = 0;  // 55
  virtual HRESULT STDMETHODCALLTYPE remove_WebResourceRequested(EventRegistrationToken) = 0;                                  // 56
  virtual HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR, int) = 0;             // 57
  virtual HRESULT STDMETHODCALLTYPE RemoveWebResourceRequestedFilter(LPCWSTR, int) = 0;          // 58
  VN_WV2_EVENT_PAIR(WindowCloseRequested)                                   // 59, 60
};
#undef VN_WV2_EVENT_PAIR

// Nine properties, each a getter at an odd slot followed by its setter at the next even one, from
// 3 to 20. BOOL is a four-byte integer, so a C++ bool passed to a setter is widened to 0 or 1.
struct Settings : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_IsScriptEnabled(BOOL*) = 0;                  // 3
  virtual HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL) = 0;                   // 4
  virtual HRESULT STDMETHODCALLTYPE get_IsWebMessageEnabled(BOOL*) = 0;              // 5
  virtual HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL) = 0;               // 6
  virtual HRESULT STDMETHODCALLTYPE get_AreDefaultScriptDialogsEnabled(BOOL*) = 0;   // 7
  virtual HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL) = 0;    // 8
  virtual HRESULT STDMETHODCALLTYPE get_IsStatusBarEnabled(BOOL*) = 0;               // 9
  virtual HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL) = 0;                // 10
  virtual HRESULT STDMETHODCALLTYPE get_AreDevToolsEnabled(BOOL*) = 0;               // 11
  virtual HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL) = 0;                // 12
  virtual HRESULT STDMETHODCALLTYPE get_AreDefaultContextMenusEnabled(BOOL*) = 0;    // 13
  virtual HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL) = 0;     // 14
  virtual HRESULT STDMETHODCALLTYPE get_AreHostObjectsAllowed(BOOL*) = 0;            // 15
  virtual HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL) = 0;             // 16
  virtual HRESULT STDMETHODCALLTYPE get_IsZoomControlEnabled(BOOL*) = 0;             // 17
  virtual HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL) = 0;              // 18
  virtual HRESULT STDMETHODCALLTYPE get_IsBuiltInErrorPageEnabled(BOOL*) = 0;        // 19
  virtual HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL) = 0;         // 20
};
// Derives from Settings, so its methods continue the same table: 3 + 18 gives 21 as the first new
// slot.
struct Settings2 : Settings {
  virtual HRESULT STDMETHODCALLTYPE get_UserAgent(LPWSTR*) = 0;   // 21
  virtual HRESULT STDMETHODCALLTYPE put_UserAgent(LPCWSTR) = 0;   // 22
};
// Reach this through QueryInterface and not by casting a Settings pointer: an older runtime's
// table may end before slot 24.
struct Settings3 : Settings2 {
  virtual HRESULT STDMETHODCALLTYPE get_AreBrowserAcceleratorKeysEnabled(BOOL*) = 0;  // 23
  virtual HRESULT STDMETHODCALLTYPE put_AreBrowserAcceleratorKeysEnabled(BOOL) = 0;   // 24
};
// Its four methods also hold places for the structs built on it: without them Settings6 would
// begin at 27 instead of 31.
struct Settings4 : Settings3 {
  virtual HRESULT STDMETHODCALLTYPE get_IsPasswordAutosaveEnabled(BOOL*) = 0;  // 25
  virtual HRESULT STDMETHODCALLTYPE put_IsPasswordAutosaveEnabled(BOOL) = 0;   // 26
  virtual HRESULT STDMETHODCALLTYPE get_IsGeneralAutofillEnabled(BOOL*) = 0;   // 27
  virtual HRESULT STDMETHODCALLTYPE put_IsGeneralAutofillEnabled(BOOL) = 0;    // 28
};
// Adds two slots, which puts the start of Settings6 at 29 + 2 = 31.
struct Settings5 : Settings4 {
  virtual HRESULT STDMETHODCALLTYPE get_IsPinchZoomEnabled(BOOL*) = 0;  // 29
  virtual HRESULT STDMETHODCALLTYPE put_IsPinchZoomEnabled(BOOL) = 0;   // 30
};
// Each struct in this chain contains all slots before it, so a Settings6 pointer could also call
// the earlier setters.
struct Settings6 : Settings5 {
  virtual HRESULT STDMETHODCALLTYPE get_IsSwipeNavigationEnabled(BOOL*) = 0;  // 31
  virtual HRESULT STDMETHODCALLTYPE put_IsSwipeNavigationEnabled(BOOL) = 0;   // 32
};

// Read during Invoke: the wrapper takes the text out at once and keeps no reference to args.
struct WebMessageReceivedEventArgs : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR*) = 0;                  // 3
  virtual HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR*) = 0;        // 4
  // Fails for a message that is not a string, leaving no text. On success the caller owns the
  // buffer and frees it with CoTaskMemFree.
  virtual HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR*) = 0;    // 5
};

struct PermissionRequestedEventArgs : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR*) = 0;                        // 3
  // Writes a plain number, which Chromium uses as the key into its permissions map.
  virtual HRESULT STDMETHODCALLTYPE get_PermissionKind(PermissionKind*) = 0;     // 4
  virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL*) = 0;              // 5
  virtual HRESULT STDMETHODCALLTYPE get_State(PermissionState*) = 0;             // 6
  // Has to be called before Invoke returns, unless a deferral was taken through slot 8.
  virtual HRESULT STDMETHODCALLTYPE put_State(PermissionState) = 0;              // 7
  virtual HRESULT STDMETHODCALLTYPE GetDeferral(IUnknown**) = 0;                 // 8
};

struct ProcessFailedEventArgs : IUnknown {
  // A table may be declared only as far as it is used, because slots after the last one named are
  // never reached; leaving one out in the middle is what breaks it.
  virtual HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(ProcessFailedKind*) = 0;  // 3
};

// The loader library's exports and the runtime's own entry point.
using CreateEnvironmentFn = HRESULT(STDMETHODCALLTYPE*)(PCWSTR browserFolder, PCWSTR userDataFolder,
                                                        IUnknown* options, EnvironmentCompletedHandler* handler);
using GetVersionFn = HRESULT(STDMETHODCALLTYPE*)(PCWSTR browserFolder, LPWSTR* versionInfo);
using CreateInternalFn = HRESULT(STDMETHODCALLTYPE*)(bool checkRunningInstance, int runtimeType,
                                                     PCWSTR userDataFolder, IUnknown* options,
                                                     EnvironmentCompletedHandler* handler);

}  // namespace vn::wv2
