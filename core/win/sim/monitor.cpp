// Simulated monitors: which one a rectangle or window is on, and its record.
#include "core/win/sim/state.hpp"

#include <algorithm>

namespace vn::win {
using namespace sim::ic;

namespace {

// Common area in pixels. A rectangle from 0 to 100 and a monitor starting at 60 share a width of
// 40; with a common height of 50 that is 2000. Merely touching edges give 0. The wide type keeps
// the product from overflowing.
long long kesisim(const Rect& r, const monitor& m) {
  long long w = std::min<long long>(r.Right, m.MR) - std::max<long long>(r.Left, m.ML);
  long long h = std::min<long long>(r.Bottom, m.MB) - std::max<long long>(r.Top, m.MT);
  return (w > 0 && h > 0) ? w * h : 0;
}

// Takes no lock itself: the callers hold d.m while it reads the list.
Hmonitor monitorBul(Sistem& d, Rect r, std::uint32_t flags) {
  if (d.monitorler.empty()) return nullptr;
  // An empty rectangle counts as its top-left point.
  if (r.Right <= r.Left) r.Right = r.Left + 1;
  if (r.Bottom <= r.Top) r.Bottom = r.Top + 1;
  long long enIyi = 0;
  std::size_t sira = 0;
  for (std::size_t i = 0; i < d.monitorler.size(); ++i) {
    long long k = kesisim(r, d.monitorler[i]);
    // Strictly greater, so on equal areas the earlier monitor in the list wins.
    if (k > enIyi) {
      enIyi = k;
      sira = i;
    }
  }
  if (enIyi > 0) return monitorTutamagi(d, sira);
  if (flags == monitorflag::DefaultToNearest) return monitorTutamagi(d, enYakinMonitor(d, r));
  if (flags == monitorflag::DefaultToPrimary) {
    for (std::size_t i = 0; i < d.monitorler.size(); ++i) {
      if (d.monitorler[i].Flags & monitorflag::Primary) return monitorTutamagi(d, i);
    }
    // No monitor is marked primary: the first one stands in.
    return monitorTutamagi(d, 0);
  }
  return nullptr;
}

}  // namespace

Hmonitor MonitorFromWindow(Hwnd hwnd, std::uint32_t flags) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  Pencere* p = bul(d, hwnd);
  if (!p) return nullptr;
  // A minimised window is judged by its normal rectangle, not by its current one.
  return monitorBul(d, (p->stil & ws::Minimize) ? p->normal : p->dikdortgen, flags);
}

Hmonitor MonitorFromRect(const Rect* rect, std::uint32_t flags) {
  if (!rect) return nullptr;
  auto& d = durum();
  std::lock_guard lock(d.m);
  return monitorBul(d, *rect, flags);
}

bool GetMonitorInfoW(Hmonitor mon, monitor* info) {
  // The caller must fill in Size before the call, as Windows demands.
  if (!info || info->Size != sizeof(monitor)) return false;
  auto& d = durum();
  std::lock_guard lock(d.m);
  if (d.monitorBasarisiz) return false;
  const monitor* m = sim::ic::monitorBul(d, mon);
  if (!m) return false;
  *info = *m;
  // The copy overwrote Size with the stored record's value, so it is set again.
  info->Size = sizeof(monitor);
  return true;
}

}  // namespace vn::win
