#include "webhost/host.hpp"

namespace vn {

win::Lresult wndproc(win::Hwnd hwnd, std::uint32_t msg, win::Wparam wParam, win::Lparam lParam) {
  webview* w = getWindowContext(hwnd);
  if (w == nullptr) return win::DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case win::wm::Destroy:
      w->gitti = true;
      w->yanitsizGecikme.durdur();
      w->denemeGecikmesi.durdur();
      w->engine->Kapat();
      // A window whose engine never started is closed by the host itself while its
      // caller may be showing a message box: its quit request would end that box.
      if (w->hazir) win::PostQuitMessage(0);
      return 0;
    case win::wm::Move:
    case win::wm::Moving:
      w->engine->NotifyParentWindowPositionChanged();
      return 0;
    case win::wm::Size:
      w->engine->Resize();
      return 0;
    case win::wm::Activate:
      if (wParam != 0 && w->autofocus) w->engine->Focus();
      return 0;
    case win::wm::Close:
      if (w->kapanisTut && w->kapanisTut()) return 0;
      win::DestroyWindow(hwnd);
      return 0;
    case win::wm::GetMinMaxInfo: {
      auto* mmi = reinterpret_cast<win::MinMaxInfo*>(lParam);
      if (mmi == nullptr) return 0;
      if (w->maxsz.X > 0 && w->maxsz.Y > 0) {
        mmi->ptMaxSize = w->maxsz;
        mmi->ptMaxTrackSize = w->maxsz;
      }
      if (w->minsz.X > 0 && w->minsz.Y > 0) mmi->ptMinTrackSize = w->minsz;
      return 0;
    }
    case win::wm::NcLButtonDown:
      win::SetFocus(hwnd);
      return win::DefWindowProcW(hwnd, msg, wParam, lParam);
    default:
      return win::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace vn
