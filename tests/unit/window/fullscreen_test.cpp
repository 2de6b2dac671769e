/*
 * Drives the full-screen toggle on a simulated window and compares the window's state before,
 * during and after. One call enters and the next leaves; the return value and a global flag both
 * tell the new state. Style, rectangle and show state must come back as they were, so the toggle
 * has to remember them on the way in. A monitor query that fails must leave the window and the
 * flag as they were.
 */
#include <gtest/gtest.h>

#include "sim_window.hpp"
#include "window/fullscreen.hpp"

namespace {

using vn::win::sim::bilgi;

TEST(TamEkranDegistir, CoversTheMonitorAndComesBackFromNormal) {
  vn::test::SimPencere t;
  vn::win::ShowWindow(t.hwnd, vn::win::sw::ShowNormal);
  const auto once = bilgi(t.hwnd);

  EXPECT_TRUE(vn::tamEkranDegistir(t.hwnd));
  EXPECT_TRUE(vn::tamEkranda);
  auto ic = bilgi(t.hwnd);
  EXPECT_EQ(ic.stil & 0x00CF0000u, 0u);
  EXPECT_EQ(ic.cerceveStili & 0x00CF0000u, 0u);  // frame redrawn without caption and border
  EXPECT_EQ(ic.dikdortgen.Left, 0);
  EXPECT_EQ(ic.dikdortgen.Right, 1920);
  EXPECT_EQ(ic.dikdortgen.Bottom, 1080);  // taskbar included, not the work area

  EXPECT_FALSE(vn::tamEkranDegistir(t.hwnd));
  EXPECT_FALSE(vn::tamEkranda);
  const auto sonra = bilgi(t.hwnd);
  EXPECT_EQ(sonra.stil, once.stil);
  EXPECT_EQ(sonra.dikdortgen.Left, once.dikdortgen.Left);
  EXPECT_EQ(sonra.dikdortgen.Bottom, once.dikdortgen.Bottom);
  EXPECT_EQ(sonra.durum, vn::win::sim::Durum::Normal);
}

TEST(TamEkranDegistir, ReturnsMaximisedWithItsRestoredRectangle) {
  vn::test::SimPencere t;
  vn::win::ShowWindow(t.hwnd, vn::win::sw::ShowNormal);
  // Taken before maximising, so the later restore can be measured against the rectangle the window
  // had at first.
  const auto normal = bilgi(t.hwnd).normal;
  vn::win::ShowWindow(t.hwnd, vn::win::sw::Maximize);
  ASSERT_TRUE(vn::tamEkranDegistir(t.hwnd));
  ASSERT_FALSE(vn::tamEkranDegistir(t.hwnd));
  const auto b = bilgi(t.hwnd);
  EXPECT_EQ(b.durum, vn::win::sim::Durum::Buyuk);
  vn::win::ShowWindow(t.hwnd, vn::win::sw::Restore);
  const auto r = bilgi(t.hwnd).dikdortgen;
  EXPECT_EQ(r.Left, normal.Left);
  EXPECT_EQ(r.Top, normal.Top);
  EXPECT_EQ(r.Right, normal.Right);
  EXPECT_EQ(r.Bottom, normal.Bottom);
}

TEST(TamEkranDegistir, UsesTheWindowsOwnMonitor) {
  vn::test::SimPencere t;
  vn::win::sim::monitorlerAyarla({vn::win::sim::monitorKaydi(0, 0, 1920, 1080, 40, true),
                                  vn::win::sim::monitorKaydi(1920, 0, 1280, 1024)});
  // The window has to stand on the second monitor before the toggle, which then covers it from
  // 1920 to 1920 + 1280 = 3200.
  vn::win::SetWindowPos(t.hwnd, nullptr, 2100, 100, 800, 600, vn::win::swp::NoZOrder);
  vn::win::ShowWindow(t.hwnd, vn::win::sw::ShowNormal);
  ASSERT_TRUE(vn::tamEkranDegistir(t.hwnd));
  const auto r = bilgi(t.hwnd).dikdortgen;
  EXPECT_EQ(r.Left, 1920);
  EXPECT_EQ(r.Right, 3200);
  EXPECT_EQ(r.Bottom, 1024);
  // vn::tamEkranda outlives t, so the window leaves full screen before the test ends.
  vn::tamEkranDegistir(t.hwnd);
}

TEST(TamEkranDegistir, AFailedMonitorQueryChangesNothing) {
  vn::test::SimPencere t;
  vn::win::ShowWindow(t.hwnd, vn::win::sw::ShowNormal);
  const auto once = bilgi(t.hwnd);
  vn::win::sim::monitorBilgisiBasarisiz(true);
  // False here means that full screen was not entered, not that it was left.
  EXPECT_FALSE(vn::tamEkranDegistir(t.hwnd));
  vn::win::sim::monitorBilgisiBasarisiz(false);
  EXPECT_FALSE(vn::tamEkranda);
  EXPECT_EQ(bilgi(t.hwnd).stil, once.stil);
  EXPECT_EQ(bilgi(t.hwnd).dikdortgen.Right, once.dikdortgen.Right);
}

}  // namespace
