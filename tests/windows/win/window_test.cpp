// The real Win32 layer: windows, style and frame, placement, monitors, icons, titles.
#include "core/win/winapi.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

namespace vn::win {
namespace {

// Runs the Win32 wrappers against real windows and checks what Windows reports back. Every window
// here belongs to a class served by proc, which logs each message and keeps the creation data in
// the variables below. Windows calls proc inside CreateWindowExW, so these are filled by the time
// that call returns. The fixture empties the log and sinir before it creates a window, so a test
// body starts with its own window's creation messages already recorded.
std::vector<std::uint32_t>& gorulen() {
  static std::vector<std::uint32_t> v;
  return v;
}
MinMaxInfo* sinir = nullptr;  // limits the procedure reports, when set
void* olusturmaParametresi = nullptr;
std::u16string olusturmaSinifi;

Lresult proc(Hwnd h, std::uint32_t msg, Wparam w, Lparam l) {
  gorulen().push_back(msg);
  if (msg == wm::Create) {
    // The record l points to belongs to the message, so the class name is copied into a string;
    // lpCreateParams stays the raw pointer, since the test compares its address.
    const auto* cs = reinterpret_cast<const CreateStruct*>(l);
    olusturmaParametresi = cs->lpCreateParams;
    olusturmaSinifi = cs->lpszClass;
  }
  // Only the maximised size and position are replaced; the tracking limits keep the values Windows
  // filled in. With sinir null, as during creation in SetUp, the message falls through to the
  // default handling.
  if (msg == wm::GetMinMaxInfo && sinir) {
    auto* mm = reinterpret_cast<MinMaxInfo*>(l);
    mm->ptMaxSize = sinir->ptMaxSize;
    mm->ptMaxPosition = sinir->ptMaxPosition;
    return 0;
  }
  return DefWindowProcW(h, msg, w, l);
}

// Gives each test a fresh top-level window, hidden at first, whose outer rectangle is 800 x 600 at
// (100, 100).
class Win32Pencere : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowClass wc;
    wc.lpfnWndProc = &proc;
    wc.hInstance = GetModuleHandleExW(0, nullptr);
    wc.lpszClassName = u"vn-deneme";
    RegisterClassExW(wc);  // the second test finds it registered: that is fine
    // Must come before CreateWindowExW, or the WM_CREATE that the first test looks for could be
    // left over from an earlier window.
    gorulen().clear();
    sinir = nullptr;
    h = CreateWindowExW(0, u"vn-deneme", u"Deneme", ws::OverlappedWindow, 100, 100, 800, 600, nullptr, nullptr,
                        wc.hInstance, nullptr);
    ASSERT_NE(h, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when the assertion in SetUp failed, and h is null then.
    if (IsWindow(h)) DestroyWindow(h);
  }
  // Client coordinates start at (0, 0), so Right and Bottom are the width and height.
  Rect istemci() {
    Rect r;
    EXPECT_TRUE(GetClientRect(h, &r));
    return r;
  }
  Rect dikdortgen() {
    Rect r;
    EXPECT_TRUE(GetWindowRect(h, &r));
    return r;
  }
  Hwnd h = nullptr;
};

TEST_F(Win32Pencere, SinifVeOlusturma) {
  EXPECT_NE(std::find(gorulen().begin(), gorulen().end(), wm::Create), gorulen().end());
  EXPECT_FALSE(IsWindowVisible(h));
  // A window without a parent is its own root.
  EXPECT_EQ(GetAncestor(h, ga::Root), h);
  WindowClass ayni;
  ayni.lpfnWndProc = &proc;
  ayni.lpszClassName = u"vn-deneme";
  ayni.hInstance = GetModuleHandleExW(0, nullptr);
  EXPECT_EQ(RegisterClassExW(ayni), 0);  // already registered
}

TEST_F(Win32Pencere, OlusturmaKaydiAyniDuzende) {
  int deger = 7;
  Hwnd ikinci = CreateWindowExW(0, u"vn-deneme", nullptr, ws::OverlappedWindow, 0, 0, 100, 100, nullptr, nullptr,
                                GetModuleHandleExW(0, nullptr), &deger);
  ASSERT_NE(ikinci, nullptr);
  EXPECT_EQ(olusturmaParametresi, &deger);
  EXPECT_EQ(olusturmaSinifi, u"vn-deneme");
  DestroyWindow(ikinci);
}

TEST_F(Win32Pencere, IstemciBoyutuAdjustWindowRectIle) {
  // The rectangle is the wanted client area; the call grows it outward by the frame, so Left and
  // Top turn negative and the outer width is Right - Left, more than 800.
  Rect r{0, 0, 800, 600};
  ASSERT_TRUE(AdjustWindowRect(&r, ws::OverlappedWindow, false));
  EXPECT_LT(r.Left, 0);
  EXPECT_LT(r.Top, 0);
  ASSERT_TRUE(SetWindowPos(h, nullptr, 0, 0, r.Right - r.Left, r.Bottom - r.Top, 0x0036));
  Rect c = istemci();
  EXPECT_EQ(c.Right, 800);
  EXPECT_EQ(c.Bottom, 600);
  EXPECT_EQ(dikdortgen().Left, 100);  // SWP_NOMOVE kept the position
}

TEST_F(Win32Pencere, StilDegisikligiFrameChangedIle) {
  auto stil = GetWindowLongPtrW(h, gwl::Style);
  EXPECT_EQ(static_cast<std::uint32_t>(stil) & ws::OverlappedWindow, ws::OverlappedWindow);
  // The mask is widened before it is inverted, so only the two named bits are cleared in the
  // pointer-sized style value.
  SetWindowLongPtrW(h, gwl::Style, stil & ~static_cast<std::intptr_t>(ws::ThickFrame | ws::MaximizeBox));
  // Windows caches frame metrics, so a style written with SetWindowLongPtrW takes full effect only
  // after a SetWindowPos with FrameChanged.
  SetWindowPos(h, nullptr, 0, 0, 0, 0, swp::NoMove | swp::NoSize | swp::NoZOrder | swp::FrameChanged);
  auto yeni = static_cast<std::uint32_t>(GetWindowLongPtrW(h, gwl::Style));
  EXPECT_EQ(yeni & (ws::ThickFrame | ws::MaximizeBox), 0u);
  // Border widths depend on the style, so the outer size is worked out again from yeni.
  Rect sabit{0, 0, 800, 600};
  AdjustWindowRect(&sabit, yeni, false);
  SetWindowPos(h, nullptr, 0, 0, sabit.Right - sabit.Left, sabit.Bottom - sabit.Top, 0x0036);
  EXPECT_EQ(istemci().Right, 800);
  EXPECT_EQ(istemci().Bottom, 600);
}

TEST_F(Win32Pencere, YerlesimGidipGelir) {
  yerlesim y;
  // ShowCmd 3 maximises, while L, T, R and B hold the restored rectangle, here 1440 x 900 at (100,
  // 80). It is therefore read back unchanged although the window fills the screen.
  y.ShowCmd = 3;
  y.L = 100;
  y.T = 80;
  y.R = 1540;
  y.B = 980;
  ASSERT_TRUE(SetWindowPlacement(h, &y));
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_TRUE(IsZoomed(h));
  yerlesim okunan;
  // 44 bytes is the size of the native record: three 4-byte fields, two points of 8 and a
  // rectangle of 16. Windows checks this field before it uses the rest.
  okunan.Length = 44;
  ASSERT_TRUE(GetWindowPlacement(h, &okunan));
  EXPECT_EQ(okunan.ShowCmd, 3u);
  EXPECT_EQ(okunan.L, 100);
  EXPECT_EQ(okunan.T, 80);
  EXPECT_EQ(okunan.R, 1540);
  EXPECT_EQ(okunan.B, 980);

  // The placement watcher reads it from its own thread.
  bool pencere = false, okundu = false;
  yerlesim baska;
  // Joined at once, so the captured locals are not touched by two threads at a time.
  std::thread([&] {
    pencere = IsWindow(h);
    okundu = GetWindowPlacement(h, &baska);
  }).join();
  EXPECT_TRUE(pencere);
  EXPECT_TRUE(okundu);
  EXPECT_EQ(baska.ShowCmd, 3u);

  ShowWindow(h, sw::Restore);
  // Placement uses workspace coordinates and GetWindowRect screen coordinates; they agree only
  // while no taskbar takes the top or left edge of the primary monitor.
  Rect r = dikdortgen();
  EXPECT_EQ(r.Left, 100);
  EXPECT_EQ(r.Top, 80);
  EXPECT_EQ(r.Right, 1540);
  EXPECT_EQ(r.Bottom, 980);

  yerlesim yanlis;
  yanlis.Length = 0;
  EXPECT_FALSE(GetWindowPlacement(h, &yanlis));
  EXPECT_FALSE(SetWindowPlacement(h, &yanlis));
}

TEST_F(Win32Pencere, BuyukBoyutGetMinMaxInfoIle) {
  MinMaxInfo mm{};
  mm.ptMaxSize = {800, 600};
  mm.ptMaxPosition = {10, 20};
  sinir = &mm;
  // Maximising sends WM_GETMINMAXINFO before ShowWindow returns, so proc answers with mm.
  ShowWindow(h, sw::Maximize);
  EXPECT_TRUE(IsZoomed(h));
  Rect r = dikdortgen();
  EXPECT_EQ(r.Right - r.Left, 800);
  EXPECT_EQ(r.Bottom - r.Top, 600);
  // mm dies with this body, but the window lives until TearDown and may still receive messages.
  sinir = nullptr;
}

TEST_F(Win32Pencere, Monitorler) {
  Rect disarida{50000, 50000, 50600, 50400};
  EXPECT_EQ(MonitorFromRect(&disarida, monitorflag::DefaultToNull), nullptr);
  EXPECT_NE(MonitorFromRect(&disarida, monitorflag::DefaultToNearest), nullptr);
  Rect ekranda{100, 80, 1540, 980};
  Hmonitor m = MonitorFromRect(&ekranda, monitorflag::DefaultToNull);
  ASSERT_NE(m, nullptr);
  monitor bilgi;
  ASSERT_TRUE(GetMonitorInfoW(m, &bilgi));
  // Assumes the rectangle and the window are on the primary monitor, which starts at the origin
  // and whose size GetSystemMetrics gives.
  EXPECT_EQ(bilgi.ML, 0);
  EXPECT_EQ(bilgi.MR, GetSystemMetrics(sm::CxScreen));
  EXPECT_EQ(bilgi.MB, GetSystemMetrics(sm::CyScreen));
  EXPECT_EQ(MonitorFromWindow(h, monitorflag::DefaultToNearest), m);
  bilgi.Size = 12;
  EXPECT_FALSE(GetMonitorInfoW(m, &bilgi));
}

TEST_F(Win32Pencere, BaslikTurkceMetinle) {
  EXPECT_TRUE(SetWindowTextW(h, u"NOLTE — NOLTE Satış İğüşöç"));
  EXPECT_EQ(GetWindowTextW(h), u"NOLTE — NOLTE Satış İğüşöç");
  EXPECT_EQ(FindWindowW(u"vn-deneme", u"NOLTE — NOLTE Satış İğüşöç"), h);
}

// A minimal icon file: one 16 x 16 image, 32-bit colour.
void simgeYaz(const std::filesystem::path& yol) {
  std::string d;
  // Both helpers write the low byte first, as the icon format requires.
  auto u16 = [&](unsigned v) { d += char(v & 0xFF), d += char(v >> 8); };
  auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
  // 40 bytes of bitmap header, 1024 of pixels and 64 of mask make 1128.
  const unsigned boyut = 40 + 16 * 16 * 4 + 16 * 4;
  u16(0), u16(1), u16(1);                                // header: icon, one image
  d += char(16), d += char(16), d += char(0), d += char(0);
  // The image data starts at offset 22, after the 6-byte header and one 16-byte entry.
  u16(1), u16(32), u32(boyut), u32(6 + 16);              // directory entry
  // The height is 32, not 16, because an icon bitmap counts the colour rows and the mask rows
  // together.
  u32(40), u32(16), u32(32), u16(1), u16(32), u32(0), u32(16 * 16 * 4), u32(0), u32(0), u32(0), u32(0);
  for (int i = 0; i < 16 * 16; ++i) u32(0xFF0B1120);
  // Mask rows are one bit per pixel padded to four bytes, so 16 pixels take 4 bytes rather than 2.
  d.append(16 * 4, '\0');                                // AND mask: all opaque
  // The temporary stream closes at the end of the statement, so the file is complete when the
  // caller loads it.
  std::ofstream(yol, std::ios::binary) << d;
}

TEST_F(Win32Pencere, DosyadanSimgeVePencereye) {
  auto yol = std::filesystem::temp_directory_path() / L"vn-deneme-simge.ico";
  simgeYaz(yol);
  // wchar_t is 16 bits on Windows, so the units can be read as char16_t; the string copies them
  // before the temporary path text is gone.
  std::u16string u(reinterpret_cast<const char16_t*>(yol.wstring().c_str()));
  // The file holds only a 16 x 16 image, so both loads depend on Windows scaling it.
  Hicon buyuk = LoadImageW(nullptr, u.c_str(), image::Icon, 256, 256, lr::LoadFromFile);
  Hicon kucuk = LoadImageW(nullptr, u.c_str(), image::Icon, 32, 32, lr::LoadFromFile);
  ASSERT_NE(buyuk, nullptr);
  ASSERT_NE(kucuk, nullptr);
  SendMessageW(h, wm::SetIcon, icon::Big, reinterpret_cast<Lparam>(buyuk));
  SendMessageW(h, wm::SetIcon, icon::Small, reinterpret_cast<Lparam>(kucuk));
  EXPECT_EQ(SendMessageW(h, wm::GetIcon, icon::Big, 0), reinterpret_cast<Lresult>(buyuk));
  EXPECT_EQ(SendMessageW(h, wm::GetIcon, icon::Small, 0), reinterpret_cast<Lresult>(kucuk));
  EXPECT_EQ(LoadImageW(nullptr, u"C:\\vn-yok\\yok.ico", image::Icon, 32, 32, lr::LoadFromFile), nullptr);
  EXPECT_NE(LoadImageW(nullptr, kaynakNo(IdiApplication), image::Icon, 32, 32, lr::Shared), nullptr);
  std::filesystem::remove(yol);
}

TEST_F(Win32Pencere, DwmCagrisiPencereyiBozmaz) {
  ASSERT_TRUE(DwmSetWindowAttributeAvailable());
  std::uint32_t bir = 1;
  DwmSetWindowAttribute(h, dwma::UseImmersiveDarkMode, &bir, 4);  // Wine may refuse: result not examined
  EXPECT_TRUE(IsWindow(h));
}

TEST_F(Win32Pencere, ModulVeKomutSatiri) {
  auto yol = GetModuleFileNameW(GetModuleHandleExW(0, nullptr));
  ASSERT_TRUE(yol.has_value());
  // Ties the test to the executable's file name; renaming the target means changing this text.
  EXPECT_NE(yol->find(u"vn_win_win32_test.exe"), std::u16string::npos);
  auto args = CommandLineToArgvW(GetCommandLineW().c_str());
  ASSERT_FALSE(args.empty());
  EXPECT_EQ(argumanlaraAyir(GetCommandLineW()), args);  // our reading agrees with Windows'
}

}  // namespace
}  // namespace vn::win
