// Simulated message queues: one per thread, blocking, safe to post to from any thread.
#include "core/win/sim/state.hpp"

#include <atomic>
#include <chrono>

namespace vn::win {
using namespace sim::ic;

namespace {

std::uint32_t zaman() {
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool aralikta(std::uint32_t m, std::uint32_t en, std::uint32_t ust) {
  return (en == 0 && ust == 0) || (m >= en && m <= ust);
}

Lresult cagir(Hwnd h, std::uint32_t msg, Wparam w, Lparam l) {
  Wndproc proc = nullptr;
  {
    auto& d = durum();
    std::lock_guard lock(d.m);
    Pencere* p = bul(d, h);
    if (!p) return 0;
    proc = p->proc;
  }
  return proc ? proc(h, msg, w, l) : DefWindowProcW(h, msg, w, l);
}

// Runs the messages other threads sent to this one; the lock is held on entry and exit.
void gonderilenleriIsle(Sistem& d, Kuyruk& k, std::unique_lock<std::mutex>& lock) {
  while (!k.gonderilenler.empty()) {
    auto g = k.gonderilenler.front();
    k.gonderilenler.pop_front();
    lock.unlock();
    Lresult sonuc = cagir(g->msg.hwnd, g->msg.message, g->msg.wParam, g->msg.lParam);
    lock.lock();
    g->sonuc = sonuc;
    g->bitti = true;
    d.degisti.notify_all();
  }
}

}  // namespace

std::uint32_t GetCurrentThreadId() {
  static std::atomic<std::uint32_t> sayac{0};
  thread_local std::uint32_t no = (sayac.fetch_add(1) + 1) * 4;
  return no;
}

int GetMessageW(Msg* msg, Hwnd hwnd, std::uint32_t filterMin, std::uint32_t filterMax) {
  if (!msg) return -1;
  auto& d = durum();
  const std::uint32_t tid = GetCurrentThreadId();
  const Hwnd yalnizThread = reinterpret_cast<Hwnd>(static_cast<std::intptr_t>(-1));
  std::unique_lock lock(d.m);
  if (hwnd && hwnd != yalnizThread && !bul(d, hwnd)) return -1;
  Kuyruk& k = kuyruk(d, tid);
  for (;;) {
    gonderilenleriIsle(d, k, lock);
    for (auto it = k.postalar.begin(); it != k.postalar.end(); ++it) {
      bool pencereUyar = !hwnd || (hwnd == yalnizThread ? it->hwnd == nullptr : it->hwnd == hwnd);
      if (!pencereUyar || !aralikta(it->message, filterMin, filterMax)) continue;
      *msg = *it;
      k.postalar.erase(it);
      return msg->message == wm::Quit ? 0 : 1;
    }
    // The quit request comes after everything already posted.
    if (k.cikis && aralikta(wm::Quit, filterMin, filterMax)) {
      k.cikis = false;
      *msg = Msg{nullptr, wm::Quit, static_cast<Wparam>(k.cikisKodu), 0, zaman(), {}};
      return 0;
    }
    d.degisti.wait(lock);
  }
}

bool TranslateMessage(const Msg*) { return false; }  // no keyboard here

Lresult DispatchMessageW(const Msg* msg) {
  if (!msg || !msg->hwnd) return 0;  // a thread message has no window to go to
  {
    auto& d = durum();
    std::lock_guard lock(d.m);
    Pencere* p = bul(d, msg->hwnd);
    if (!p || p->thread != GetCurrentThreadId()) return 0;
  }
  return cagir(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

bool IsDialogMessageW(Hwnd, Msg*) { return false; }  // there are no dialogs here

void PostQuitMessage(int exitCode) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  Kuyruk& k = kuyruk(d, GetCurrentThreadId());
  k.cikis = true;
  k.cikisKodu = exitCode;
  d.degisti.notify_all();
}

bool PostMessageW(Hwnd hwnd, std::uint32_t msg, Wparam wParam, Lparam lParam) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  std::uint32_t hedef = GetCurrentThreadId();  // a null window: the calling thread
  if (hwnd) {
    Pencere* p = bul(d, hwnd);
    if (!p) return false;
    hedef = p->thread;
  }
  kuyruk(d, hedef).postalar.push_back(Msg{hwnd, msg, wParam, lParam, zaman(), {}});
  d.degisti.notify_all();
  return true;
}

bool PostThreadMessageW(std::uint32_t threadId, std::uint32_t msg, Wparam wParam, Lparam lParam) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  auto it = d.kuyruklar.find(threadId);
  if (it == d.kuyruklar.end()) return false;  // that thread has no queue (yet)
  it->second.postalar.push_back(Msg{nullptr, msg, wParam, lParam, zaman(), {}});
  d.degisti.notify_all();
  return true;
}

Lresult SendMessageW(Hwnd hwnd, std::uint32_t msg, Wparam wParam, Lparam lParam) {
  auto& d = durum();
  std::uint32_t sahip = 0;
  {
    std::lock_guard lock(d.m);
    Pencere* p = bul(d, hwnd);
    if (!p) return 0;
    sahip = p->thread;
  }
  if (sahip == GetCurrentThreadId()) return cagir(hwnd, msg, wParam, lParam);
  // Another thread's window: its owner runs the procedure inside its GetMessageW.
  auto g = std::make_shared<Gonderilen>();
  g->msg = Msg{hwnd, msg, wParam, lParam, zaman(), {}};
  std::unique_lock lock(d.m);
  kuyruk(d, sahip).gonderilenler.push_back(g);
  d.degisti.notify_all();
  // A window destroyed meanwhile answers 0, as on Windows, instead of leaving us waiting.
  d.degisti.wait(lock, [&] { return g->bitti || !bul(d, hwnd); });
  return g->bitti ? g->sonuc : 0;
}

}  // namespace vn::win

namespace vn::win::sim::ic {

// Used by the message box's modal loop.
void modalDongu(bool& cikisGeldi) {
  auto& d = durum();
  const std::uint32_t tid = GetCurrentThreadId();
  std::unique_lock lock(d.m);
  Kuyruk& k = kuyruk(d, tid);
  for (int tur = 0; tur < 100000; ++tur) {
    gonderilenleriIsle(d, k, lock);
    if (k.postalar.empty()) {
      // As in GetMessageW, the quit request comes after everything posted before it.
      cikisGeldi = k.cikis;
      return;
    }
    Msg m = k.postalar.front();
    k.postalar.pop_front();
    if (m.message == wm::Quit) {
      // The box ends and puts the request back for the loop around it.
      k.cikis = true;
      k.cikisKodu = static_cast<int>(m.wParam);
      cikisGeldi = true;
      return;
    }
    lock.unlock();
    DispatchMessageW(&m);  // thread messages are lost here, as in any modal loop
    lock.lock();
  }
}

}  // namespace vn::win::sim::ic
