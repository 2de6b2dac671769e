// Full screen, placement memory and icons on real windows (under Wine).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "assets/embedded.hpp"
#include "core/win/winapi.hpp"
#include "window/fullscreen.hpp"
#include "window/placement.hpp"
#include "window/titlebar.hpp"

namespace vn {
namespace {

// Checks full screen, saved placement and icons through the state Windows reports for a real
// window. Each test gets a hidden window and its own temporary folder; LOCALAPPDATA is pointed at
// that folder, so files a test writes with yaz are the ones the functions under test find. Files
// must therefore be written before yerlesimYukle or simgeAta is called. TearDown destroys the
// window and then removes the folder.
class GercekPencere : public ::testing::Test {
 protected:
  void SetUp() override {
    kok = std::filesystem::temp_directory_path() / ("vn-window-" + std::to_string(::_getpid()));
    std::filesystem::create_directories(kok);
    _wputenv_s(L"LOCALAPPDATA", kok.wstring().c_str());
    win::WindowClass wc;
    wc.lpfnWndProc = &win::DefWindowProcW;
    wc.hInstance = win::GetModuleHandleExW(0, nullptr);
    wc.lpszClassName = u"vn-pencere";
    // Fails from the second test on, since the class stays registered for the process; window
    // creation still finds it.
    win::RegisterClassExW(wc);
    h = win::CreateWindowExW(0, u"vn-pencere", u"Deneme", win::ws::OverlappedWindow, 120, 90, 900, 640,
                             nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(h, nullptr);
  }
  void TearDown() override {
    if (win::IsWindow(h)) win::DestroyWindow(h);
    std::error_code e;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(kok, e);
  }
  win::Rect dikdortgen() {
    win::Rect r;
    win::GetWindowRect(h, &r);
    return r;
  }
  void yaz(const std::filesystem::path& p, std::string_view metin) {
    std::filesystem::create_directories(p.parent_path());
    // Binary mode keeps line-feed bytes in icon data from being expanded; the stream closes at the
    // end of the statement, so the file can be read at once.
    std::ofstream(p, std::ios::binary) << metin;
  }
  std::filesystem::path kok;
  win::Hwnd h = nullptr;
};

TEST_F(GercekPencere, FullScreenFromNormalAndBack) {
  win::ShowWindow(h, win::sw::ShowNormal);
  const win::Rect once = dikdortgen();
  // Read after ShowWindow because showing sets the visible bit, and the style is compared whole at
  // the end.
  const auto stil = win::GetWindowLongPtrW(h, win::gwl::Style);
  // The result is the new state: true on entering full screen, false on leaving it.
  ASSERT_TRUE(tamEkranDegistir(h));
  const win::Rect ic = dikdortgen();
  EXPECT_EQ(ic.Left, 0);
  EXPECT_EQ(ic.Top, 0);
  EXPECT_EQ(ic.Right, win::GetSystemMetrics(win::sm::CxScreen));
  EXPECT_EQ(ic.Bottom, win::GetSystemMetrics(win::sm::CyScreen));
  EXPECT_EQ(win::GetWindowLongPtrW(h, win::gwl::Style) & 0x00CF0000, 0);
  EXPECT_FALSE(tamEkranDegistir(h));
  const win::Rect sonra = dikdortgen();
  EXPECT_EQ(sonra.Left, once.Left);
  EXPECT_EQ(sonra.Top, once.Top);
  EXPECT_EQ(sonra.Right, once.Right);
  EXPECT_EQ(sonra.Bottom, once.Bottom);
  EXPECT_EQ(win::GetWindowLongPtrW(h, win::gwl::Style), stil);
}

TEST_F(GercekPencere, FullScreenFromMaximisedComesBackMaximised) {
  win::ShowWindow(h, win::sw::ShowNormal);
  // Taken before maximising, so the final Restore shows whether the trip through full screen kept
  // the normal rectangle.
  const win::Rect normal = dikdortgen();
  win::ShowWindow(h, win::sw::Maximize);
  ASSERT_TRUE(win::IsZoomed(h));
  ASSERT_TRUE(tamEkranDegistir(h));
  EXPECT_FALSE(tamEkranDegistir(h));
  EXPECT_TRUE(win::IsZoomed(h));
  win::ShowWindow(h, win::sw::Restore);
  const win::Rect r = dikdortgen();
  EXPECT_EQ(r.Left, normal.Left);
  EXPECT_EQ(r.Right, normal.Right);
}

TEST_F(GercekPencere, SavedPlacementIsAppliedBeforeTheFirstShow) {
  // The numbers are the show command, left, top, right and bottom: 700 x 500 at (150, 100), unlike
  // the fixture's rectangle, so a load that did nothing would be noticed.
  yaz(kok / "VERNOK" / "Veri" / "pencere-nolte.json", "[1,150,100,850,600]");
  ASSERT_FALSE(win::IsWindowVisible(h));
  ASSERT_TRUE(yerlesimYukle("nolte", h));
  EXPECT_TRUE(win::IsWindowVisible(h));
  const win::Rect r = dikdortgen();
  EXPECT_EQ(r.Left, 150);
  EXPECT_EQ(r.Top, 100);
  EXPECT_EQ(r.Right, 850);
  EXPECT_EQ(r.Bottom, 600);

  // Off every monitor: refused, the window stays as it was.
  yaz(kok / "VERNOK" / "Veri" / "pencere-ganel.json", "[1,-30000,-30000,-29000,-29000]");
  EXPECT_FALSE(yerlesimYukle("ganel", h));
}

TEST_F(GercekPencere, WatcherTickWritesWhatWindowsReports) {
  win::ShowWindow(h, win::sw::ShowNormal);
  std::string son;
  ASSERT_TRUE(yerlesimTiki("nolte", h, son));
  const win::Rect r = dikdortgen();
  // With the fixture's 900 x 640 window at (120, 90) this is [1,120,90,1020,730], the same form
  // yerlesimYukle reads.
  EXPECT_EQ(son, "[1," + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                     std::to_string(r.Right) + "," + std::to_string(r.Bottom) + "]");
  // A minimised window has no useful rectangle to remember, and the tick returns false for it.
  win::ShowWindow(h, win::sw::Minimize);
  EXPECT_FALSE(yerlesimTiki("nolte", h, son));
}

TEST_F(GercekPencere, IconsComeFromAFile) {
  const std::string_view ico = gomulu("simge/nolte.ico");
  ASSERT_FALSE(ico.empty());
  yaz(kok / "Programs" / "VERNOK" / "simge" / "nolte.ico", ico);
  simgeAta(h, "nolte");
  // The window class has no icon, and WM_GETICON gives zero until one is set, so a nonzero answer
  // comes from simgeAta.
  EXPECT_NE(win::SendMessageW(h, win::wm::GetIcon, win::icon::Big, 0), 0);
  EXPECT_NE(win::SendMessageW(h, win::wm::GetIcon, win::icon::Small, 0), 0);
  koyuBaslik(h);  // harmless where DWM is missing, as under Wine
}

}  // namespace
}  // namespace vn
