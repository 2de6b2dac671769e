// Crash consistency and two writers, with real child processes writing real files.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <random>
#include <thread>

#include "child_process.hpp"
#include "local/store.hpp"
#include "temp_folder.hpp"
#include "versions.hpp"

namespace vn {
namespace {

namespace fs = std::filesystem;
using deneme::GeciciKlasor;

// Puts the document store under real child processes: one test kills a lone writer at random
// moments, the other lets two writers race while the parent keeps reading. Each text follows from
// its writer, number and size limit, so the parent parses the pair out of the file, rebuilds the
// text and compares. A torn or mixed file therefore fails to decode. Child and decoder must get
// the same limit, or whole versions would look broken. A death delay of 0 lets the child finish
// its count.
std::intptr_t yaziciBaslat(const GeciciKlasor& k, int yazar, int ilk, int adet, std::size_t enBuyuk,
                           long long olumUs) {
  return deneme::cocukBaslat(deneme::yanindakiProgram("vn_store_writer"),
                             {k.metin(), "urunler", std::to_string(yazar), std::to_string(ilk),
                              std::to_string(adet), std::to_string(enBuyuk), std::to_string(olumUs)});
}

TEST(BelgeCokmesi, KilledWriterAlwaysLeavesAWholeEarlierOrLaterVersion) {
  constexpr std::size_t enBuyuk = 256 * 1024;
  GeciciKlasor k;
  ASSERT_TRUE(belgeYaz(k.metin(), "urunler", deneme::surum(0, 0, enBuyuk)));
  std::mt19937 rastgele(20261215);
  // Delays run from 1 microsecond to 100 ms, so some kills come before the first write and others
  // after many.
  std::uniform_int_distribution<long long> olum(1, 100000);
  int son = 0, yarimKalan = 0, ilerleyen = 0;
  for (int tur = 0; tur < 300; ++tur) {
    SCOPED_TRACE("tur " + std::to_string(tur));
    // Numbering goes on from the last surviving version, which keeps the numbers rising across
    // rounds; the huge count keeps the child writing until its timer ends it.
    auto cocuk = yaziciBaslat(k, 0, son + 1, 1000000, enBuyuk, olum(rastgele));
    ASSERT_NE(cocuk, -1);
    ASSERT_EQ(deneme::cocukBekle(cocuk), 9) << "the writer must be killed mid-run";

    auto belge = deneme::coz(deneme::dosyaIcerigi(k / "urunler.json"), enBuyuk);
    ASSERT_TRUE(belge.has_value()) << "the document is not one whole version";
    // An equal number is fine: the child died before it replaced the document.
    ASSERT_GE(belge->sira, son) << "an older version came back";
    if (belge->sira > son) ++ilerleyen;
    son = belge->sira;
    if (fs::exists(k / "urunler.json.bak")) {
      auto yedek = deneme::coz(deneme::dosyaIcerigi(k / "urunler.json.bak"), enBuyuk);
      ASSERT_TRUE(yedek.has_value()) << "the backup is not one whole version";
      EXPECT_LE(yedek->sira, belge->sira);
    }
    if (fs::exists(k / "urunler.json.tmp")) ++yarimKalan;
  }
  std::printf("kills during a write (a .tmp left behind): %d of 300; kills after progress: %d\n", yarimKalan,
              ilerleyen);
  EXPECT_GT(yarimKalan, 0) << "no kill landed inside a write: the test proved nothing";
  EXPECT_GT(ilerleyen, 0);
}

TEST(BelgeCokmesi, TwoWritersOneDocumentEveryReadWholeLastWriteWins) {
  constexpr std::size_t enBuyuk = 64 * 1024;
  constexpr int adet = 500;
  GeciciKlasor k;
  ASSERT_TRUE(belgeYaz(k.metin(), "urunler", deneme::surum(0, 0, enBuyuk)));
  auto a = yaziciBaslat(k, 1, 1, adet, enBuyuk, 0);
  auto b = yaziciBaslat(k, 2, 1, adet, enBuyuk, 0);
  ASSERT_NE(a, -1);
  ASSERT_NE(b, -1);
  std::atomic<int> bitti{0};
  int kodA = -1, kodB = -1;
  std::thread ba([&] { kodA = deneme::cocukBekle(a); ++bitti; });
  std::thread bb([&] { kodB = deneme::cocukBekle(b); ++bitti; });

  // Numbers are compared per writer only, because the order between the two writers is not fixed.
  // Writer 0 is the starting document.
  std::map<int, int> enSon{{0, 0}, {1, 0}, {2, 0}};
  int okuma = 0, bozuk = 0, geriGiden = 0;
  while (bitti.load() < 2) {
    std::string metin = belgeOku(k.metin(), "urunler");
    ++okuma;
    auto s = deneme::coz(metin, enBuyuk);
    if (!s) {
      ++bozuk;
      continue;
    }
    if (s->sira < enSon[s->yazar]) ++geriGiden;
    enSon[s->yazar] = s->sira;
  }
  ba.join();
  bb.join();
  std::printf("reads while writing: %d\n", okuma);
  EXPECT_EQ(kodA, 0) << "a write of writer 1 failed";
  EXPECT_EQ(kodB, 0) << "a write of writer 2 failed";
  EXPECT_EQ(bozuk, 0) << "reads that were not one whole version";
  EXPECT_EQ(geriGiden, 0) << "a writer's version went back in time";
  auto son = deneme::coz(belgeOku(k.metin(), "urunler"), enBuyuk);
  ASSERT_TRUE(son.has_value());
  // Both writers end at number 500, so this holds whichever of them came last.
  EXPECT_EQ(son->sira, adet) << "the last completed write is one of the writers' last";
  EXPECT_FALSE(fs::exists(k / "urunler.json.tmp"));
  auto yedek = deneme::coz(deneme::dosyaIcerigi(k / "urunler.json.bak"), enBuyuk);
  EXPECT_TRUE(yedek.has_value());
}

}  // namespace
}  // namespace vn
