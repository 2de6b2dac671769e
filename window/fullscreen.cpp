/*
 * Switches a window between its framed form and borderless full screen, saving style and placement
 * on the way in and restoring both on the way out. The saved values exist once per process, so
 * entering and leaving must alternate on the same window.
 */
#include "window/fullscreen.hpp"

#include <cstdint>

namespace vn {

std::atomic<bool> tamEkranda{false};

namespace {

// Saved on entering, used on leaving; touched on the window's thread only.
std::intptr_t eskiStil = 0;
win::yerlesim eskiYerlesim;

constexpr std::intptr_t cerceveBitleri = 0x00CF0000;  // caption, system menu, frame, boxes

bool gir(win::Hwnd hwnd) {
  eskiStil = win::GetWindowLongPtrW(hwnd, win::gwl::Style);
  eskiYerlesim = win::yerlesim{};
  win::GetWindowPlacement(hwnd, &eskiYerlesim);
  win::monitor m;
  const win::Hmonitor mon = win::MonitorFromWindow(hwnd, win::monitorflag::DefaultToNearest);
  // Nothing on the window has changed yet, so a failure leaves it as it was.
  if (!win::GetMonitorInfoW(mon, &m)) return false;
  win::SetWindowLongPtrW(hwnd, win::gwl::Style, eskiStil & ~cerceveBitleri);
  win::SetWindowPos(hwnd, win::HwndTop, m.ML, m.MT, m.MR - m.ML, m.MB - m.MT, 0x224);
  tamEkranda = true;
  return true;
}

// The result is the new state, not success: false means no longer full screen.
bool birak(win::Hwnd hwnd) {
  win::SetWindowLongPtrW(hwnd, win::gwl::Style, eskiStil);
  win::SetWindowPlacement(hwnd, &eskiYerlesim);
  win::SetWindowPos(hwnd, win::HwndTop, 0, 0, 0, 0, 0x227);
  tamEkranda = false;
  return false;
}

}  // namespace

bool tamEkranDegistir(win::Hwnd hwnd) { return tamEkranda ? birak(hwnd) : gir(hwnd); }

}  // namespace vn
