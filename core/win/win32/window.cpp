// Windows, their class, style, size and placement, with the real user32.
#include "core/win/win32/convert.hpp"
#include "core/win/win32/resolve.hpp"

namespace vn::win {
using namespace donustur;

namespace {
// Passes window calls to user32, converting handles, texts and structures on the way in and the
// results on the way out. Each procedure is looked up on the first call of its wrapper. Without it
// the wrapper returns 0, null, false or an empty text, often the same value Windows uses for
// failure. Output structures are written only after the call has succeeded. A class has to be
// registered before a window of it is created, and its window procedure may already run inside
// CreateWindowExW.
constexpr const wchar_t* kUser = L"user32.dll";
}

std::uint16_t RegisterClassExW(const WindowClass& wc) {
  VN_ISLEV(f, kUser, RegisterClassExW);
  auto p = f();
  if (!p) return 0;
  WNDCLASSEXW c{};
  // Windows uses the size to recognise the structure and refuses the registration if it is wrong.
  c.cbSize = sizeof c;
  c.style = wc.style;
  // One calling convention on x64: our procedure type is WNDPROC's.
  c.lpfnWndProc = reinterpret_cast<WNDPROC>(reinterpret_cast<void (*)()>(wc.lpfnWndProc));
  c.cbClsExtra = wc.cbClsExtra;
  c.cbWndExtra = wc.cbWndExtra;
  c.hInstance = i(wc.hInstance);
  c.hIcon = reinterpret_cast<HICON>(wc.hIcon);
  c.hCursor = reinterpret_cast<HCURSOR>(wc.hCursor);
  c.hbrBackground = reinterpret_cast<HBRUSH>(wc.hbrBackground);
  c.lpszMenuName = w(wc.lpszMenuName);
  c.lpszClassName = w(wc.lpszClassName);
  c.hIconSm = reinterpret_cast<HICON>(wc.hIconSm);
  // The class atom; 0 means that the registration failed.
  return p(&c);
}

Hwnd CreateWindowExW(std::uint32_t exStyle, const char16_t* className, const char16_t* windowName,
                     std::uint32_t style, int x, int y, int width, int height, Hwnd parent, Hmenu menu,
                     Hinstance instance, void* param) {
  VN_ISLEV(f, kUser, CreateWindowExW);
  auto p = f();
  if (!p) return nullptr;
  // `param` reaches the window procedure as lpCreateParams in WM_NCCREATE and WM_CREATE, before
  // this call returns.
  return h(p(exStyle, w(className), w(windowName), style, x, y, width, height, h(parent),
             reinterpret_cast<HMENU>(menu), i(instance), param));
}

bool ShowWindow(Hwnd hwnd, int cmdShow) {
  VN_ISLEV(f, kUser, ShowWindow);
  auto p = f();
  // Windows reports whether the window was visible before, so false is no sign of failure here.
  return p && p(h(hwnd), cmdShow);
}

bool UpdateWindow(Hwnd hwnd) {
  VN_ISLEV(f, kUser, UpdateWindow);
  auto p = f();
  return p && p(h(hwnd));
}

Hwnd SetFocus(Hwnd hwnd) {
  VN_ISLEV(f, kUser, SetFocus);
  auto p = f();
  // The window that had the focus before; null can also mean that none had it.
  return p ? h(p(h(hwnd))) : nullptr;
}

Hwnd GetFocus() {
  VN_ISLEV(f, kUser, GetFocus);
  auto p = f();
  return p ? h(p()) : nullptr;
}

bool DestroyWindow(Hwnd hwnd) {
  VN_ISLEV(f, kUser, DestroyWindow);
  auto p = f();
  // Windows lets only the thread that created a window destroy it; from another thread this gives
  // false.
  return p && p(h(hwnd));
}

Lresult DefWindowProcW(Hwnd hwnd, std::uint32_t msg, Wparam wParam, Lparam lParam) {
  VN_ISLEV(f, kUser, DefWindowProcW);
  auto p = f();
  return p ? p(h(hwnd), msg, wParam, lParam) : 0;
}

bool SetWindowTextW(Hwnd hwnd, const char16_t* text) {
  VN_ISLEV(f, kUser, SetWindowTextW);
  auto p = f();
  return p && p(h(hwnd), w(text));
}

std::u16string GetWindowTextW(Hwnd hwnd) {
  VN_ISLEV(uzunluk, kUser, GetWindowTextLengthW);
  VN_ISLEV(f, kUser, GetWindowTextW);
  auto pu = uzunluk();
  auto p = f();
  if (!pu || !p) return {};
  // The reported length can be larger than the real text, so it only sizes the buffer; the count
  // from the second call decides the final length.
  int n = pu(h(hwnd));
  if (n <= 0) return {};
  // One unit more for the NUL: a length of 5 needs a buffer of 6, of which at most 5 are kept.
  std::u16string s(static_cast<std::size_t>(n) + 1, u'\0');
  int alinan = p(h(hwnd), reinterpret_cast<wchar_t*>(s.data()), n + 1);
  s.resize(static_cast<std::size_t>(alinan > 0 ? alinan : 0));
  return s;
}

bool IsWindow(Hwnd hwnd) {
  VN_ISLEV(f, kUser, IsWindow);
  auto p = f();
  // The answer can be out of date at once for a window of another thread, and Windows may reuse a
  // handle after its window is gone.
  return p && p(h(hwnd));
}

bool IsWindowVisible(Hwnd hwnd) {
  VN_ISLEV(f, kUser, IsWindowVisible);
  auto p = f();
  // Windows also checks the parents' visible style, but a window fully covered by others still
  // counts as visible.
  return p && p(h(hwnd));
}

bool IsZoomed(Hwnd hwnd) {
  VN_ISLEV(f, kUser, IsZoomed);
  auto p = f();
  return p && p(h(hwnd));
}

bool IsIconic(Hwnd hwnd) {
  VN_ISLEV(f, kUser, IsIconic);
  auto p = f();
  return p && p(h(hwnd));
}

Hwnd FindWindowW(const char16_t* className, const char16_t* windowName) {
  VN_ISLEV(f, kUser, FindWindowW);
  auto p = f();
  return p ? h(p(w(className), w(windowName))) : nullptr;
}

Hwnd GetAncestor(Hwnd hwnd, std::uint32_t flags) {
  VN_ISLEV(f, kUser, GetAncestor);
  auto p = f();
  return p ? h(p(h(hwnd), flags)) : nullptr;
}

std::intptr_t GetWindowLongPtrW(Hwnd hwnd, int index) {
  VN_ISLEV(f, kUser, GetWindowLongPtrW);
  auto p = f();
  // 0 is also what an unset slot holds, so it does not prove a failure.
  return p ? p(h(hwnd), index) : 0;
}

std::intptr_t SetWindowLongPtrW(Hwnd hwnd, int index, std::intptr_t value) {
  VN_ISLEV(f, kUser, SetWindowLongPtrW);
  auto p = f();
  // Returns the previous value, so the first successful store into an empty slot gives 0 as well.
  return p ? p(h(hwnd), index, value) : 0;
}

bool SetWindowPos(Hwnd hwnd, Hwnd insertAfter, int x, int y, int cx, int cy, std::uint32_t flags) {
  VN_ISLEV(f, kUser, SetWindowPos);
  auto p = f();
  return p && p(h(hwnd), h(insertAfter), x, y, cx, cy, flags);
}

bool AdjustWindowRect(Rect* rect, std::uint32_t style, bool menu) {
  VN_ISLEV(f, kUser, AdjustWindowRect);
  auto p = f();
  if (!p || !rect) return false;
  // The parameter `rect` hides the conversion function of the same name, hence the full
  // qualification.
  RECT r = donustur::rect(*rect);
  // Takes the wanted client area and gives the outer window rectangle; on failure the caller's
  // rectangle keeps its values.
  if (!p(&r, style, menu)) return false;
  *rect = donustur::rect(r);
  return true;
}

int GetSystemMetrics(int index) {
  VN_ISLEV(f, kUser, GetSystemMetrics);
  auto p = f();
  return p ? p(index) : 0;
}

bool GetClientRect(Hwnd hwnd, Rect* rect) {
  VN_ISLEV(f, kUser, GetClientRect);
  auto p = f();
  RECT r{};
  // The null checks come first, so user32 is not called when there is nowhere to put the answer.
  if (!p || !rect || !p(h(hwnd), &r)) return false;
  *rect = donustur::rect(r);
  return true;
}

bool GetWindowRect(Hwnd hwnd, Rect* rect) {
  VN_ISLEV(f, kUser, GetWindowRect);
  auto p = f();
  RECT r{};
  // These are screen coordinates, unlike GetClientRect, whose left and top are 0.
  if (!p || !rect || !p(h(hwnd), &r)) return false;
  *rect = donustur::rect(r);
  return true;
}

bool GetWindowPlacement(Hwnd hwnd, yerlesim* placement) {
  VN_ISLEV(f, kUser, GetWindowPlacement);
  auto p = f();
  // Windows versions differ in whether they check the length; we always do.
  if (!p || !placement || placement->Length != sizeof(yerlesim)) return false;
  WINDOWPLACEMENT wp;
  kopyala(wp, *placement);
  if (!p(h(hwnd), &wp)) return false;
  // Copied back only now, so a failed call does not disturb the caller's placement.
  kopyala(*placement, wp);
  return true;
}

bool SetWindowPlacement(Hwnd hwnd, const yerlesim* placement) {
  VN_ISLEV(f, kUser, SetWindowPlacement);
  auto p = f();
  // The same length rule as in GetWindowPlacement: a structure the caller built by hand must have
  // Length set.
  if (!p || !placement || placement->Length != sizeof(yerlesim)) return false;
  WINDOWPLACEMENT wp;
  kopyala(wp, *placement);
  return p(h(hwnd), &wp);
}

}  // namespace vn::win
