/*
 * Exercises the saving and loading of a window placement with files on disk and a simulated
 * window. Loading applies a valid file and shows the window, or returns false and leaves it
 * hidden. A tick writes the current placement when it differs from the text kept in son, and the
 * watcher repeats this on its own thread until the stop signal. Minimised, full-screen and
 * destroyed windows are not saved.
 */
#include <gtest/gtest.h>

#include <thread>

#include "sim_window.hpp"
#include "window/fullscreen.hpp"
#include "window/placement.hpp"

namespace {

using namespace std::chrono_literals;
using vn::win::sim::bilgi;
using vn::win::sim::Durum;

TEST(YerlesimYukle, AppliesAValidFileBeforeTheWindowIsShown) {
  struct {
    std::string metin;
    bool uygulandi;
    Durum durum;
  } const durumlar[] = {
      {"[3,100,80,1540,980]", true, Durum::Buyuk},
      {"[1,100,80,1540,980]", true, Durum::Normal},
      {"[0,100,80,1540,980]", true, Durum::Normal},
      {"[2,100,80,1540,980]", true, Durum::Normal},  // never opens minimised
      {"[1,0,0,500,350]", true, Durum::Normal},
      {"[1,-300,-200,300,400]", true, Durum::Normal},  // partly on the monitor
      {"[1,0,0,499,350]", false, Durum::Normal},
      {"[1,0,0,500,349]", false, Durum::Normal},
      {"[1,5000,100,6000,900]", false, Durum::Normal},  // its monitor is gone
      {"[1,0,0,500,350,7]", false, Durum::Normal},
      {"", false, Durum::Normal},
      {"[3,100,80,15", false, Durum::Normal},  // cut off by a crash
      {"\xFF\xFE\x00[", false, Durum::Normal},
  };
  for (const auto& d : durumlar) {
    vn::test::SimPencere t;
    t.yaz(t.veri() / "pencere-nolte.json", d.metin);
    EXPECT_EQ(vn::yerlesimYukle("nolte", t.hwnd), d.uygulandi) << d.metin;
    const auto b = bilgi(t.hwnd);
    EXPECT_EQ(b.durum, d.durum) << d.metin;
    // A refused file leaves the window hidden, so the caller can still choose how to show it
    // first.
    EXPECT_EQ(b.gorunur, d.uygulandi) << d.metin;
    if (d.uygulandi && d.metin == "[3,100,80,1540,980]") {
      EXPECT_EQ(b.normal.Left, 100);
      EXPECT_EQ(b.normal.Top, 80);
      EXPECT_EQ(b.normal.Right, 1540);
      EXPECT_EQ(b.normal.Bottom, 980);
    }
  }
}

TEST(YerlesimYukle, IgnoresMissingAndHugeFiles) {
  vn::test::SimPencere t;
  EXPECT_FALSE(vn::yerlesimYukle("nolte", t.hwnd));
  // The placement itself is valid; 2 << 20 adds 2 MiB of blanks, so it is the size that gets the
  // file refused.
  t.yaz(t.veri() / "pencere-nolte.json", "[1,0,0,800,600]" + std::string(2 << 20, ' '));
  EXPECT_FALSE(vn::yerlesimYukle("nolte", t.hwnd));
  std::filesystem::create_directories(t.veri() / "pencere-ganel.json");  // a folder
  EXPECT_FALSE(vn::yerlesimYukle("ganel", t.hwnd));
  EXPECT_FALSE(bilgi(t.hwnd).gorunur);
}

TEST(YerlesimTiki, WritesOnceAtFirstThenOnlyOnChange) {
  vn::test::SimPencere t;
  vn::win::ShowWindow(t.hwnd, vn::win::sw::ShowNormal);
  const auto dosya = t.veri() / "pencere-nolte.json";
  t.yaz(dosya, "[1,100,100,1100,800]");
  // son starts empty, so the first tick differs from it and writes even though the file already
  // holds that text.
  std::string son;
  EXPECT_TRUE(vn::yerlesimTiki("nolte", t.hwnd, son));  // same text, still written once
  EXPECT_EQ(t.oku(dosya), "[1,100,100,1100,800]");
  t.yaz(dosya, "yabanci");
  // The tick compares with son and not with the file, so foreign text stays until the window
  // itself changes.
  EXPECT_FALSE(vn::yerlesimTiki("nolte", t.hwnd, son));
  EXPECT_EQ(t.oku(dosya), "yabanci");
  vn::win::ShowWindow(t.hwnd, vn::win::sw::Maximize);
  EXPECT_TRUE(vn::yerlesimTiki("nolte", t.hwnd, son));
  // Maximising changes just the state from 1 to 3; the saved edges remain those of the restored
  // window.
  EXPECT_EQ(t.oku(dosya), "[3,100,100,1100,800]");
}

TEST(YerlesimTiki, SavesNothingWhileMinimisedOrFullScreen) {
  vn::test::SimPencere t;
  vn::win::ShowWindow(t.hwnd, vn::win::sw::ShowNormal);
  const auto dosya = t.veri() / "pencere-nolte.json";
  std::string son;
  EXPECT_TRUE(vn::yerlesimTiki("nolte", t.hwnd, son));
  // This change stays pending: the minimised and full-screen ticks must neither write it nor
  // record it in son, or the last tick would find nothing to write. 50 + 900 and 60 + 650 give the
  // 950 and 710 expected there.
  vn::win::SetWindowPos(t.hwnd, nullptr, 50, 60, 900, 650, vn::win::swp::NoZOrder);
  vn::win::ShowWindow(t.hwnd, vn::win::sw::Minimize);
  EXPECT_FALSE(vn::yerlesimTiki("nolte", t.hwnd, son));
  vn::win::ShowWindow(t.hwnd, vn::win::sw::Restore);
  ASSERT_TRUE(vn::tamEkranDegistir(t.hwnd));
  EXPECT_FALSE(vn::yerlesimTiki("nolte", t.hwnd, son));
  EXPECT_EQ(t.oku(dosya), "[1,100,100,1100,800]");
  vn::tamEkranDegistir(t.hwnd);
  EXPECT_TRUE(vn::yerlesimTiki("nolte", t.hwnd, son));
  EXPECT_EQ(t.oku(dosya), "[1,50,60,950,710]");
}

TEST(YerlesimTiki, SkipsAWindowThatIsGone) {
  vn::test::SimPencere t;
  vn::win::DestroyWindow(t.hwnd);
  std::string son;
  EXPECT_FALSE(vn::yerlesimTiki("nolte", t.hwnd, son));
  EXPECT_FALSE(std::filesystem::exists(t.veri() / "pencere-nolte.json"));
}

TEST(YerlesimIzle, WritesWithinATickAndEndsAtOnceOnTheStopSignal) {
  vn::test::SimPencere t;
  vn::win::ShowWindow(t.hwnd, vn::win::sw::ShowNormal);
  const auto dosya = t.veri() / "pencere-nolte.json";
  vn::DurdurmaSinyali dur;
  std::thread izleyici([&] { vn::yerlesimIzle("nolte", t.hwnd, dur, 20ms); });
  // The deadline keeps a watcher that does not write from hanging the test; otherwise the loop
  // ends as soon as the file exists.
  const auto sinir = std::chrono::steady_clock::now() + 10s;
  while (!std::filesystem::exists(dosya) && std::chrono::steady_clock::now() < sinir)
    std::this_thread::sleep_for(5ms);
  const auto once = std::chrono::steady_clock::now();
  dur.kaldir();
  // The watcher's lambda holds dur and t by reference, so it has to be joined before they go out
  // of scope.
  izleyici.join();
  EXPECT_LT(std::chrono::steady_clock::now() - once, 2s);
  EXPECT_EQ(t.oku(dosya), "[1,100,100,1100,800]");

  // A long period: the signal still ends the watcher before its first tick.
  vn::DurdurmaSinyali dur2;
  std::thread uzun([&] { vn::yerlesimIzle("ganel", t.hwnd, dur2, 1h); });
  // If the signal were looked at only between ticks, the join would wait an hour.
  dur2.kaldir();
  uzun.join();
  EXPECT_FALSE(std::filesystem::exists(t.veri() / "pencere-ganel.json"));
}

}  // namespace
