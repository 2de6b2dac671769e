// Simulated process-wide services: program starts, COM, identity, module, command line.
#include "sim_fixture.hpp"

namespace vn::win::test {
namespace {

using SimSistem = SimTest;

TEST_F(SimSistem, SureclerKaydedilirVeYanitlanir) {
  Komut rundll;
  rundll.program = u"rundll32";
  rundll.argumanlar = {u"url.dll,FileProtocolHandler", u"https://go.microsoft.com/fwlink/p/?LinkId=2124703"};
  // surecBaslat returns error text, so an empty string means the start went through. It does not
  // wait for the program to end, whereas surecCalistir does and hands back the exit code.
  EXPECT_EQ(surecBaslat(rundll), "");
  sim::surecYanitlayici([](const Komut& k) {
    SurecSonucu s;
    if (k.program == u"powershell") s.cikisKodu = 1;
    return s;
  });
  Komut ps;
  ps.program = u"powershell";
  ps.argumanlar = {u"-NoProfile", u"-Command", u"Write-Host 'a b'"};
  ps.gizli = true;
  auto sonuc = surecCalistir(ps);
  EXPECT_TRUE(sonuc.basladi());
  EXPECT_EQ(sonuc.cikisKodu, 1u);
  auto kayit = sim::surecler();
  ASSERT_EQ(kayit.size(), 2u);
  EXPECT_FALSE(kayit[0].beklendi);
  EXPECT_EQ(kayit[0].komutSatiri, u"rundll32 url.dll,FileProtocolHandler https://go.microsoft.com/fwlink/p/?LinkId=2124703");
  EXPECT_TRUE(kayit[1].beklendi);
  EXPECT_TRUE(kayit[1].komut.gizli);
  // Only the argument with spaces gets double quotes; the single quotes inside it pass through
  // untouched.
  EXPECT_EQ(kayit[1].komutSatiri, u"powershell -NoProfile -Command \"Write-Host 'a b'\"");
  EXPECT_FALSE(surecBaslat(Komut{}).empty());
}

TEST_F(SimSistem, ComIlklendirmeThreadBasina) {
  EXPECT_EQ(CoInitializeEx(nullptr, coinit::ApartmentThreaded), hr::Ok);
  // The COM state belongs to the thread: a repeat in the same mode gives False, another mode gives
  // ChangedMode, and a new thread starts from Ok again.
  EXPECT_EQ(CoInitializeEx(nullptr, coinit::ApartmentThreaded), hr::False);
  EXPECT_EQ(CoInitializeEx(nullptr, coinit::MultiThreaded), hr::ChangedMode);
  Hresult baska = -1;
  std::thread([&] { baska = CoInitializeEx(nullptr, coinit::MultiThreaded); }).join();
  EXPECT_EQ(baska, hr::Ok);
  sim::comSonucu(hr::Fail);
  EXPECT_EQ(CoInitializeEx(nullptr, coinit::ApartmentThreaded), hr::Fail);
  // Three calls here, one on the other thread and the forced failure make five; refused calls are
  // recorded too.
  EXPECT_EQ(sim::comCagrilari().size(), 5u);
  void* p = CoTaskMemAlloc(16);
  ASSERT_NE(p, nullptr);
  CoTaskMemFree(p);
  CoTaskMemFree(nullptr);
}

TEST_F(SimSistem, UygulamaKimligi) {
  EXPECT_EQ(SetCurrentProcessExplicitAppUserModelID(u"VERNOK.Masaustu"), hr::Ok);
  sim::uygulamaKimligiSonucu(hr::Fail);
  EXPECT_EQ(SetCurrentProcessExplicitAppUserModelID(u"VERNOK.nolte"), hr::Fail);
  // The list keeps the order of the calls and holds the refused identity as well.
  EXPECT_EQ(sim::uygulamaKimlikleri(), (std::vector<std::u16string>{u"VERNOK.Masaustu", u"VERNOK.nolte"}));
}

TEST_F(SimSistem, ModulVeKomutSatiri) {
  // Until a test sets a name, the simulation answers with the real path of the test program;
  // setting std::nullopt makes the query fail.
  auto gercek = GetModuleFileNameW(GetModuleHandleExW(0, nullptr));
  ASSERT_TRUE(gercek.has_value());
  EXPECT_NE(gercek->find(u"vn_win_sim_test"), std::u16string::npos);
  EXPECT_FALSE(GetModuleFileNameW(reinterpret_cast<Hinstance>(0x1)).has_value());
  sim::modulDosyaAdi(u"C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK\\VERNOK.exe");
  EXPECT_EQ(*GetModuleFileNameW(nullptr), u"C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK\\VERNOK.exe");
  sim::modulDosyaAdi(std::nullopt);
  EXPECT_FALSE(GetModuleFileNameW(nullptr).has_value());

  EXPECT_NE(GetCommandLineW().find(u"vn_win_sim_test"), std::u16string::npos);
  sim::komutSatiriAyarla(u"\"C:\\a b\\NOLTE.exe\" --UYGULAMA \"x y\"");
  // The outer quotes are removed and the spaces inside them do not split, so three arguments come
  // out.
  auto args = CommandLineToArgvW(GetCommandLineW().c_str());
  EXPECT_EQ(args, (std::vector<std::u16string>{u"C:\\a b\\NOLTE.exe", u"--UYGULAMA", u"x y"}));
}

TEST_F(SimSistem, ThreadKimlikleriFarkliVeSabit) {
  std::uint32_t bu = GetCurrentThreadId();
  EXPECT_NE(bu, 0u);
  EXPECT_EQ(GetCurrentThreadId(), bu);
  std::uint32_t baska = 0;
  // The first thread is alive throughout, so its id cannot be handed to the second one.
  std::thread([&] { baska = GetCurrentThreadId(); }).join();
  EXPECT_NE(baska, bu);
}

}  // namespace
}  // namespace vn::win::test
