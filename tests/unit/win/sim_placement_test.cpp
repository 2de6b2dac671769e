// Placement, monitors and the full-screen sequence the program window uses.
#include "sim_fixture.hpp"

namespace vn::win::test {
namespace {

using SimYerlesim = SimTest;

// Takes the four edges of the restored rectangle, not a width and height: 100, 80, 1540, 980 is
// 1440 by 900. Length keeps the default from yerlesim, which the placement calls accept.
yerlesim kayit(std::uint32_t showCmd, int l, int t, int r, int b) {
  yerlesim y;
  y.ShowCmd = showCmd;
  y.L = l;
  y.T = t;
  y.R = r;
  y.B = b;
  return y;
}

Rect dikdortgen(Hwnd h) {
  Rect r;
  GetWindowRect(h, &r);
  return r;
}

TEST_F(SimYerlesim, BuyukKayitAcarVeGeriYukleme) {
  Hwnd h = pencereAc();
  // ShowCmd 3 asks for a maximised window while the rectangle is kept aside as the restored one.
  // Setting it also shows the hidden window.
  yerlesim y = kayit(3, 100, 80, 1540, 980);
  ASSERT_TRUE(SetWindowPlacement(h, &y));
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_TRUE(IsZoomed(h));
  yerlesim okunan;
  ASSERT_TRUE(GetWindowPlacement(h, &okunan));
  EXPECT_EQ(okunan.ShowCmd, 3u);
  EXPECT_EQ(okunan.L, 100);
  EXPECT_EQ(okunan.B, 980);
  ShowWindow(h, sw::Restore);
  Rect r = dikdortgen(h);
  EXPECT_EQ(r.Left, 100);
  EXPECT_EQ(r.Top, 80);
  EXPECT_EQ(r.Right, 1540);
  EXPECT_EQ(r.Bottom, 980);
}

TEST_F(SimYerlesim, UzunlukDenetlenir) {
  Hwnd h = pencereAc();
  yerlesim y = kayit(1, 0, 0, 500, 350);
  // A Length of 0 is refused for reading as well as for writing, so the caller has to fill it in
  // before either call.
  y.Length = 0;
  EXPECT_FALSE(SetWindowPlacement(h, &y));
  EXPECT_FALSE(GetWindowPlacement(h, &y));
  y.Length = 44;
  EXPECT_TRUE(GetWindowPlacement(h, &y));
  EXPECT_EQ(y.ShowCmd, 1u);  // hidden and restored still reads as normal
  EXPECT_FALSE(GetWindowPlacement(nullptr, &y));
}

TEST_F(SimYerlesim, KucukPencereNormalDikdortgeniniKorur) {
  Hwnd h = pencereAc();
  ShowWindow(h, sw::Maximize);
  ShowWindow(h, sw::Minimize);
  EXPECT_TRUE(IsIconic(h));
  yerlesim y;
  ASSERT_TRUE(GetWindowPlacement(h, &y));
  EXPECT_EQ(y.ShowCmd, 2u);
  // Still the rectangle from creation, 100 to 900, and not the maximised one, so saving a
  // minimised window does not lose its normal size.
  EXPECT_EQ(y.L, 100);
  EXPECT_EQ(y.R, 900);
  ShowWindow(h, sw::Restore);
  EXPECT_TRUE(IsZoomed(h));  // minimised from maximised comes back maximised
}

TEST_F(SimYerlesim, PlacementIkinciMonitordeBuyur) {
  sim::monitorlerAyarla({sim::monitorKaydi(0, 0, 1920, 1080, 40, true), sim::monitorKaydi(1920, 0, 1280, 1024, 0)});
  Hwnd h = pencereAc();
  yerlesim y = kayit(3, 2000, 100, 2800, 700);
  ASSERT_TRUE(SetWindowPlacement(h, &y));
  Rect r = dikdortgen(h);
  // The monitor is picked from the restored rectangle, which lies wholly on the second one. The
  // maximised frame sticks out 8 pixels on either side, giving 1912 to 3208.
  EXPECT_EQ(r.Left, 1920 - 8);
  EXPECT_EQ(r.Right, 1920 + 1280 + 8);
}

TEST_F(SimYerlesim, MonitorBulmaKurallari) {
  sim::monitorlerAyarla({sim::monitorKaydi(0, 0, 1920, 1080, 40, true), sim::monitorKaydi(1920, 0, 1280, 1024, 0)});
  Rect disarida{5000, 5000, 5600, 5400};
  EXPECT_EQ(MonitorFromRect(&disarida, monitorflag::DefaultToNull), nullptr);
  Hmonitor yakin = MonitorFromRect(&disarida, monitorflag::DefaultToNearest);
  monitor m;
  ASSERT_TRUE(GetMonitorInfoW(yakin, &m));
  EXPECT_EQ(m.ML, 1920);
  // Of its 200 pixels across, 20 lie on the first monitor and 180 on the second; the larger share
  // wins.
  Rect kismen{1900, 100, 2100, 300};  // mostly on the second
  Hmonitor iki = MonitorFromRect(&kismen, monitorflag::DefaultToNull);
  ASSERT_NE(iki, nullptr);
  ASSERT_TRUE(GetMonitorInfoW(iki, &m));
  EXPECT_EQ(m.ML, 1920);
  EXPECT_EQ(m.Size, 40u);
  // Right and bottom edges are exclusive, so an edge of 1 still covers pixel 0.
  Rect ucu{-100, -100, 1, 1};  // touches the first by one pixel
  EXPECT_NE(MonitorFromRect(&ucu, monitorflag::DefaultToNull), nullptr);
  Hmonitor birinci = MonitorFromRect(&ucu, monitorflag::DefaultToNull);
  ASSERT_TRUE(GetMonitorInfoW(birinci, &m));
  EXPECT_EQ(m.WB, 1040);  // the work area leaves the taskbar out, the monitor rectangle does not
  EXPECT_EQ(m.MB, 1080);
  EXPECT_EQ(m.Flags, monitorflag::Primary);
  m.Size = 72;
  EXPECT_FALSE(GetMonitorInfoW(birinci, &m));
  m.Size = 40;
  sim::monitorBilgisiBasarisiz(true);
  EXPECT_FALSE(GetMonitorInfoW(birinci, &m));
  // The forced failure has to be switched off again, or the stale-handle check below would pass
  // for the wrong reason.
  sim::monitorBilgisiBasarisiz(false);
  sim::monitorlerAyarla({sim::monitorKaydi(0, 0, 800, 600, 0, true)});
  EXPECT_FALSE(GetMonitorInfoW(birinci, &m));  // handles of an earlier set are stale
}

// The program window's full-screen toggle, step by step, as it drives the layer.
TEST_F(SimYerlesim, TamEkranGirisCikisiBuyukDurumuGeriVerir) {
  Hwnd h = pencereAc();
  ShowWindow(h, sw::Maximize);
  auto eskiStil = GetWindowLongPtrW(h, gwl::Style);
  yerlesim eski;
  ASSERT_TRUE(GetWindowPlacement(h, &eski));
  monitor m;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(h, monitorflag::DefaultToNearest), &m));
  // The caption and border bits go first; the SetWindowPos that follows then applies the new
  // frame, so the client area can fill the whole 1920 by 1080.
  SetWindowLongPtrW(h, gwl::Style, eskiStil & ~static_cast<std::intptr_t>(0x00CF0000));
  SetWindowPos(h, HwndTop, m.ML, m.MT, m.MR - m.ML, m.MB - m.MT, 0x224);
  Rect r;
  GetClientRect(h, &r);
  EXPECT_EQ(r.Right, 1920);
  EXPECT_EQ(r.Bottom, 1080);  // the taskbar is covered too
  EXPECT_TRUE(IsZoomed(h));   // the maximised bit stays while in full screen

  SetWindowLongPtrW(h, gwl::Style, eskiStil);
  SetWindowPlacement(h, &eski);
  // The zero position and size are not applied, as the edges -8 and 1928 below show; the call is
  // there for the frame, which has to follow the restored style.
  SetWindowPos(h, HwndTop, 0, 0, 0, 0, 0x227);
  EXPECT_TRUE(IsZoomed(h));
  GetWindowRect(h, &r);
  EXPECT_EQ(r.Left, -8);
  EXPECT_EQ(r.Right, 1928);
  ShowWindow(h, sw::Restore);
  GetWindowRect(h, &r);
  EXPECT_EQ(r.Left, 100);
  EXPECT_EQ(r.Right, 900);
}

// A window can be queried from a thread that did not create it, which a placement watcher depends
// on. The join comes before the results are read, so plain variables are enough.
TEST_F(SimYerlesim, IzleyiciThreadindenOkuma) {
  Hwnd h = pencereAc();
  ShowWindow(h, sw::Maximize);
  bool pencere = false, okundu = false;
  yerlesim y;
  std::thread([&] {
    pencere = IsWindow(h);
    okundu = GetWindowPlacement(h, &y);
  }).join();
  EXPECT_TRUE(pencere);
  EXPECT_TRUE(okundu);
  EXPECT_EQ(y.ShowCmd, 3u);
}

}  // namespace
}  // namespace vn::win::test
