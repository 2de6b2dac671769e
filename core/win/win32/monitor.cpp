// Monitors, icons and the title bar with the real user32 and dwmapi.
#include "core/win/win32/convert.hpp"
#include "core/win/win32/resolve.hpp"

#include <dwmapi.h>

namespace vn::win {
using namespace donustur;

namespace {
// Each call converts handles and structures to the Win32 types, runs the procedure found on first
// use and converts the answer back. Without the procedure the caller gets null, false or
// hr::NotImpl.
constexpr const wchar_t* kUser = L"user32.dll";
// One lookup serves both the question and the call.
cozum::Islev<decltype(&::DwmSetWindowAttribute)> dwm(L"dwmapi.dll", "DwmSetWindowAttribute");
}

Hmonitor MonitorFromWindow(Hwnd hwnd, std::uint32_t flags) {
  VN_ISLEV(f, kUser, MonitorFromWindow);
  auto p = f();
  return p ? m(p(h(hwnd), flags)) : nullptr;
}

Hmonitor MonitorFromRect(const Rect* r, std::uint32_t flags) {
  VN_ISLEV(f, kUser, MonitorFromRect);
  auto p = f();
  if (!p || !r) return nullptr;
  RECT x = rect(*r);
  return m(p(&x, flags));
}

bool GetMonitorInfoW(Hmonitor mon, monitor* info) {
  VN_ISLEV(f, kUser, GetMonitorInfoW);
  auto p = f();
  // The caller must set Size beforehand; any other value is refused before user32 is asked.
  if (!p || !info || info->Size != sizeof(monitor)) return false;
  MONITORINFO mi;
  kopyala(mi, *info);
  if (!p(m(mon), &mi)) return false;
  // Reached on success only, so a failed call leaves the caller's structure as it was.
  kopyala(*info, mi);
  return true;
}

Hicon LoadImageW(Hinstance instance, const char16_t* name, std::uint32_t type, int cx, int cy,
                 std::uint32_t flags) {
  VN_ISLEV(f, kUser, LoadImageW);
  auto p = f();
  // LoadImageW returns a general handle; it is cast to Hicon whatever `type` asks for.
  return p ? reinterpret_cast<Hicon>(p(i(instance), w(name), type, cx, cy, flags)) : nullptr;
}

bool DwmSetWindowAttributeAvailable() { return dwm() != nullptr; }

Hresult DwmSetWindowAttribute(Hwnd hwnd, std::uint32_t attribute, const void* value, std::uint32_t size) {
  auto p = dwm();
  return p ? p(h(hwnd), attribute, value, size) : hr::NotImpl;
}

}  // namespace vn::win
