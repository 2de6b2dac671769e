#include <gtest/gtest.h>

#include "sim_window.hpp"
#include "window/titlebar.hpp"

namespace {

TEST(KoyuBaslik, SetsTheFourAttributesAndSurvivesUnknownOnes) {
  vn::test::SimPencere t;
  vn::win::sim::dwmBilinenler({20, 35});  // an older Windows: 19 and 36 refused
  vn::koyuBaslik(t.hwnd);
  const auto c = vn::win::sim::dwmCagrilari();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].ozellik, 20u);
  EXPECT_EQ(c[1].ozellik, 19u);
  EXPECT_EQ(c[2].ozellik, 35u);
  EXPECT_EQ(c[2].deger, 0x0020110Bu);
  EXPECT_EQ(c[3].ozellik, 36u);
  EXPECT_EQ(c[3].deger, 0x00F5EBE6u);
  const auto d = vn::win::sim::bilgi(t.hwnd).dwm;
  EXPECT_EQ(d.at(20), 1u);
  EXPECT_EQ(d.at(35), 0x0020110Bu);
  EXPECT_EQ(d.count(36), 0u);
}

TEST(KoyuBaslik, DoesNothingWithoutDwm) {
  vn::test::SimPencere t;
  vn::win::sim::dwmVar(false);
  vn::koyuBaslik(t.hwnd);
  EXPECT_TRUE(vn::win::sim::dwmCagrilari().empty());
}

TEST(SimgeAta, PrefersTheInstalledIcon) {
  vn::test::SimPencere t;
  const auto kurulu = t.kok / "Local" / "Programs" / "VERNOK" / "simge" / "nolte.ico";
  t.yaz(kurulu, std::string("\0\0\1\0", 4) + "icon");
  vn::simgeAta(t.hwnd, "nolte");
  const auto b = vn::win::sim::bilgi(t.hwnd);
  const auto buyuk = vn::win::sim::simgeBilgisi(b.simgeBuyuk);
  const auto kucuk = vn::win::sim::simgeBilgisi(b.simgeKucuk);
  ASSERT_TRUE(buyuk.var);
  EXPECT_EQ(buyuk.cx, 256);
  EXPECT_EQ(kucuk.cx, 32);
  EXPECT_EQ(std::filesystem::path(buyuk.dosya), kurulu);
}

TEST(SimgeAta, FallsBackToTheEmbeddedIconViaTheTempFolder) {
  vn::test::SimPencere t;
  vn::simgeAta(t.hwnd, "irves");
  const auto gecici = t.kok / "vernok-irves.ico";
  ASSERT_TRUE(std::filesystem::exists(gecici));
  const auto b = vn::win::sim::bilgi(t.hwnd);
  EXPECT_EQ(std::filesystem::path(vn::win::sim::simgeBilgisi(b.simgeBuyuk).dosya), gecici);
  EXPECT_EQ(std::filesystem::path(vn::win::sim::simgeBilgisi(b.simgeKucuk).dosya), gecici);
}

TEST(SimgeAta, LeavesTheLauncherWithItsClassIcon) {
  vn::test::SimPencere t;
  vn::simgeAta(t.hwnd, "baslatici");
  const auto b = vn::win::sim::bilgi(t.hwnd);
  EXPECT_EQ(b.simgeBuyuk, nullptr);
  EXPECT_EQ(b.simgeKucuk, nullptr);
  EXPECT_FALSE(std::filesystem::exists(t.kok / "vernok-baslatici.ico"));
}

}  // namespace
