// Simulated windows: classes, creation, show state, placement, style and size.
#include "core/win/sim/state.hpp"

#include <algorithm>

namespace vn::win {
using namespace sim::ic;

namespace {

// Plays the window part of Win32 on Pencere records: a call changes the record under the global
// lock, releases the lock, then informs the window's procedure through SendMessageW. ShowWindow,
// konumla and SetWindowPlacement make their changes through degistir, which compares the client
// area before and after so that bildir can send WM_MOVE and WM_SIZE for what differs. Maximising
// and limited sizing first ask the procedure for its limits through sinirlar. A procedure may
// change or destroy the window during a message, so the handle is looked up again after each one.
std::uint32_t buThread() { return GetCurrentThreadId(); }

// Folds only A to Z. Registration and lookup must both use it, since the class map is keyed by the
// folded name.
std::u16string kucukHarf(std::u16string_view s) {
  std::u16string out(s);
  for (auto& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return out;
}

// What a window's procedure hears about through WM_MOVE and WM_SIZE.
struct Goruntu {
  Rect istemci;  // client area in screen coordinates
  int durum = 0;  // 0 restored, 1 minimised, 2 maximised
};

Goruntu goruntu(const Pencere& p) {
  Goruntu g;
  g.durum = (p.stil & ws::Minimize) ? 1 : (p.stil & ws::Maximize) ? 2 : 0;
  if (g.durum == 1) {
    // A minimised window has an empty client area at its corner, so it reports a size of 0 x 0.
    g.istemci = Rect{p.dikdortgen.Left, p.dikdortgen.Top, p.dikdortgen.Left, p.dikdortgen.Top};
    return g;
  }
  // Uses the style the frame was last drawn with, so a style change moves the client area only
  // after SWP_FRAMECHANGED. An 800 x 600 window with a sizing frame and caption has a client area
  // of 784 x 561.
  Rect c = cerceve(p.cerceveStili, false);
  g.istemci.Left = p.dikdortgen.Left + c.Left;
  g.istemci.Top = p.dikdortgen.Top + c.Top;
  // A window smaller than its frame gets an empty client area, not a negative one.
  g.istemci.Right = std::max(g.istemci.Left, p.dikdortgen.Right - c.Right);
  g.istemci.Bottom = std::max(g.istemci.Top, p.dikdortgen.Bottom - c.Bottom);
  return g;
}

// Must be called without the lock, as both messages run the procedure. The move is sent before the
// size.
void bildir(Hwnd h, const Goruntu& once, const Goruntu& sonra) {
  if (once.istemci.Left != sonra.istemci.Left || once.istemci.Top != sonra.istemci.Top) {
    SendMessageW(h, wm::Move, 0, paket(sonra.istemci.Left, sonra.istemci.Top));
  }
  int ow = once.istemci.Right - once.istemci.Left, oh = once.istemci.Bottom - once.istemci.Top;
  int sw = sonra.istemci.Right - sonra.istemci.Left, sh = sonra.istemci.Bottom - sonra.istemci.Top;
  // A change of state alone is enough for WM_SIZE, even if width and height stay the same.
  if (ow != sw || oh != sh || once.durum != sonra.durum) {
    Wparam tur = sonra.durum == 1 ? sizetype::Minimized : sonra.durum == 2 ? sizetype::Maximized : sizetype::Restored;
    SendMessageW(h, wm::Size, tur, paket(sw, sh));
  }
}

// Applies a change under the lock, then sends what changed to the procedure.
template <typename F>
bool degistir(Hwnd h, F&& f) {
  auto& d = durum();
  Goruntu once, sonra;
  {
    std::lock_guard lock(d.m);
    Pencere* p = bul(d, h);
    if (!p) return false;
    once = goruntu(*p);
    // Runs under the lock, so f may touch the record but must not call layer functions that lock
    // or send messages.
    f(*p, d);
    sonra = goruntu(*p);
  }
  bildir(h, once, sonra);
  return true;
}

// Minimised windows are parked far off screen, as Windows does; the restored rectangle is kept
// separately in normal.
Rect kucukDikdortgen() { return Rect{-32000, -32000, -32000 + 160, -32000 + 28}; }

// The maximised rectangle on the window's monitor, from the window's own limits.
Rect buyukDikdortgen(Hwnd h) {
  // Asked before the lock is taken, because sinirlar sends a message to the procedure.
  MinMaxInfo mm = sinirlar(h);
  auto& d = durum();
  std::lock_guard lock(d.m);
  Pencere* p = bul(d, h);
  if (!p || d.monitorler.empty()) return {};
  // A minimised window's own rectangle lies at -32000 and would pick the wrong monitor, so the
  // restored one decides.
  Rect ref = (p->stil & (ws::Minimize | ws::Maximize)) ? p->normal : p->dikdortgen;
  const monitor& m = d.monitorler[enYakinMonitor(d, ref)];
  // The maximised size is cut to the largest tracking size, then raised to the smallest, so the
  // minimum wins when they conflict.
  int w = std::max(std::min(mm.ptMaxSize.X, mm.ptMaxTrackSize.X), mm.ptMinTrackSize.X);
  int hh = std::max(std::min(mm.ptMaxSize.Y, mm.ptMaxTrackSize.Y), mm.ptMinTrackSize.Y);
  Rect r;
  // The position is relative to the work area. With a sizing frame on a 1920 x 1080 screen with a
  // 40 px taskbar the result runs from -8, -8 to 1928, 1048, which puts the frame outside the work
  // area.
  r.Left = m.WL + mm.ptMaxPosition.X;
  r.Top = m.WT + mm.ptMaxPosition.Y;
  r.Right = r.Left + w;
  r.Bottom = r.Top + hh;
  return r;
}

// Only windows without a parent and without the Child style can become the active one.
bool ustDuzey(Hwnd h) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  Pencere* p = bul(d, h);
  return p && !p->ebeveyn && !(p->stil & ws::Child);
}

void etkinligiBirak(Hwnd h) {
  auto& d = durum();
  {
    std::lock_guard lock(d.m);
    if (d.etkin != h) return;
    // Cleared before the message goes out, so a procedure that asks for the active window no
    // longer sees this one.
    d.etkin = nullptr;
  }
  SendMessageW(h, wm::Activate, wa::Inactive, 0);
}

}  // namespace

namespace sim::ic {

MinMaxInfo sinirlar(Hwnd h) {
  MinMaxInfo mm{};
  auto& d = durum();
  {
    std::lock_guard lock(d.m);
    Pencere* p = bul(d, h);
    // For a dead window or an empty monitor list the limits stay zero and the procedure is not
    // asked.
    if (!p || d.monitorler.empty()) return mm;
    int kenar = cerceve(p->stil, false).Left;
    Rect ref = (p->stil & (ws::Minimize | ws::Maximize)) ? p->normal : p->dikdortgen;
    const monitor& m = d.monitorler[enYakinMonitor(d, ref)];
    Rect v = sanalEkran(d);
    mm.ptMaxSize = {(m.WR - m.WL) + 2 * kenar, (m.WB - m.WT) + 2 * kenar};
    mm.ptMaxPosition = {-kenar, -kenar};
    mm.ptMinTrackSize = {136, 39};
    mm.ptMaxTrackSize = {(v.Right - v.Left) + 2 * kenar, (v.Bottom - v.Top) + 2 * kenar};
  }
  // The procedure edits mm in place; the local is good for this because the send returns only
  // after the message is handled.
  SendMessageW(h, wm::GetMinMaxInfo, 0, reinterpret_cast<Lparam>(&mm));
  return mm;
}

bool konumla(Hwnd h, std::optional<Point> konum, std::optional<Point> boyut, bool cerceveDegisti,
             bool sinirla) {
  auto& d = durum();
  if (boyut && sinirla) {
    bool uygula = false;
    {
      std::lock_guard lock(d.m);
      Pencere* p = bul(d, h);
      if (!p) return false;
      // Windows holds resizable and overlapped windows to their limits.
      uygula = (p->stil & ws::ThickFrame) || !(p->stil & (ws::Popup | ws::Child));
    }
    if (uygula) {
      MinMaxInfo mm = sinirlar(h);
      // The upper bound is raised to the lower one because std::clamp requires low <= high. If a
      // procedure sets a maximum of 100 with a minimum of 136, the width becomes 136.
      boyut->X = std::clamp(boyut->X, mm.ptMinTrackSize.X, std::max(mm.ptMinTrackSize.X, mm.ptMaxTrackSize.X));
      boyut->Y = std::clamp(boyut->Y, mm.ptMinTrackSize.Y, std::max(mm.ptMinTrackSize.Y, mm.ptMaxTrackSize.Y));
    }
  }
  return degistir(h, [&](Pencere& p, Sistem&) {
    // Done ahead of the minimised check, so a frame change is counted and applied to a minimised
    // window too.
    if (cerceveDegisti) {
      p.cerceveStili = p.stil;
      ++p.cerceveDegisti;
    }
    // Position and size are ignored while minimised; otherwise the parked rectangle would be lost.
    if (p.stil & ws::Minimize) return;
    Rect r = p.dikdortgen;
    if (konum) {
      int w = r.Right - r.Left, hh = r.Bottom - r.Top;
      r = Rect{konum->X, konum->Y, konum->X + w, konum->Y + hh};
    }
    if (boyut) {
      r.Right = r.Left + std::max(0, boyut->X);
      r.Bottom = r.Top + std::max(0, boyut->Y);
    }
    p.dikdortgen = r;
    // A maximised window moves without touching normal, so restoring it still leads back to the
    // earlier place.
    if (!(p.stil & ws::Maximize)) p.normal = r;
  });
}

void etkinYap(Hwnd h) {
  auto& d = durum();
  Hwnd eski = nullptr;
  {
    std::lock_guard lock(d.m);
    if (!bul(d, h) || d.etkin == h) return;
    eski = d.etkin;
    // The new active window is stored before either message, so both procedures already see the
    // final state. Repeating the call for the active window sends nothing.
    d.etkin = h;
  }
  if (eski && IsWindow(eski)) SendMessageW(eski, wm::Activate, wa::Inactive, reinterpret_cast<Lparam>(h));
  SendMessageW(h, wm::Activate, wa::Active, reinterpret_cast<Lparam>(eski));
}

}  // namespace sim::ic

std::uint16_t RegisterClassExW(const WindowClass& wc) {
  if (!wc.lpszClassName || !wc.lpfnWndProc) return 0;
  auto& d = durum();
  std::lock_guard lock(d.m);
  std::u16string ad = kucukHarf(wc.lpszClassName);
  if (d.siniflar.count(ad)) return 0;  // the first registration stays in force
  Sinif s;
  s.wc = wc;
  s.ad = wc.lpszClassName;
  // These pointers belong to the caller and may not outlive the call; the name is kept as a copy
  // in ad.
  s.wc.lpszClassName = nullptr;
  s.wc.lpszMenuName = nullptr;
  d.siniflar[ad] = s;
  // Classes are only added between resets, so each gets its own number; the first is 0xC001.
  return static_cast<std::uint16_t>(0xC000 + d.siniflar.size());
}

Hwnd CreateWindowExW(std::uint32_t exStyle, const char16_t* className, const char16_t* windowName,
                     std::uint32_t style, int x, int y, int width, int height, Hwnd parent, Hmenu menu,
                     Hinstance instance, void* param) {
  if (!className) return nullptr;
  auto& d = durum();
  Hwnd h = nullptr;
  CreateStruct cs;
  {
    std::lock_guard lock(d.m);
    auto it = d.siniflar.find(kucukHarf(className));
    if (it == d.siniflar.end()) return nullptr;
    // A parent that is given must be a live window, or the creation fails before a record exists.
    if (parent && !bul(d, parent)) return nullptr;
    Pencere p;
    p.sinif = it->second.ad;
    // Copied from the class, so replacing the procedure later through gwl::WndProc affects this
    // window alone.
    p.proc = it->second.wc.lpfnWndProc;
    p.baslik = windowName ? windowName : u"";
    // The show bits are held back until the ShowWindow call at the end, which sets them together
    // with the messages that belong to them.
    p.stil = style & ~(ws::Visible | ws::Maximize | ws::Minimize);
    p.cerceveStili = p.stil;
    p.genisStil = exStyle;
    monitor m = birincil(d);
    // A default x replaces y as well, and a default width replaces the height. On the default
    // monitor this gives place 26, 26 and size 1440 x 780.
    if (x == CwUseDefault) {
      x = m.WL + 26;
      y = m.WT + 26;
    }
    if (width == CwUseDefault) {
      width = (m.WR - m.WL) * 3 / 4;
      height = (m.WB - m.WT) * 3 / 4;
    }
    p.dikdortgen = Rect{x, y, x + std::max(0, width), y + std::max(0, height)};
    cs = CreateStruct{param, instance, menu, parent, std::max(0, height), std::max(0, width), y, x,
                      static_cast<std::int32_t>(style), windowName, className, exStyle};
    p.normal = p.dikdortgen;
    p.thread = GetCurrentThreadId();
    p.ebeveyn = parent;
    p.instance = instance;
    p.sira = ++d.pencereSirasi;
    h = tutamak(d.sonrakiPencere);
    d.sonrakiPencere += 0x10;
    d.pencereler[deger(h)] = std::move(p);
    // Makes sure the creating thread has a message queue from now on.
    kuyruk(d, GetCurrentThreadId());
  }
  // A refusal here only marks the record dead; the procedure gets no destroy messages.
  if (SendMessageW(h, wm::NcCreate, 0, reinterpret_cast<Lparam>(&cs)) == 0) {
    std::lock_guard lock(d.m);
    if (Pencere* p = bul(d, h)) p->canli = false;
    return nullptr;
  }
  // A refusal at this stage goes through DestroyWindow, so the procedure can release in WM_DESTROY
  // and WM_NCDESTROY what it set up earlier.
  if (SendMessageW(h, wm::Create, 0, reinterpret_cast<Lparam>(&cs)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  Goruntu g;
  {
    std::lock_guard lock(d.m);
    Pencere* p = bul(d, h);
    // The procedure may have destroyed the window while handling WM_CREATE.
    if (!p) return nullptr;
    g = goruntu(*p);
  }
  // Sent whatever the size, so that the procedure learns its first client area; degistir reports
  // only differences.
  SendMessageW(h, wm::Size, sizetype::Restored,
               paket(g.istemci.Right - g.istemci.Left, g.istemci.Bottom - g.istemci.Top));
  SendMessageW(h, wm::Move, 0, paket(g.istemci.Left, g.istemci.Top));
  if (style & ws::Visible) ShowWindow(h, (style & ws::Maximize) ? sw::Maximize : sw::Show);
  return h;
}

bool ShowWindow(Hwnd h, int cmd) {
  auto& d = durum();
  std::uint32_t stil = 0;
  bool buyukIdi = false;
  {
    std::lock_guard lock(d.m);
    Pencere* p = bul(d, h);
    if (!p) return false;
    stil = p->stil;
    buyukIdi = p->buyukIdi;
  }
  // This is the return value: whether the window was visible before the call, not whether the call
  // succeeded.
  const bool onceGorunur = (stil & ws::Visible) != 0;
  bool etkinlestir = false;
  switch (cmd) {
    case sw::Hide:
      degistir(h, [](Pencere& p, Sistem&) { p.stil &= ~ws::Visible; });
      etkinligiBirak(h);
      break;
    case sw::ShowMinimized:
    case sw::Minimize:
    case sw::ShowMinNoActive:
      degistir(h, [](Pencere& p, Sistem&) {
        // Remembered only when the window was not minimised yet. A second minimise would find
        // Maximize already cleared and forget that the window has to come back maximised.
        if (!(p.stil & ws::Minimize)) p.buyukIdi = (p.stil & ws::Maximize) != 0;
        p.stil = (p.stil | ws::Minimize | ws::Visible) & ~ws::Maximize;
        p.dikdortgen = kucukDikdortgen();
      });
      // Of the three minimising commands only this one gives up activation.
      if (cmd == sw::Minimize) etkinligiBirak(h);
      break;
    case sw::Maximize: {
      // The limits are asked for with the window in its normal place, as Windows does.
      Rect r = buyukDikdortgen(h);
      degistir(h, [&](Pencere& p, Sistem&) {
        p.stil = (p.stil | ws::Maximize | ws::Visible) & ~ws::Minimize;
        p.dikdortgen = r;
      });
      etkinlestir = true;
      break;
    }
    case sw::Show:
    case sw::ShowNa:
      degistir(h, [](Pencere& p, Sistem&) { p.stil |= ws::Visible; });
      etkinlestir = cmd == sw::Show;
      break;
    default:  // ShowNormal, ShowNoActivate, Restore, ShowDefault
      // Tests the values copied on entry. The nested call sends the messages and activates, so
      // this one returns straight away.
      if ((stil & ws::Minimize) && buyukIdi && cmd == sw::Restore) {
        ShowWindow(h, sw::Maximize);  // a window minimised from maximised comes back maximised
        return onceGorunur;
      }
      degistir(h, [](Pencere& p, Sistem&) {
        p.stil = (p.stil | ws::Visible) & ~(ws::Minimize | ws::Maximize);
        p.buyukIdi = false;
        // Goes back to the rectangle that minimising and maximising left untouched.
        p.dikdortgen = p.normal;
      });
      etkinlestir = cmd != sw::ShowNoActivate;
      break;
  }
  // WM_SHOWWINDOW is sent only when visibility really changes, and after the move and size
  // messages.
  if (onceGorunur != ((cmd != sw::Hide))) {
    SendMessageW(h, wm::ShowWindow, cmd != sw::Hide, 0);
  }
  if (etkinlestir && ustDuzey(h)) etkinYap(h);
  return onceGorunur;
}

bool UpdateWindow(Hwnd h) {
  auto& d = durum();
  {
    std::lock_guard lock(d.m);
    Pencere* p = bul(d, h);
    if (!p) return false;
    ++p->guncellendi;
  }
  return true;
}

Hwnd SetFocus(Hwnd h) {
  auto& d = durum();
  const std::uint32_t tid = buThread();
  Hwnd eski = nullptr;
  {
    std::lock_guard lock(d.m);
    if (h) {
      Pencere* p = bul(d, h);
      // A window of another thread is refused and the current focus stays as it is.
      if (!p || p->thread != tid) return nullptr;  // only windows of the calling thread
    }
    Kuyruk& k = kuyruk(d, tid);
    eski = k.odak;
    k.odak = h;
  }
  // Focusing the same window again sends nothing. A null h only takes the focus away, with
  // WM_KILLFOCUS to the old window.
  if (eski != h) {
    if (eski && IsWindow(eski)) SendMessageW(eski, wm::KillFocus, reinterpret_cast<Wparam>(h), 0);
    if (h) SendMessageW(h, wm::SetFocus, reinterpret_cast<Wparam>(eski), 0);
  }
  return eski;
}

Hwnd GetFocus() {
  auto& d = durum();
  std::lock_guard lock(d.m);
  auto it = d.kuyruklar.find(buThread());
  if (it == d.kuyruklar.end()) return nullptr;
  Hwnd h = it->second.odak;
  // The queue may still hold the handle of a dead window, so it is checked before it is returned.
  return bul(d, h) ? h : nullptr;
}

bool DestroyWindow(Hwnd h) {
  auto& d = durum();
  {
    std::lock_guard lock(d.m);
    Pencere* p = bul(d, h);
    if (!p || p->thread != buThread()) return false;  // only the owning thread may
    if (d.etkin == h) d.etkin = nullptr;
  }
  // The parent hears WM_DESTROY while its children are still alive, and WM_NCDESTROY after they
  // have been dealt with.
  SendMessageW(h, wm::Destroy, 0, 0);
  std::vector<Hwnd> cocuklar;
  {
    std::lock_guard lock(d.m);
    for (auto& [v, p] : d.pencereler) {
      // Handles are collected first, because destroying a child sends messages and takes the lock,
      // which must not be held at that point.
      if (p.canli && p.ebeveyn == h) cocuklar.push_back(tutamak(v));
    }
  }
  for (Hwnd c : cocuklar) DestroyWindow(c);
  SendMessageW(h, wm::NcDestroy, 0, 0);
  std::lock_guard lock(d.m);
  Pencere* p = bul(d, h);
  // A procedure may have destroyed the window again during these messages; the inner call then did
  // the rest.
  if (!p) return true;
  // The record stays in the map, so bilgi can still report on it.
  p->canli = false;
  for (auto& [t, k] : d.kuyruklar) {
    if (k.odak == h) k.odak = nullptr;
  }
  d.degisti.notify_all();  // senders waiting on this window give up
  return true;
}

Lresult DefWindowProcW(Hwnd h, std::uint32_t msg, Wparam wParam, Lparam lParam) {
  auto& d = durum();
  switch (msg) {
    case wm::NcCreate:
      // A non-zero answer lets the creation go on.
      return 1;
    case wm::Close:
      DestroyWindow(h);
      return 0;
    case wm::SetText: {
      std::lock_guard lock(d.m);
      Pencere* p = bul(d, h);
      if (!p) return 0;
      const auto* metin = reinterpret_cast<const char16_t*>(lParam);
      p->baslik = metin ? metin : u"";
      return 1;
    }
    case wm::GetText: {
      std::lock_guard lock(d.m);
      Pencere* p = bul(d, h);
      auto* tampon = reinterpret_cast<char16_t*>(lParam);
      if (!p || !tampon || wParam == 0) return 0;
      // One place is kept for the terminator: a buffer of 5 takes four characters of a longer
      // title and the answer is 4.
      std::size_t n = std::min<std::size_t>(p->baslik.size(), wParam - 1);
      std::copy_n(p->baslik.begin(), n, tampon);
      tampon[n] = 0;
      return static_cast<Lresult>(n);
    }
    case wm::SetIcon: {
      std::lock_guard lock(d.m);
      Pencere* p = bul(d, h);
      if (!p) return 0;
      // Whatever is not icon::Big goes to the small slot. The previous icon is returned to the
      // sender and not freed here.
      Hicon& yuva = wParam == icon::Big ? p->simgeBuyuk : p->simgeKucuk;
      Hicon eski = yuva;
      yuva = reinterpret_cast<Hicon>(lParam);
      return reinterpret_cast<Lresult>(eski);
    }
    case wm::GetIcon: {
      std::lock_guard lock(d.m);
      Pencere* p = bul(d, h);
      if (!p) return 0;
      return reinterpret_cast<Lresult>(wParam == icon::Big ? p->simgeBuyuk : p->simgeKucuk);
    }
    case wm::Activate:
      // The low word holds the activation state. A minimised window does not get the focus. No
      // lock is held here, as SetFocus sends messages.
      if ((wParam & 0xFFFF) != wa::Inactive && !IsIconic(h)) SetFocus(h);
      return 0;
    case wm::SysCommand:
      // The system uses the low four bits for itself, so they are masked off: 0xF032, a double
      // click on the caption, counts as 0xF030.
      switch (wParam & 0xFFF0) {
        case 0xF060: SendMessageW(h, wm::Close, 0, 0); break;   // SC_CLOSE
        case 0xF030: ShowWindow(h, sw::Maximize); break;        // SC_MAXIMIZE
        case 0xF020: ShowWindow(h, sw::Minimize); break;        // SC_MINIMIZE
        case 0xF120: ShowWindow(h, sw::Restore); break;         // SC_RESTORE
        default: break;
      }
      return 0;
    default:
      return 0;
  }
}

bool SetWindowTextW(Hwnd h, const char16_t* text) {
  if (!IsWindow(h)) return false;
  // Goes through the procedure, which can change or refuse the text, whereas GetWindowTextW reads
  // the stored title without a message.
  return SendMessageW(h, wm::SetText, 0, reinterpret_cast<Lparam>(text)) != 0;
}

std::u16string GetWindowTextW(Hwnd h) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  Pencere* p = bul(d, h);
  return p ? p->baslik : std::u16string();
}

bool IsWindow(Hwnd h) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  return bul(d, h) != nullptr;
}

bool IsWindowVisible(Hwnd h) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  // Walks up to the window without a parent; one hidden or destroyed ancestor makes the answer
  // false.
  for (Pencere* p = bul(d, h); p; p = p->ebeveyn ? bul(d, p->ebeveyn) : nullptr) {
    if (!(p->stil & ws::Visible)) return false;
    if (!p->ebeveyn) return true;
  }
  return false;
}

bool IsZoomed(Hwnd h) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  Pencere* p = bul(d, h);
  return p && (p->stil & ws::Maximize);
}

bool IsIconic(Hwnd h) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  Pencere* p = bul(d, h);
  return p && (p->stil & ws::Minimize);
}

Hwnd FindWindowW(const char16_t* className, const char16_t* windowName) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  Hwnd bulunan = nullptr;
  std::uint64_t sira = 0;
  for (const auto& [v, p] : d.pencereler) {
    // Only windows without a parent are searched. A null class or title matches everything, and
    // the oldest match wins.
    if (!p.canli || p.ebeveyn) continue;
    if (className && kucukHarf(className) != kucukHarf(p.sinif)) continue;
    if (windowName && p.baslik != windowName) continue;
    if (!bulunan || p.sira < sira) {
      bulunan = tutamak(v);
      sira = p.sira;
    }
  }
  return bulunan;
}

Hwnd GetAncestor(Hwnd h, std::uint32_t flags) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  Pencere* p = bul(d, h);
  if (!p) return nullptr;
  if (flags == ga::Parent) return p->ebeveyn;
  Hwnd kok = h;
  while (p && p->ebeveyn) {
    kok = p->ebeveyn;
    p = bul(d, kok);
  }
  return kok;
}

std::intptr_t GetWindowLongPtrW(Hwnd h, int index) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  Pencere* p = bul(d, h);
  if (!p) return 0;
  switch (index) {
    // The cast to a signed 32-bit value extends the sign as in Win32: a style with the top bit set
    // reads as a negative number.
    case gwl::Style: return static_cast<std::int32_t>(p->stil);
    case gwl::ExStyle: return static_cast<std::int32_t>(p->genisStil);
    case gwl::WndProc: return reinterpret_cast<std::intptr_t>(p->proc);
    case gwl::HInstance: return reinterpret_cast<std::intptr_t>(p->instance);
    case gwl::HwndParent: return reinterpret_cast<std::intptr_t>(p->ebeveyn);
    case gwl::Id: return p->no;
    case gwl::UserData: return p->kullaniciVerisi;
    default: return 0;
  }
}

// Returns the previous value, so 0 can mean a previous zero as well as a failure. No message is
// sent.
std::intptr_t SetWindowLongPtrW(Hwnd h, int index, std::intptr_t value) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  Pencere* p = bul(d, h);
  if (!p) return 0;
  std::intptr_t eski = 0;
  switch (index) {
    case gwl::Style:
      eski = static_cast<std::int32_t>(p->stil);
      p->stil = static_cast<std::uint32_t>(value);  // the frame follows on SWP_FRAMECHANGED
      break;
    case gwl::ExStyle:
      eski = static_cast<std::int32_t>(p->genisStil);
      p->genisStil = static_cast<std::uint32_t>(value);
      break;
    case gwl::WndProc:
      eski = reinterpret_cast<std::intptr_t>(p->proc);
      // A null procedure is ignored, since messages need one to go to.
      if (value) p->proc = reinterpret_cast<Wndproc>(value);
      break;
    case gwl::Id:
      eski = p->no;
      p->no = value;
      break;
    case gwl::UserData:
      eski = p->kullaniciVerisi;
      p->kullaniciVerisi = value;
      break;
    default:
      return 0;
  }
  return eski;
}

bool SetWindowPos(Hwnd h, Hwnd, int x, int y, int cx, int cy, std::uint32_t flags) {
  if (!IsWindow(h)) return false;
  // An empty optional tells konumla to keep that part, so NoMove and NoSize need no current
  // values.
  std::optional<Point> konum, boyut;
  if (!(flags & swp::NoMove)) konum = Point{x, y};
  if (!(flags & swp::NoSize)) boyut = Point{cx, cy};
  konumla(h, konum, boyut, (flags & swp::FrameChanged) != 0, true);
  if (flags & swp::ShowWindow) {
    degistir(h, [](Pencere& p, Sistem&) { p.stil |= ws::Visible; });
  }
  if (flags & swp::HideWindow) {
    degistir(h, [](Pencere& p, Sistem&) { p.stil &= ~ws::Visible; });
    etkinligiBirak(h);
  }
  // Visibility is asked after the show and hide steps above, so a window shown by this same call
  // is activated as well.
  if (!(flags & (swp::NoActivate | swp::HideWindow)) && IsWindowVisible(h) && ustDuzey(h)) etkinYap(h);
  return true;
}

bool AdjustWindowRect(Rect* r, std::uint32_t style, bool menu) {
  if (!r) return false;
  // Grows a client rectangle to a window rectangle. An 800 x 600 area with only a caption style
  // has a 3 px frame and a 26 px top, giving 806 x 629.
  Rect c = cerceve(style, menu);
  r->Left -= c.Left;
  r->Top -= c.Top;
  r->Right += c.Right;
  r->Bottom += c.Bottom;
  return true;
}

int GetSystemMetrics(int index) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  monitor m = birincil(d);
  Rect v = sanalEkran(d);
  switch (index) {
    case sm::CxScreen: return m.MR - m.ML;
    case sm::CyScreen: return m.MB - m.MT;
    case sm::CyCaption: return 23;
    case sm::CxFixedFrame:
    case sm::CyFixedFrame: return 3;
    case sm::CxIcon:
    case sm::CyIcon: return 32;
    case sm::CyMenu: return 19;
    // Together with CxPaddedBorder this makes 8, the sizing frame that cerceve uses; the values
    // must stay in step.
    case sm::CxFrame:
    case sm::CyFrame: return 4;
    case sm::CxPaddedBorder: return 4;
    case sm::CxMinTrack: return 136;
    case sm::CyMinTrack: return 39;
    case sm::CxSmIcon:
    case sm::CySmIcon: return 16;
    // The work area plus the 8 px frame on both sides, which agrees with the maximum size in
    // sinirlar for a sizing frame.
    case sm::CxMaximized: return (m.WR - m.WL) + 16;
    case sm::CyMaximized: return (m.WB - m.WT) + 16;
    case sm::XVirtualScreen: return v.Left;
    case sm::YVirtualScreen: return v.Top;
    case sm::CxVirtualScreen: return v.Right - v.Left;
    case sm::CyVirtualScreen: return v.Bottom - v.Top;
    case sm::CMonitors: return static_cast<int>(d.monitorler.size());
    default: return 0;
  }
}

bool GetClientRect(Hwnd h, Rect* r) {
  if (!r) return false;
  auto& d = durum();
  std::lock_guard lock(d.m);
  Pencere* p = bul(d, h);
  if (!p) return false;
  Goruntu g = goruntu(*p);
  *r = Rect{0, 0, g.istemci.Right - g.istemci.Left, g.istemci.Bottom - g.istemci.Top};
  return true;
}

bool GetWindowRect(Hwnd h, Rect* r) {
  if (!r) return false;
  auto& d = durum();
  std::lock_guard lock(d.m);
  Pencere* p = bul(d, h);
  if (!p) return false;
  *r = p->dikdortgen;
  return true;
}

bool GetWindowPlacement(Hwnd h, yerlesim* y) {
  // The caller must fill in Length beforehand, or the call is refused.
  if (!y || y->Length != sizeof(yerlesim)) return false;
  auto& d = durum();
  std::lock_guard lock(d.m);
  Pencere* p = bul(d, h);
  if (!p) return false;
  y->Flags = ((p->stil & ws::Minimize) && p->buyukIdi) ? 2u : 0u;  // WPF_RESTORETOMAXIMIZED
  y->ShowCmd = (p->stil & ws::Minimize) ? 2u : (p->stil & ws::Maximize) ? 3u : 1u;
  y->MinX = y->MinY = y->MaxX = y->MaxY = -1;
  // The restored rectangle is reported even while the window is minimised or maximised, so a saved
  // placement can be set again later.
  y->L = p->normal.Left;
  y->T = p->normal.Top;
  y->R = p->normal.Right;
  y->B = p->normal.Bottom;
  return true;
}

bool SetWindowPlacement(Hwnd h, const yerlesim* y) {
  if (!y || y->Length != sizeof(yerlesim)) return false;
  Rect normal{y->L, y->T, y->R, y->B};
  // The new restored rectangle first, so that a maximised state lands on its monitor.
  if (!degistir(h, [&](Pencere& p, Sistem&) {
        p.normal = normal;
        if (!(p.stil & (ws::Minimize | ws::Maximize))) p.dikdortgen = normal;
      })) {
    return false;
  }
  switch (y->ShowCmd) {
    case sw::Hide: ShowWindow(h, sw::Hide); break;
    case sw::ShowMinimized:
    case sw::Minimize:
    case sw::ShowMinNoActive: ShowWindow(h, static_cast<int>(y->ShowCmd)); break;
    case sw::ShowMaximized: {
      // Puts the window back in its new normal place first, so ShowWindow asks for the limits and
      // picks the monitor from there.
      degistir(h, [&](Pencere& p, Sistem&) {
        p.stil &= ~(ws::Minimize | ws::Maximize);
        p.dikdortgen = normal;
      });
      ShowWindow(h, sw::Maximize);
      break;
    }
    default:
      // Other commands all end in the normal state.
      ShowWindow(h, sw::ShowNormal);
      break;
  }
  return true;
}

}  // namespace vn::win

namespace vn::win::sim {

void kullaniciBoyutlandir(Hwnd h, int genislik, int yukseklik) {
  auto& d = durum();
  {
    std::lock_guard lock(d.m);
    Pencere* p = bul(d, h);
    // A user can drag only a sizing frame, and not while the window is minimised or maximised.
    if (!p || !(p->stil & ws::ThickFrame) || (p->stil & (ws::Minimize | ws::Maximize))) return;
  }
  MinMaxInfo mm = sinirlar(h);
  genislik = std::clamp(genislik, mm.ptMinTrackSize.X, std::max(mm.ptMinTrackSize.X, mm.ptMaxTrackSize.X));
  yukseklik = std::clamp(yukseklik, mm.ptMinTrackSize.Y, std::max(mm.ptMinTrackSize.Y, mm.ptMaxTrackSize.Y));
  // The size is already limited, so konumla is told not to limit it; that would ask the procedure
  // a second time.
  konumla(h, std::nullopt, Point{genislik, yukseklik}, false, false);
}

void kullaniciTasi(Hwnd h, int x, int y) {
  Rect r;
  if (!GetWindowRect(h, &r)) return;
  Rect yeni{x, y, x + (r.Right - r.Left), y + (r.Bottom - r.Top)};
  SendMessageW(h, wm::Moving, 0, reinterpret_cast<Lparam>(&yeni));
  // The procedure may have changed yeni during WM_MOVING. Only its corner is used, so the drag
  // cannot resize the window.
  konumla(h, Point{yeni.Left, yeni.Top}, std::nullopt, false, false);
}

void etkinlestir(Hwnd h) { etkinYap(h); }

}  // namespace vn::win::sim
