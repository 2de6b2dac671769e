// Simulated windows: class, creation, show state, style and frame, size limits, focus.
#include "sim_fixture.hpp"

namespace vn::win::test {
namespace {

Rect dikdortgen(Hwnd h) {
  Rect r;
  GetWindowRect(h, &r);
  return r;
}

Rect istemci(Hwnd h) {
  Rect r;
  GetClientRect(h, &r);
  return r;
}

// Compares all four edges. The comparisons below stand in an extra pair of parentheses because the
// macro would otherwise split the braced Rect at its commas.
bool operator==(const Rect& a, const Rect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

using SimPencere = SimTest;

TEST_F(SimPencere, IlkSinifKaydiGecerliKalir) {
  WindowClass ikinci;
  // A lambda without captures turns into the plain function pointer a window class needs. If the
  // second registration won, GetWindowLongPtrW would return this procedure instead of
  // kaydedenProc.
  ikinci.lpfnWndProc = [](Hwnd, std::uint32_t, Wparam, Lparam) -> Lresult { return 0; };
  ikinci.lpszClassName = u"WEBVIEW";  // class names ignore case
  EXPECT_EQ(RegisterClassExW(ikinci), 0);
  Hwnd h = pencereAc();
  EXPECT_EQ(GetWindowLongPtrW(h, gwl::WndProc), reinterpret_cast<std::intptr_t>(&kaydedenProc));
}

TEST_F(SimPencere, OlusturmaMesajlariVeGizliBaslangic) {
  // Emptied so that the exact list below holds nothing but the messages of this one creation.
  kayitci().temizle();
  Hwnd h = CreateWindowExW(0, u"webview", u"Başlık", ws::OverlappedWindow, CwUseDefault, CwUseDefault, 640, 480,
                           nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(kayitci().mesajlar(), (std::vector<std::uint32_t>{wm::NcCreate, wm::Create, wm::Size, wm::Move}));
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_EQ(GetWindowTextW(h), u"Başlık");
  Rect r = dikdortgen(h);
  EXPECT_EQ(r.Right - r.Left, 640);
  EXPECT_EQ(r.Bottom - r.Top, 480);
  EXPECT_EQ(CreateWindowExW(0, u"yok", nullptr, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(SimPencere, OlusturmaKaydiParametreyiTasir) {
  int deger = 42;
  void* gelen = nullptr;
  std::u16string sinif;
  kayitci().isleyici = [&](Hwnd, std::uint32_t m, Wparam, Lparam l) -> std::optional<Lresult> {
    if (m == wm::Create) {
      // The CreateStruct is reached through the lParam of the message, so its values are copied
      // out here for the checks made after the call returns.
      const auto* cs = reinterpret_cast<const CreateStruct*>(l);
      gelen = cs->lpCreateParams;
      sinif = cs->lpszClass;
    }
    // An empty optional leaves the message to the normal handling; a value would replace the
    // answer.
    return std::nullopt;
  };
  ASSERT_NE(CreateWindowExW(0, u"webview", nullptr, ws::OverlappedWindow, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            &deger),
            nullptr);
  EXPECT_EQ(gelen, &deger);
  EXPECT_EQ(sinif, u"webview");
}

TEST_F(SimPencere, NcCreateReddiPencereyiOlusturmaz) {
  kayitci().isleyici = [](Hwnd, std::uint32_t m, Wparam, Lparam) -> std::optional<Lresult> {
    // Answering NcCreate with 0 stops the creation: the caller gets a null handle and no window
    // stays on the simulation's list.
    if (m == wm::NcCreate) return 0;
    return std::nullopt;
  };
  EXPECT_EQ(CreateWindowExW(0, u"webview", nullptr, ws::OverlappedWindow, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  EXPECT_TRUE(sim::pencereler().empty());
}

TEST_F(SimPencere, CerceveAdjustWindowRectIleTutarli) {
  Rect r{0, 0, 800, 600};
  ASSERT_TRUE(AdjustWindowRect(&r, ws::OverlappedWindow, false));
  // The sizing frame takes 8 pixels on each side and the caption 23 more at the top, so 800 by 600
  // inside needs 816 by 639 outside.
  EXPECT_TRUE((r == Rect{-8, -31, 808, 608}));
  Hwnd h = pencereAc();
  SetWindowPos(h, nullptr, 0, 0, r.Right - r.Left, r.Bottom - r.Top,
               swp::NoMove | swp::NoZOrder | swp::NoActivate | swp::FrameChanged);
  EXPECT_TRUE((istemci(h) == Rect{0, 0, 800, 600}));
  EXPECT_EQ(dikdortgen(h).Left, 100);  // NOMOVE kept the position
  EXPECT_EQ(kayitci().mesajlar(wm::Size).size(), 1u);
}

TEST_F(SimPencere, StilCerceveyeAncakFrameChangedIleYansir) {
  Hwnd h = pencereAc(0, 0, 816, 639);
  std::uint32_t stil = static_cast<std::uint32_t>(GetWindowLongPtrW(h, gwl::Style));
  SetWindowLongPtrW(h, gwl::Style, stil & ~(ws::ThickFrame | ws::MaximizeBox));
  EXPECT_TRUE((istemci(h) == Rect{0, 0, 800, 600}));  // the frame has not been redrawn yet
  SetWindowPos(h, nullptr, 0, 0, 0, 0, swp::NoMove | swp::NoSize | swp::NoZOrder | swp::FrameChanged);
  // The outer size did not change: 816 minus twice 3 is 810, and 639 minus 6 and the 23 pixel
  // caption is 610.
  EXPECT_TRUE((istemci(h) == Rect{0, 0, 810, 610}));  // a fixed frame is 3 px
  auto b = sim::bilgi(h);
  EXPECT_EQ(b.cerceveStili & ws::ThickFrame, 0u);
  EXPECT_EQ(b.cerceveDegisti, 1);
}

TEST_F(SimPencere, BuyutmeCalismaAlaniniCerceveKadarTasar) {
  Hwnd h = pencereAc();
  // ShowWindow returns whether the window was visible before the call, hence false here and true
  // at the restore.
  EXPECT_FALSE(ShowWindow(h, sw::Maximize));
  EXPECT_TRUE(IsZoomed(h));
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_TRUE((dikdortgen(h) == Rect{-8, -8, 1928, 1048}));  // work area 1920 x 1040
  // The outer height of 1056 loses 8 pixels at top and bottom and 23 for the caption, which leaves
  // 1017.
  EXPECT_TRUE((istemci(h) == Rect{0, 0, 1920, 1017}));
  auto boyutlar = kayitci().mesajlar(wm::Size);
  ASSERT_FALSE(boyutlar.empty());
  EXPECT_TRUE(ShowWindow(h, sw::Restore));
  EXPECT_FALSE(IsZoomed(h));
  EXPECT_TRUE((dikdortgen(h) == Rect{100, 100, 900, 700}));
}

TEST_F(SimPencere, GetMinMaxInfoSinirlariUygulanir) {
  Hwnd h = pencereAc();
  kayitci().isleyici = [](Hwnd, std::uint32_t m, Wparam, Lparam l) -> std::optional<Lresult> {
    if (m != wm::GetMinMaxInfo) return std::nullopt;
    auto* mm = reinterpret_cast<MinMaxInfo*>(l);
    // The track sizes bound a resize and ptMaxSize is the size taken on maximising. Below, 500 by
    // 400 is raised to 900 by 600 and 3000 by 3000 is cut to 1200 by 800.
    mm->ptMinTrackSize = {900, 600};
    mm->ptMaxSize = {1200, 800};
    mm->ptMaxTrackSize = {1200, 800};
    return 0;
  };
  sim::kullaniciBoyutlandir(h, 500, 400);
  Rect r = dikdortgen(h);
  EXPECT_EQ(r.Right - r.Left, 900);
  EXPECT_EQ(r.Bottom - r.Top, 600);
  SetWindowPos(h, nullptr, 0, 0, 3000, 3000, swp::NoMove | swp::NoZOrder);
  r = dikdortgen(h);
  EXPECT_EQ(r.Right - r.Left, 1200);
  EXPECT_EQ(r.Bottom - r.Top, 800);
  ShowWindow(h, sw::Maximize);
  r = dikdortgen(h);
  EXPECT_EQ(r.Right - r.Left, 1200);
  EXPECT_EQ(r.Bottom - r.Top, 800);
}

TEST_F(SimPencere, BoyutlandirmaCercevesizPencerede) {
  // 806 by 629 is a client area of 800 by 600 plus the fixed frame of 3 pixels a side and the 23
  // pixel caption.
  Hwnd h = pencereAc(0, 0, 806, 629, ws::OverlappedWindow & ~(ws::ThickFrame | ws::MaximizeBox));
  sim::kullaniciBoyutlandir(h, 1000, 1000);
  Rect r = dikdortgen(h);
  EXPECT_EQ(r.Right - r.Left, 806);  // no sizing border: the user cannot drag it
}

TEST_F(SimPencere, GosterEtkinlestirirVeOdakVerir) {
  Hwnd h = pencereAc();
  // ShowNa makes the window visible without making it active, so the first Activate message comes
  // from the Show below.
  ShowWindow(h, sw::ShowNa);
  EXPECT_TRUE(kayitci().mesajlar(wm::Activate).empty());
  ShowWindow(h, sw::Show);
  EXPECT_EQ(kayitci().mesajlar(wm::Activate).size(), 1u);
  EXPECT_EQ(sim::etkinPencere(), h);
  EXPECT_EQ(GetFocus(), h);
  Hwnd ikinci = pencereAc(10, 10, 300, 300);
  ShowWindow(ikinci, sw::Show);
  // Both windows write to one log, and the window losing activation is told before the one gaining
  // it. The earlier activation of h is not counted, since opening the second window started the
  // log afresh.
  std::vector<Kayit> etkinlik;
  for (const auto& k : kayitci().kayitlar) {
    if (k.msg == wm::Activate) etkinlik.push_back(k);
  }
  ASSERT_EQ(etkinlik.size(), 2u);
  EXPECT_EQ(etkinlik[0].hwnd, h);
  EXPECT_EQ(etkinlik[0].w, wa::Inactive);
  EXPECT_EQ(etkinlik[1].hwnd, ikinci);
  EXPECT_EQ(etkinlik[1].w, wa::Active);
}

TEST_F(SimPencere, KapatmaVeYokEtme) {
  Hwnd h = pencereAc();
  // Posting only queues the message; the window stays as it is until the dispatch, whose handling
  // of Close destroys it at once.
  EXPECT_TRUE(PostMessageW(h, wm::Close, 0, 0));
  Msg m;
  ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
  DispatchMessageW(&m);
  EXPECT_EQ(kayitci().mesajlar(), (std::vector<std::uint32_t>{wm::Close, wm::Destroy, wm::NcDestroy}));
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(PostMessageW(h, wm::Close, 0, 0));
  EXPECT_FALSE(DestroyWindow(h));
}

TEST_F(SimPencere, BaskaThreadYokEdemez) {
  Hwnd h = pencereAc();
  bool sonuc = true;
  // Only the thread that created a window may destroy it. sonuc starts as true, so a refusal has
  // to change it before the check can pass.
  std::thread([&] { sonuc = DestroyWindow(h); }).join();
  EXPECT_FALSE(sonuc);
  EXPECT_TRUE(IsWindow(h));
}

TEST_F(SimPencere, BaslikVeArama) {
  Hwnd h = pencereAc();
  EXPECT_TRUE(SetWindowTextW(h, u"NOLTE — NOLTE Satış"));
  EXPECT_EQ(GetWindowTextW(h), u"NOLTE — NOLTE Satış");
  EXPECT_EQ(kayitci().mesajlar(wm::SetText).size(), 1u);
  EXPECT_EQ(FindWindowW(nullptr, u"NOLTE — NOLTE Satış"), h);
  // Null stands for a part that is not compared, and the class name is found whatever its case.
  EXPECT_EQ(FindWindowW(u"WebView", nullptr), h);
  EXPECT_EQ(FindWindowW(nullptr, u"yok"), nullptr);
  SetWindowTextW(h, nullptr);
  EXPECT_EQ(GetWindowTextW(h), u"");
}

TEST_F(SimPencere, SimgelerDosyadanVeKaynaktan) {
  Hwnd h = pencereAc();
  auto klasor = std::filesystem::temp_directory_path() / ("vn-sim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(klasor);
  {
    // write with a length is needed because the bytes contain zeros, where << would stop. Each
    // stream is a temporary that closes at the end of its statement, so the files are complete
    // before they are loaded.
    std::ofstream(klasor / "iyi.ico", std::ios::binary).write("\0\0\1\0\1\0", 6);
    std::ofstream(klasor / "kotu.ico", std::ios::binary) << "PNG";
  }
  auto yol = [&](const char* ad) {
    // Widens the path byte by byte, which holds for plain ASCII paths.
    std::string s = (klasor / ad).string();
    return std::u16string(s.begin(), s.end());
  };
  Hicon buyuk = LoadImageW(nullptr, yol("iyi.ico").c_str(), image::Icon, 256, 256, lr::LoadFromFile);
  ASSERT_NE(buyuk, nullptr);
  EXPECT_EQ(sim::simgeBilgisi(buyuk).cx, 256);
  EXPECT_EQ(LoadImageW(nullptr, yol("kotu.ico").c_str(), image::Icon, 32, 32, lr::LoadFromFile), nullptr);
  EXPECT_EQ(LoadImageW(nullptr, yol("yok.ico").c_str(), image::Icon, 32, 32, lr::LoadFromFile), nullptr);
  SendMessageW(h, wm::SetIcon, icon::Big, reinterpret_cast<Lparam>(buyuk));
  EXPECT_EQ(sim::bilgi(h).simgeBuyuk, buyuk);
  EXPECT_EQ(SendMessageW(h, wm::GetIcon, icon::Big, 0), reinterpret_cast<Lresult>(buyuk));

  Hinstance modul = GetModuleHandleExW(0, nullptr);
  Hicon k1 = LoadImageW(modul, kaynakNo(1), image::Icon, 0, 0, lr::DefaultSize | lr::Shared);
  ASSERT_NE(k1, nullptr);
  EXPECT_EQ(sim::simgeBilgisi(k1).kaynak, 1);
  // With Shared, the same resource gives the same handle again instead of a second icon.
  EXPECT_EQ(LoadImageW(modul, kaynakNo(1), image::Icon, 0, 0, lr::DefaultSize | lr::Shared), k1);
  EXPECT_EQ(LoadImageW(modul, kaynakNo(2), image::Icon, 0, 0, lr::DefaultSize), nullptr);
  EXPECT_NE(LoadImageW(nullptr, kaynakNo(IdiApplication), image::Icon, 32, 32, 0), nullptr);
  std::filesystem::remove_all(klasor);
}

TEST_F(SimPencere, DwmOzellikleriTekTekReddedilir) {
  Hwnd h = pencereAc();
  sim::dwmBilinenler({19, 20});  // an older Windows 10: no caption colours
  std::uint32_t bir = 1, renk = 0x0020110B;
  EXPECT_TRUE(DwmSetWindowAttributeAvailable());
  EXPECT_EQ(DwmSetWindowAttribute(h, dwma::UseImmersiveDarkMode, &bir, 4), hr::Ok);
  EXPECT_EQ(DwmSetWindowAttribute(h, dwma::CaptionColor, &renk, 4), hr::InvalidArg);
  auto b = sim::bilgi(h);
  EXPECT_EQ(b.dwm.at(dwma::UseImmersiveDarkMode), 1u);
  EXPECT_EQ(b.dwm.count(dwma::CaptionColor), 0u);
  // The refused attribute is counted as a call although it was not stored with the window.
  EXPECT_EQ(sim::dwmCagrilari().size(), 2u);
  sim::dwmVar(false);
  EXPECT_FALSE(DwmSetWindowAttributeAvailable());
}

TEST_F(SimPencere, EkranOlculeriBirincilMonitordan) {
  sim::monitorlerAyarla({sim::monitorKaydi(-1280, 0, 1280, 1024), sim::monitorKaydi(0, 0, 1600, 900, 30, true)});
  EXPECT_EQ(GetSystemMetrics(sm::CxScreen), 1600);
  EXPECT_EQ(GetSystemMetrics(sm::CyScreen), 900);
  // The left monitor starts at -1280 and the right one ends at 1600: 2880 in all. The screen
  // height above is the full 900, taskbar included.
  EXPECT_EQ(GetSystemMetrics(sm::CxVirtualScreen), 2880);
  EXPECT_EQ(GetSystemMetrics(sm::CMonitors), 2);
  EXPECT_EQ(GetSystemMetrics(sm::CxIcon), 32);
}

}  // namespace
}  // namespace vn::win::test
