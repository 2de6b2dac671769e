#include "webhost/host.hpp"

namespace vn {

void webview::SetSize(std::int32_t width, std::int32_t height, Hint hint) {
  constexpr std::intptr_t sizing = win::ws::ThickFrame | win::ws::MaximizeBox;
  std::intptr_t style = win::GetWindowLongPtrW(hwnd, win::gwl::Style);
  style = hint == HintFixed ? (style & ~sizing) : (style | sizing);
  win::SetWindowLongPtrW(hwnd, win::gwl::Style, style);

  if (hint == HintMax) {
    maxsz = win::Point{width, height};
    return;
  }
  if (hint == HintMin) {
    minsz = win::Point{width, height};
    return;
  }
  win::Rect r{0, 0, width, height};
  // The frame the window now has: growing by WS_OVERLAPPEDWINDOW's sizing frame would leave
  // a fixed window's client area larger than asked.
  win::AdjustWindowRect(&r, static_cast<std::uint32_t>(style), false);
  win::SetWindowPos(hwnd, nullptr, 0, 0, r.Right - r.Left, r.Bottom - r.Top,
                    win::swp::NoMove | win::swp::NoZOrder | win::swp::NoActivate |
                        win::swp::FrameChanged);
  engine->Resize();
}

}  // namespace vn
