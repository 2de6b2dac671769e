/*
 * Conversions between the portable window types and the SDK's, where the argument's type picks the
 * direction. Handles and string pointers are cast, messages and rectangles are rebuilt member by
 * member, and other records can go through kopyala as raw bytes. The assertions stop the build
 * when the two sides differ in size.
 */
#pragma once
// Our portable types to the SDK's and back. The records have the SDK's layouts
// (checked here), so they are copied, never reinterpreted in place.
#include "core/win/winapi.hpp"

#include <cstddef>
#include <cstring>
#include <type_traits>

#include <windows.h>

namespace vn::win::donustur {

static_assert(sizeof(wchar_t) == sizeof(char16_t));
static_assert(sizeof(yerlesim) == sizeof(WINDOWPLACEMENT));
static_assert(sizeof(monitor) == sizeof(MONITORINFO));
static_assert(sizeof(Rect) == sizeof(RECT));
static_assert(sizeof(MinMaxInfo) == sizeof(MINMAXINFO));
static_assert(sizeof(CreateStruct) == sizeof(CREATESTRUCTW));
// Equal sizes alone would miss two same-sized members that swapped places, so two offsets are
// pinned as well.
static_assert(offsetof(CreateStruct, lpszName) == offsetof(CREATESTRUCTW, lpszName));
static_assert(offsetof(CreateStruct, dwExStyle) == offsetof(CREATESTRUCTW, dwExStyle));
// msg() assigns both parameters without a cast; a narrower side would cut off pointers carried in
// them.
static_assert(sizeof(Wparam) == sizeof(WPARAM) && sizeof(Lparam) == sizeof(LPARAM));

inline HWND h(Hwnd x) { return reinterpret_cast<HWND>(x); }
inline Hwnd h(HWND x) { return reinterpret_cast<Hwnd>(x); }
inline HMONITOR m(Hmonitor x) { return reinterpret_cast<HMONITOR>(x); }
inline Hmonitor m(HMONITOR x) { return reinterpret_cast<Hmonitor>(x); }
inline HINSTANCE i(Hinstance x) { return reinterpret_cast<HINSTANCE>(x); }
inline Hinstance i(HINSTANCE x) { return reinterpret_cast<Hinstance>(x); }
// Only the pointer type changes: the text is not copied, so the caller's buffer must outlive the
// result.
inline const wchar_t* w(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }
inline const char16_t* u(const wchar_t* s) { return reinterpret_cast<const char16_t*>(s); }

inline MSG msg(const Msg& x) {
  MSG o{};
  o.hwnd = h(x.hwnd);
  o.message = x.message;
  o.wParam = x.wParam;
  o.lParam = x.lParam;
  o.time = x.time;
  o.pt.x = x.pt.X;
  o.pt.y = x.pt.Y;
  return o;
}

inline Msg msg(const MSG& x) {
  Msg o;
  o.hwnd = h(x.hwnd);
  o.message = x.message;
  o.wParam = x.wParam;
  o.lParam = x.lParam;
  o.time = x.time;
  o.pt.X = x.pt.x;
  o.pt.Y = x.pt.y;
  return o;
}

// Braces reject narrowing, so a wider coordinate type fails to compile instead of being truncated.
inline RECT rect(const Rect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }
inline Rect rect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

template <typename A, typename B>
void kopyala(A& hedef, const B& kaynak) {
  // Checks size, not member order.
  static_assert(sizeof(A) == sizeof(B));
  static_assert(std::is_trivially_copyable_v<A> && std::is_trivially_copyable_v<B>);
  std::memcpy(static_cast<void*>(&hedef), static_cast<const void*>(&kaynak), sizeof(A));
}

}  // namespace vn::win::donustur
