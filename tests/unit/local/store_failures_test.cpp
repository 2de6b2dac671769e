// The store when a write cannot be done, and the versions of documents written by
// anything else, on real files in a temporary folder. Natively the disk's room is
// played by the in-memory Windows (writes answer "disk full" part-way); under Wine a
// document held open without sharing is real.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/win/winapi.hpp"
#include "local/store.hpp"
#include "local/store_versions.hpp"
#include "temp_folder.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include "core/win/sim/sim.hpp"
#endif

namespace vn {
namespace {

namespace fs = std::filesystem;
using deneme::dosyaIcerigi;
using deneme::dosyaYaz;
using deneme::GeciciKlasor;

const std::string eski = "[{\"barkod\":\"8690000000011\",\"fiyat\":12.5}]";

// What a failed write must leave: the document as it was, no new copy lying about.
void yerindeDuruyor(const GeciciKlasor& k, const std::string& belge = "urunler.json") {
  EXPECT_EQ(dosyaIcerigi(k / belge), eski);
  EXPECT_FALSE(fs::exists(k / (belge + ".tmp")));
}

#ifndef _WIN32
TEST(StoreFailures, AFullDiskPartWayLeavesTheDocumentWholeAndSaysSo) {
  const std::string yeni(20000, 'y');
  // The disk fills before the new copy starts, inside it, at its last byte, and just
  // after it (inside the version file).
  for (std::int64_t kalan : {std::int64_t{0}, std::int64_t{100}, std::int64_t{19999}, std::int64_t{20010}}) {
    SCOPED_TRACE(kalan);
    GeciciKlasor k;
    ASSERT_TRUE(belgeYaz(k.metin(), "urunler", eski));
    const SurumluMetin once = belgeOkuSurumlu(k.metin(), "urunler");
    ASSERT_TRUE(once.okundu);
    win::sim::diskKalani(kalan);
    const KosulluYazim plain = belgeYazNedenli(k.metin(), "urunler", yeni);
    // A failed write may leave a version that only looks newer (never a newer text under an old one).
    const std::string surum = belgeSurumu(k.metin(), "urunler");
    win::sim::diskKalani(kalan);
    const KosulluYazim kosullu = belgeYazKosullu(k.metin(), "urunler", yeni, surum);
    win::sim::diskKalani(-1);
    for (const KosulluYazim& r : {plain, kosullu}) {
      EXPECT_EQ(r.sonuc, YazimSonucu::basarisiz);
      EXPECT_EQ(r.neden, "disk dolu");
    }
    yerindeDuruyor(k);
    EXPECT_EQ(belgeOkuSurumlu(k.metin(), "urunler").metin, eski);
    // Room again: the next save goes through.
    const SurumluMetin simdi = belgeOkuSurumlu(k.metin(), "urunler");
    EXPECT_EQ(belgeYazKosullu(k.metin(), "urunler", yeni, simdi.surum).sonuc, YazimSonucu::yazildi);
    EXPECT_EQ(dosyaIcerigi(k / "urunler.json"), yeni);
  }
}
#endif

TEST(StoreFailures, ReasonsOfRefusedWrites) {
  GeciciKlasor k;
  EXPECT_EQ(belgeYazNedenli(k.metin(), "Kötü Ad", "x").neden, "geçersiz belge adı");
  EXPECT_EQ(belgeYazNedenli(k.metin(), "urunler", std::string(belgeSiniri + 1, 'x')).neden, "belge çok büyük");
  const KosulluYazim iyi = belgeYazNedenli(k.metin(), "urunler", "[]");
  EXPECT_EQ(iyi.sonuc, YazimSonucu::yazildi);
  EXPECT_EQ(iyi.neden, "");
}

#ifdef _WIN32
std::wstring genis(const fs::path& p) { return p.wstring(); }

TEST(StoreFailuresUnderWine, ADocumentHeldOpenWithoutSharingStaysWhole) {
  GeciciKlasor k;
  ASSERT_TRUE(belgeYaz(k.metin(), "urunler", eski));
  const SurumluMetin once = belgeOkuSurumlu(k.metin(), "urunler");
  // As another program that opened the list and shares nothing.
  HANDLE tutan = CreateFileW(genis(k / "urunler.json").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(tutan, INVALID_HANDLE_VALUE);
  const KosulluYazim r = belgeYazKosullu(k.metin(), "urunler", "[\"yeni\"]", once.surum);
  CloseHandle(tutan);
  EXPECT_EQ(r.sonuc, YazimSonucu::basarisiz);
  EXPECT_NE(r.neden.find("başka bir programda açık"), std::string::npos) << r.neden;
  yerindeDuruyor(k);
  // Let go: the save goes through with the version the page still holds, or the one it re-reads.
  const SurumluMetin simdi = belgeOkuSurumlu(k.metin(), "urunler");
  EXPECT_EQ(simdi.metin, eski);
  EXPECT_EQ(belgeYazKosullu(k.metin(), "urunler", "[\"yeni\"]", simdi.surum).sonuc, YazimSonucu::yazildi);
}

#endif

TEST(StoreVersions, APlainFileCopyChangesTheVersionAndIsTakenInAsAnotherChange) {
  GeciciKlasor k;
  ASSERT_TRUE(belgeYaz(k.metin(), "urunler", eski));
  const SurumluMetin ilk = belgeOkuSurumlu(k.metin(), "urunler");
  ASSERT_TRUE(ilk.okundu);
  // Unchanged, the version stays the token, read after read.
  EXPECT_EQ(belgeSurumu(k.metin(), "urunler"), ilk.surum);
  EXPECT_EQ(belgeOkuSurumlu(k.metin(), "urunler").surum, ilk.surum);
  EXPECT_EQ(ilk.surum.find('~'), std::string::npos);

  // A backup copied back by hand: no token written with it.
  const std::string kopya = "[{\"barkod\":\"8690000000028\",\"fiyat\":7}]";
  dosyaYaz(k / "yedek.json", kopya);
#ifdef _WIN32
  // (mingw's copy_file refuses to overwrite; Explorer's copy is CopyFile anyway)
  ASSERT_TRUE(CopyFileW(genis(k / "yedek.json").c_str(), genis(k / "urunler.json").c_str(), FALSE));
#else
  fs::copy_file(k / "yedek.json", k / "urunler.json", fs::copy_options::overwrite_existing);
#endif
  const std::string sonra = belgeSurumu(k.metin(), "urunler");
  EXPECT_NE(sonra, ilk.surum);
  EXPECT_EQ(belgeSurumu(k.metin(), "urunler"), sonra);  // and stays so while nothing changes
  const SurumluMetin okunan = belgeOkuSurumlu(k.metin(), "urunler");
  EXPECT_EQ(okunan.surum, sonra);
  EXPECT_EQ(okunan.metin, kopya);

  // A save made against the old version is told of the newer one, as with another machine's.
  const KosulluYazim eskiyle = belgeYazKosullu(k.metin(), "urunler", "[]", ilk.surum);
  EXPECT_EQ(eskiyle.sonuc, YazimSonucu::yeniSurumVar);
  EXPECT_EQ(eskiyle.surum, sonra);
  const KosulluYazim yeniyle = belgeYazKosullu(k.metin(), "urunler", "[]", sonra);
  EXPECT_EQ(yeniyle.sonuc, YazimSonucu::yazildi);
  EXPECT_EQ(belgeSurumu(k.metin(), "urunler"), yeniyle.surum);
}

TEST(StoreVersions, TheSameSizeAtAnotherTimeIsAnotherVersion) {
  GeciciKlasor k;
  ASSERT_TRUE(belgeYaz(k.metin(), "urunler", eski));
  const std::string ilk = belgeOkuSurumlu(k.metin(), "urunler").surum;
  std::string ayni = eski;
  ayni[ayni.find("12.5")] = '9';  // same length, other text
  dosyaYaz(k / "urunler.json", ayni);
  fs::last_write_time(k / "urunler.json", fs::last_write_time(k / "urunler.json") + std::chrono::seconds(3));
  EXPECT_NE(belgeSurumu(k.metin(), "urunler"), ilk);
}

TEST(StoreVersions, ATokenFileOfAnOlderProgramGivesAStableVersion) {
  GeciciKlasor k;
  ASSERT_TRUE(belgeYaz(k.metin(), "urunler", eski));
  dosyaYaz(k / "urunler.json.surum", "0123456789abcdef\n");
  const std::string v = belgeSurumu(k.metin(), "urunler");
  EXPECT_EQ(v.rfind("0123456789abcdef", 0), 0u);
  EXPECT_EQ(belgeOkuSurumlu(k.metin(), "urunler").surum, v);
  EXPECT_EQ(belgeYazKosullu(k.metin(), "urunler", "[]", v).sonuc, YazimSonucu::yazildi);
}

}  // namespace
}  // namespace vn
