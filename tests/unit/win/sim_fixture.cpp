/*
 * Prepares the simulated system for each test and records what the window procedure receives.
 * Setup clears the recorder, which the whole process shares, before it registers the class, so
 * neither messages nor a handler carry over from the test before.
 */
#include "sim_fixture.hpp"

namespace vn::win::test {

Kayitci& kayitci() {
  static Kayitci k;
  return k;
}

std::vector<std::uint32_t> Kayitci::mesajlar(std::uint32_t yalniz) {
  std::lock_guard lock(m);
  std::vector<std::uint32_t> out;
  for (const auto& k : kayitlar) {
    // Zero means no filter, so WM_NULL, which is 0, cannot be picked out alone.
    if (!yalniz || k.msg == yalniz) out.push_back(k.msg);
  }
  return out;
}

void Kayitci::temizle() {
  std::lock_guard lock(m);
  kayitlar.clear();
}

Lresult kaydedenProc(Hwnd h, std::uint32_t msg, Wparam w, Lparam l) {
  auto& k = kayitci();
  std::function<std::optional<Lresult>(Hwnd, std::uint32_t, Wparam, Lparam)> isleyici;
  {
    std::lock_guard lock(k.m);
    k.kayitlar.push_back({h, msg, w, l});
    // Copied so that it runs with the lock released: a handler that sends a message re-enters this
    // procedure, and locking the same mutex again would deadlock.
    isleyici = k.isleyici;
  }
  if (isleyici) {
    if (auto r = isleyici(h, msg, w, l)) return *r;
  }
  return DefWindowProcW(h, msg, w, l);
}

void SimTest::SetUp() {
  sim::sifirla();
  kayitci().temizle();
  kayitci().isleyici = nullptr;
  WindowClass wc;
  wc.lpfnWndProc = &kaydedenProc;
  wc.hInstance = GetModuleHandleExW(0, nullptr);
  wc.lpszClassName = u"webview";
  ASSERT_NE(RegisterClassExW(wc), 0);
}

Hwnd SimTest::pencereAc(int x, int y, int w, int h, std::uint32_t stil) {
  Hwnd p = CreateWindowExW(0, u"webview", u"Deneme", stil, x, y, w, h, nullptr, nullptr,
                           GetModuleHandleExW(0, nullptr), nullptr);
  EXPECT_NE(p, nullptr);
  // Drops the messages of the creation itself, so tests see only what follows.
  kayitci().temizle();
  return p;
}

}  // namespace vn::win::test
