// The document store on real files in a temporary folder.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/win/winapi.hpp"
#include "local/fs_path.hpp"
#include "local/store.hpp"
#include "temp_folder.hpp"

namespace vn {
namespace {

namespace fs = std::filesystem;
using deneme::dosyaIcerigi;
using deneme::GeciciKlasor;

// Checks the document store in one process on real files: which names it accepts, what a write
// leaves in the document, its .bak and its .tmp, and what a read gives when there is nothing to
// read. Each case works in its own temporary folder and looks at the files directly as well as
// through the store, so a wrong write cannot be hidden by a matching wrong read. Failure cases
// first put a known document in place where it matters, then check that it survived.
struct AdDurumu {
  std::string ad;
  bool gecerli;
};

TEST(BelgeAdi, PatternDecidesAndRefusedNamesTouchNothing) {
  // The 40 and 41 letter rows pin the length limit from both sides. The last row passes its length
  // explicitly, because a plain literal would end at the NUL and become the valid name "ur".
  const AdDurumu tablo[] = {
      {"urunler", true},
      {"etiket-ayar", true},
      {"fiyat-istatistik", true},
      {"a", true},
      {"0", true},
      {"-", true},
      {std::string(40, 'z'), true},
      {"a-1-b-2", true},
      {"", false},
      {std::string(41, 'z'), false},
      {"Urunler", false},
      {"urun ler", false},
      {" urunler", false},
      {"urun.ler", false},
      {"urunler\n", false},
      {"urunler\r", false},
      {"ürün", false},
      {"a/b", false},
      {"..", false},
      {"a_b", false},
      {std::string("ur\0un", 5), false},
  };
  for (const auto& d : tablo) {
    SCOPED_TRACE("ad: " + d.ad);
    // A new folder for each row, so the count of 0 below also catches a stray lock, .tmp or backup
    // file left by this name.
    GeciciKlasor k;
    EXPECT_EQ(belgeAdiGecerli(d.ad), d.gecerli);
    BelgeYolu y = belgeYolu(k.metin(), d.ad);
    if (d.gecerli) {
      EXPECT_EQ(y.hata, "");
      EXPECT_EQ(y.yol, yolEkle(k.metin(), d.ad + ".json"));
      continue;
    }
    EXPECT_EQ(y.hata, "geçersiz ad");
    EXPECT_EQ(y.yol, "");
    EXPECT_FALSE(belgeYaz(k.metin(), d.ad, "{}"));
    EXPECT_EQ(belgeOku(k.metin(), d.ad), "");
    EXPECT_EQ(deneme::ogeSayisi(k.yol), 0);
  }
}

TEST(BelgeYaz, FirstWriteMakesNoBackupSecondKeepsTheFirstAndNoTmpStays) {
  GeciciKlasor k;
  std::string veri = k.metin() + "/VERNOK/Veri";  // created by the write
  ASSERT_TRUE(belgeYaz(veri, "urunler", "[1]"));
  fs::path belge = fs::path(veri) / "urunler.json";
  EXPECT_EQ(dosyaIcerigi(belge), "[1]");
  EXPECT_FALSE(fs::exists(fs::path(veri) / "urunler.json.bak"));
  EXPECT_FALSE(fs::exists(fs::path(veri) / "urunler.json.tmp"));

  ASSERT_TRUE(belgeYaz(veri, "urunler", "[1,2]"));
  EXPECT_EQ(dosyaIcerigi(belge), "[1,2]");
  EXPECT_EQ(dosyaIcerigi(fs::path(veri) / "urunler.json.bak"), "[1]");
  EXPECT_FALSE(fs::exists(fs::path(veri) / "urunler.json.tmp"));

  ASSERT_TRUE(belgeYaz(veri, "urunler", "[3]"));
  EXPECT_EQ(dosyaIcerigi(belge), "[3]");
  EXPECT_EQ(dosyaIcerigi(fs::path(veri) / "urunler.json.bak"), "[1,2]");
  EXPECT_EQ(belgeOku(veri, "urunler"), "[3]");
}

TEST(BelgeYaz, AnyBytesComeBackUnchanged) {
  GeciciKlasor k;
  // The length of 20 is needed to get past the NUL in the middle: 19 bytes are written out and the
  // twentieth is the literal's own closing NUL.
  std::string metin("{\"a\":\"ş\xC4\x9F\"}\0\xFF\r\n\xEF\xBB\xBF", 20);
  ASSERT_TRUE(belgeYaz(k.metin(), "x", metin));
  EXPECT_EQ(belgeOku(k.metin(), "x"), metin);
  EXPECT_EQ(dosyaIcerigi(k / "x.json"), metin);  // no mark, header or length added
}

TEST(BelgeYaz, LimitIsExactly40MiB) {
  GeciciKlasor k;
  ASSERT_TRUE(belgeYaz(k.metin(), "buyuk", "eski"));
  std::string tam(belgeSiniri, 'x');
  ASSERT_TRUE(belgeYaz(k.metin(), "buyuk", tam));
  // 40 * 1024 * 1024 = 41943040, written out so that a changed constant is noticed.
  EXPECT_EQ(fs::file_size(k / "buyuk.json"), 41943040u);
  EXPECT_EQ(belgeOku(k.metin(), "buyuk"), tam);

  std::string fazla(belgeSiniri + 1, 'y');
  EXPECT_FALSE(belgeYaz(k.metin(), "buyuk", fazla));
  EXPECT_EQ(dosyaIcerigi(k / "buyuk.json"), tam);
  // Still the text from before the full-size write: a refused write must not move the backup on
  // either.
  EXPECT_EQ(dosyaIcerigi(k / "buyuk.json.bak"), "eski");
  EXPECT_FALSE(fs::exists(k / "buyuk.json.tmp"));
}

TEST(BelgeOku, NeverWrittenEmptyOrOnlyBackupReadsEmpty) {
  GeciciKlasor k;
  EXPECT_EQ(belgeOku(k.metin(), "urunler"), "");
  deneme::dosyaYaz(k / "bos.json", "");
  EXPECT_EQ(belgeOku(k.metin(), "bos"), "");
  // A lone backup is not used in place of the document; the read stays empty.
  deneme::dosyaYaz(k / "yedekli.json.bak", "[9]");
  EXPECT_EQ(belgeOku(k.metin(), "yedekli"), "");
  fs::create_directories(k / "klasor.json");
  EXPECT_EQ(belgeOku(k.metin(), "klasor"), "");
}

TEST(BelgeYaz, LeftoverTmpFromACrashIsOverwritten) {
  GeciciKlasor k;
  ASSERT_TRUE(belgeYaz(k.metin(), "d", "bir"));
  // Longer than the text written next, so a write that failed to cut the old file short would
  // leave its tail in the document.
  deneme::dosyaYaz(k / "d.json.tmp", "yarım kalmış uzun bir yazı");
  ASSERT_TRUE(belgeYaz(k.metin(), "d", "iki"));
  EXPECT_EQ(dosyaIcerigi(k / "d.json"), "iki");
  EXPECT_EQ(dosyaIcerigi(k / "d.json.bak"), "bir");
  EXPECT_FALSE(fs::exists(k / "d.json.tmp"));
}

TEST(BelgeYaz, TmpThatCannotBeWrittenLeavesDocumentAndBackup) {
  GeciciKlasor k;
  ASSERT_TRUE(belgeYaz(k.metin(), "d", "bir"));
  ASSERT_TRUE(belgeYaz(k.metin(), "d", "iki"));
  // The inner folder keeps d.json.tmp from being empty, so it cannot be cleared away by a simple
  // delete.
  fs::create_directories(k / "d.json.tmp" / "engel");  // a folder where the companion goes
  EXPECT_FALSE(belgeYaz(k.metin(), "d", "üç"));
  EXPECT_EQ(dosyaIcerigi(k / "d.json"), "iki");
  EXPECT_EQ(dosyaIcerigi(k / "d.json.bak"), "bir");
}

TEST(BelgeYaz, DataFolderThatCannotBeMadeGivesFalse) {
  GeciciKlasor k;
  deneme::dosyaYaz(k / "dosya", "x");  // a file stands where the folder would go
  EXPECT_FALSE(belgeYaz((k / "dosya" / "Veri").string(), "d", "bir"));
}

TEST(BelgeYaz, BackupIsASeparateVersionNotTheNewContent) {
  // The backup may share the old file's storage; replacing the document must not change it.
  GeciciKlasor k;
  // Three different lengths and letters make any mix visible: if the third write went into storage
  // shared with the backup, the backup would no longer be exactly 50 b's.
  ASSERT_TRUE(belgeYaz(k.metin(), "d", std::string(100000, 'a')));
  ASSERT_TRUE(belgeYaz(k.metin(), "d", std::string(50, 'b')));
  ASSERT_TRUE(belgeYaz(k.metin(), "d", std::string(70, 'c')));
  EXPECT_EQ(dosyaIcerigi(k / "d.json"), std::string(70, 'c'));
  EXPECT_EQ(dosyaIcerigi(k / "d.json.bak"), std::string(50, 'b'));
}

TEST(BelgeYaz, SecondWriterWaitsForTheLockHolder) {
  GeciciKlasor k;
  ASSERT_TRUE(belgeYaz(k.metin(), "urunler", "ilk"));
  // Holds the document's lock file from the test itself, so the write in the thread below has to
  // wait for it.
  win::DosyaKilidi tutulan = win::dosyaKilitle(k.metin("urunler.json.lock"), 1000);
  ASSERT_NE(tutulan.tutamak, -1);
  // -1 means the write has not returned yet, 0 that it failed and 1 that it succeeded. It is
  // atomic because it is read while the thread may still be running.
  std::atomic<int> sonuc{-1};
  std::thread yazici([&] { sonuc = belgeYaz(k.metin(), "urunler", "ikinci") ? 1 : 0; });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(sonuc.load(), -1) << "wrote while another writer held the document";
  EXPECT_EQ(dosyaIcerigi(k / "urunler.json"), "ilk");
  // Must come before the join: the thread is waiting for this lock, so joining first would hold up
  // both.
  win::kilidiBirak(tutulan);
  yazici.join();
  EXPECT_EQ(sonuc.load(), 1);
  EXPECT_EQ(dosyaIcerigi(k / "urunler.json"), "ikinci");
}

}  // namespace
}  // namespace vn
