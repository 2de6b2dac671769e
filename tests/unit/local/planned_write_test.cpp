// The planned write: a text built from the known text's runs of elements and the pieces
// sent, refused as "nothing to build on" whenever the plan does not fit what the host
// knows; through the store, read then written at the versions each step gave.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "local/known_store.hpp"
#include "local/known_text.hpp"
#include "local/planned_write.hpp"
#include "local/store.hpp"
#include "temp_folder.hpp"

namespace vn {
namespace {

using deneme::GeciciKlasor;

const std::vector<std::string> parcalar = {R"({"n":9})", "", R"({"n":7},{"n":8})"};

PlanliMetin kur(const std::string& bilinen, const std::string& plan, std::size_t sinir = belgeSiniri) {
  const auto ogeler = diziOgeleri(bilinen);
  EXPECT_TRUE(ogeler.has_value()) << bilinen;
  return planliMetin(bilinen, ogeler.value_or(std::vector<OgeAraligi>{}), parcalar, plan, sinir);
}

// The same five elements, loosely and tightly written: the runs come out the same.
const std::string gevsek = R"( [{"n":0}, {"n":1},
  {"n":2} ,{"n": 3 },{"n":4}] )";
const std::string siki = R"([{"n":0},{"n":1},{"n":2},{"n": 3 },{"n":4}])";

TEST(PlanliMetin, CopiesRunsAndPiecesInTheOrderNamed) {
  const std::pair<std::string, std::string> durumlar[] = {
      {"[]", "[]"},
      {"[[0,5]]", R"([{"n":0},{"n":1},{"n":2},{"n": 3 },{"n":4}])"},
      {"[[0,2],0,[3,5]]", R"([{"n":0},{"n":1},{"n":9},{"n": 3 },{"n":4}])"},
      {"[0,[1,5]]", R"([{"n":9},{"n":1},{"n":2},{"n": 3 },{"n":4}])"},
      {"[[0,4],0]", R"([{"n":0},{"n":1},{"n":2},{"n": 3 },{"n":9}])"},
      {"[[0,1],[2,3],[4,5]]", R"([{"n":0},{"n":2},{"n":4}])"},
      {"[[0,2],1,[2,5]]", R"([{"n":0},{"n":1},{"n":2},{"n": 3 },{"n":4}])"},
      {"[1,[0,1],1,1,[1,2],1]", R"([{"n":0},{"n":1}])"},
      {"[[0,0],0,[5,5]]", R"([{"n":9}])"},
      {"[1]", "[]"},
      {"[1,1,[2,2]]", "[]"},
      {"[[2,3],2,0,[4,5]]", R"([{"n":2},{"n":7},{"n":8},{"n":9},{"n":4}])"},
      {"[[4,5],[0,1]]", R"([{"n":4},{"n":0}])"},
      {" [ [0 , 1] ,\n 0 ] ", R"([{"n":0},{"n":9}])"},
      {"[[1,3],[1,3]]", R"([{"n":1},{"n":2},{"n":1},{"n":2}])"},
  };
  for (const std::string* bilinen : {&gevsek, &siki}) {
    for (const auto& [plan, beklenen] : durumlar) {
      const PlanliMetin r = kur(*bilinen, plan);
      EXPECT_EQ(r.durum, PlanDurumu::tamam) << plan << " on " << *bilinen;
      EXPECT_EQ(r.metin, beklenen) << plan << " on " << *bilinen;
    }
  }
  // A known text with no elements: only pieces and empty runs.
  EXPECT_EQ(kur("[]", "[[0,0],2]").metin, R"([{"n":7},{"n":8}])");
}

TEST(PlanliMetin, APlanThatDoesNotFitIsNothingToBuildOn) {
  const std::string durumlar[] = {
      "",          "   ",        "{}",          "0",          "\"[0]\"",      "[0",         "[0]]",
      "[3]",       "[-1]",       "[0.5]",       "[1.0]",      "[1e0]",        "[\"0\"]",    "[null]",
      "[true]",    "[{\"a\":0}]", "[[0]]",      "[[]]",       "[[0,1,2]]",    "[[3,2]]",    "[[0,6]]",
      "[[6,6]]",   "[[-1,2]]",   "[[0,\"1\"]]", "[[0,1.5]]",  "[[0,[1]]]",    "[0,[0,5],3]", "[[0,1],[5,4]]",
      "[18446744073709551616]",  "[[0,18446744073709551615]]",
  };
  for (const std::string& plan : durumlar) {
    const PlanliMetin r = kur(gevsek, plan);
    EXPECT_EQ(r.durum, PlanDurumu::tabansiz) << plan;
    EXPECT_EQ(r.metin, "") << plan;
  }
  EXPECT_EQ(planliMetin("[]", {}, {}, "[0]").durum, PlanDurumu::tabansiz) << "no pieces sent";
}

TEST(PlanliMetin, ATextOverTheLimitIsRefusedAsTooLarge) {
  const std::string tam = R"([{"n":0},{"n":1},{"n":2},{"n": 3 },{"n":4},{"n":9}])";
  EXPECT_EQ(kur(gevsek, "[[0,5],0]", tam.size()).metin, tam) << "exactly at the limit";
  EXPECT_EQ(kur(gevsek, "[[0,5],0]", tam.size() - 1).durum, PlanDurumu::cokBuyuk);
  // One run named many times stops at the limit rather than growing without end.
  std::string cok = "[";
  for (int i = 0; i < 100000; ++i) cok += i ? ",[0,5]" : "[0,5]";
  cok += "]";
  EXPECT_EQ(kur(siki, cok, 4096).durum, PlanDurumu::cokBuyuk);
  // A plan that does not fit is refused as such, however long it would be.
  EXPECT_EQ(kur(siki, cok.substr(0, cok.size() - 1) + ",[9,9]]", 4096).durum, PlanDurumu::tabansiz);
}

// A product list as a page writes it.
std::string kayitMetni(int n, const std::string& ad) {
  return "{\"kod\":\"" + std::to_string(n) + "\",\"ad\":\"" + ad + " \\\"" + std::to_string(n) + "\\\" [a,b]\"}";
}

std::string liste(const std::vector<std::string>& kayitlar) {
  std::string s = "[";
  for (std::size_t i = 0; i < kayitlar.size(); ++i) s += (i ? "," : "") + kayitlar[i];
  return s + "]";
}

std::vector<std::string> tek(std::string s) { return {std::move(s)}; }

// A document written, then read as a page reads it (which the host keeps as the known
// text); not read when the write failed.
SurumluMetin yazipOku(const std::string& d, const std::string& ad, const std::string& metin) {
  if (!belgeYaz(d, ad, metin)) return SurumluMetin{};
  return depoOkuTaban(d, ad);
}

TEST(PlanliYazim, BuildsOnWhatWasReadThenOnWhatWasWritten) {
  GeciciKlasor k;
  const std::string d = k.metin(), ad = "planli-liste";
  std::vector<std::string> kayitlar;
  for (int i = 0; i < 1000; ++i) kayitlar.push_back(kayitMetni(i, "Ürün"));
  const SurumluMetin okunan = yazipOku(d, ad, liste(kayitlar));
  ASSERT_TRUE(okunan.okundu);
  ASSERT_EQ(okunan.metin, liste(kayitlar));

  // One record changed.
  kayitlar[500] = kayitMetni(500, "Değişti");
  const PlanliYazim bir = depoYazPlanli(d, ad, tek(kayitlar[500]), "[[0,500],0,[501,1000]]", okunan.surum);
  ASSERT_FALSE(bir.tabansiz);
  ASSERT_EQ(bir.yazim.sonuc, YazimSonucu::yazildi) << bir.yazim.neden;
  EXPECT_NE(bir.yazim.surum, okunan.surum);
  EXPECT_EQ(belgeOku(d, ad), liste(kayitlar));
  EXPECT_EQ(belgeSurumu(d, ad), bir.yazim.surum);

  // The next builds on the text just written, at the version the write gave.
  kayitlar[0] = kayitMetni(0, "İlk");
  kayitlar.push_back(kayitMetni(1000, "Yeni"));
  kayitlar.erase(kayitlar.begin() + 10, kayitlar.begin() + 20);
  const PlanliYazim iki = depoYazPlanli(d, ad, std::vector<std::string>{kayitlar[0], kayitlar.back()},
                                        "[0,[1,10],[20,1000],1]", bir.yazim.surum);
  ASSERT_FALSE(iki.tabansiz);
  ASSERT_EQ(iki.yazim.sonuc, YazimSonucu::yazildi) << iki.yazim.neden;
  EXPECT_NE(iki.yazim.surum, bir.yazim.surum);
  EXPECT_EQ(belgeOku(d, ad), liste(kayitlar));

  // A page still at an older version: the host knows no text there.
  for (const std::string& eski : {okunan.surum, bir.yazim.surum, std::string(), std::string("yok")}) {
    const PlanliYazim r = depoYazPlanli(d, ad, tek(kayitMetni(1, "x")), "[[0,1],0]", eski);
    EXPECT_TRUE(r.tabansiz) << eski;
  }
  EXPECT_EQ(belgeOku(d, ad), liste(kayitlar));
  EXPECT_EQ(belgeSurumu(d, ad), iki.yazim.surum);
}

TEST(PlanliYazim, AnotherWritersChangeIsFoundAndReadAgain) {
  GeciciKlasor k;
  const std::string d = k.metin(), ad = "planli-baska";
  const SurumluMetin okunan = yazipOku(d, ad, "[1,2,3]");
  ASSERT_TRUE(okunan.okundu);
  // Another program writes; this one still knows the text it read.
  const KosulluYazim baska = belgeYazKosullu(d, ad, "[1,2,3,4]", okunan.surum);
  ASSERT_EQ(baska.sonuc, YazimSonucu::yazildi);
  const PlanliYazim r = depoYazPlanli(d, ad, tek("5"), "[[0,3],0]", okunan.surum);
  EXPECT_FALSE(r.tabansiz);
  EXPECT_EQ(r.yazim.sonuc, YazimSonucu::yeniSurumVar);
  EXPECT_EQ(r.yazim.surum, baska.surum);
  EXPECT_EQ(belgeOku(d, ad), "[1,2,3,4]");
  // Read again, the plan builds on the other program's text.
  const SurumluMetin yeni = depoOkuTaban(d, ad);
  const PlanliYazim s = depoYazPlanli(d, ad, tek("5"), "[[0,4],0]", yeni.surum);
  ASSERT_EQ(s.yazim.sonuc, YazimSonucu::yazildi);
  EXPECT_EQ(belgeOku(d, ad), "[1,2,3,4,5]");
}

TEST(PlanliYazim, ConditionalWritesKeepTheirTextButFailedOnesDoNot) {
  GeciciKlasor k;
  const std::string d = k.metin(), ad = "planli-yazilan";
  const SurumluMetin bos = depoOkuTaban(d, ad);
  ASSERT_TRUE(bos.okundu);
  EXPECT_TRUE(depoYazPlanli(d, ad, tek("1"), "[0]", bos.surum).tabansiz) << "an empty read keeps nothing";
  const KosulluYazim ilk = depoYazKosulluTaban(d, ad, std::make_shared<const std::string>("[ \"a\" ]"), bos.surum);
  ASSERT_EQ(ilk.sonuc, YazimSonucu::yazildi);
  // A refused write leaves the known text as it was.
  EXPECT_EQ(depoYazKosulluTaban(d, ad, std::make_shared<const std::string>("[\"z\"]"), bos.surum).sonuc,
            YazimSonucu::yeniSurumVar);
  const PlanliYazim r = depoYazPlanli(d, ad, tek("\"b\""), "[[0,1],0]", ilk.surum);
  ASSERT_EQ(r.yazim.sonuc, YazimSonucu::yazildi);
  EXPECT_EQ(belgeOku(d, ad), R"(["a","b"])");
  // A text written that is no array is nothing to build on.
  const KosulluYazim kotu = depoYazKosulluTaban(d, ad, std::make_shared<const std::string>("{}"), r.yazim.surum);
  ASSERT_EQ(kotu.sonuc, YazimSonucu::yazildi);
  EXPECT_TRUE(depoYazPlanli(d, ad, tek("1"), "[0]", kotu.surum).tabansiz);
  EXPECT_EQ(belgeOku(d, ad), "{}");
}

TEST(PlanliYazim, RefusalsWriteNothing) {
  GeciciKlasor k;
  const std::string d = k.metin(), ad = "planli-ret";
  const SurumluMetin okunan = yazipOku(d, ad, "[1,2]");
  ASSERT_TRUE(okunan.okundu);
  EXPECT_TRUE(depoYazPlanli(d, ad, std::nullopt, "[[0,2]]", okunan.surum).tabansiz) << "pieces missing";
  EXPECT_TRUE(depoYazPlanli(d, ad, tek("3"), "[1]", okunan.surum).tabansiz);
  EXPECT_TRUE(depoYazPlanli(d, ad, tek("3"), "[[0,3]]", okunan.surum).tabansiz);
  EXPECT_TRUE(depoYazPlanli(d, ad, tek("3"), "{\"0\":0}", okunan.surum).tabansiz);
  EXPECT_TRUE(depoYazPlanli(d, "Gecersiz", tek("3"), "[0]", okunan.surum).tabansiz);
  EXPECT_EQ(belgeOku(d, ad), "[1,2]");
  EXPECT_EQ(belgeSurumu(d, ad), okunan.surum);
}

TEST(PlanliYazim, ATextOverTheDocumentLimitFailsAsTheStoresWriteDoes) {
  GeciciKlasor k;
  const std::string d = k.metin(), ad = "planli-buyuk";
  const std::string buyuk = "[\"" + std::string(belgeSiniri / 2, 'x') + "\"]";
  const SurumluMetin okunan = yazipOku(d, ad, buyuk);
  ASSERT_TRUE(okunan.okundu);
  const PlanliYazim r = depoYazPlanli(d, ad, tek("1"), "[[0,1],[0,1]]", okunan.surum);
  EXPECT_FALSE(r.tabansiz);
  EXPECT_EQ(r.yazim.sonuc, YazimSonucu::basarisiz);
  EXPECT_EQ(r.yazim.neden, belgeYazKosullu(d, ad, std::string(belgeSiniri + 1, ' '), okunan.surum).neden);
  EXPECT_EQ(r.yazim.neden, cokBuyukNedeni);
  EXPECT_EQ(belgeSurumu(d, ad), okunan.surum);
  // Just under the limit it is written.
  const PlanliYazim s = depoYazPlanli(d, ad, tek("1"), "[[0,1],0]", okunan.surum);
  ASSERT_EQ(s.yazim.sonuc, YazimSonucu::yazildi);
  EXPECT_EQ(belgeOku(d, ad).size(), buyuk.size() + 2);
}

}  // namespace
}  // namespace vn
