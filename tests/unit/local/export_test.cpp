// The file export on real files; Explorer cannot run here, its start is recorded.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/folders.hpp"
#include "core/utf.hpp"
#include "core/win/sim/sim.hpp"
#include "local/export.hpp"
#include "local/export_name.hpp"
#include "local/fs_path.hpp"
#include "temp_folder.hpp"

namespace vn {
namespace {

namespace fs = std::filesystem;
using deneme::dosyaIcerigi;
using deneme::GeciciKlasor;

// disaAdTemizle trims the blanks, drops trailing separators, then keeps what follows the last
// separator or the drive's colon: "C:liste.csv" and "../../liste.csv" both end as "liste.csv".
// Only that last element is judged, so dots earlier in a path do no harm.
TEST(DisaAd, NameCleaningTable) {
  const std::pair<std::string, std::string> kabul[] = {
      {"liste.csv", "liste.csv"},
      {"  liste.csv \t\n", "liste.csv"},
      {"\xC2\xA0liste.csv\xE3\x80\x80", "liste.csv"},  // Unicode blanks too
      {"a/b/liste.csv", "liste.csv"},
      {"a\\b\\liste.csv", "liste.csv"},
      {"C:\\Users\\x\\Belgeler\\liste.csv", "liste.csv"},
      {"C:liste.csv", "liste.csv"},
      {"c:/x/liste.csv", "liste.csv"},
      {"\\\\sunucu\\paylasim\\liste.csv", "liste.csv"},
      {"../../liste.csv", "liste.csv"},
      {"klasor/", "klasor"},
      {"Ürün Listesi.CSV", "Ürün Listesi.CSV"},
      {"...", "..."},
  };
  for (const auto& [ad, beklenen] : kabul) {
    auto temiz = disaAdTemizle(ad);
    ASSERT_TRUE(temiz.has_value()) << ad;
    EXPECT_EQ(*temiz, beklenen) << ad;
  }
  // Refused when no usable last element is left: a drive or share root ("\\sunucu\pay" has a
  // server and a share but no file), or a last element of one or two dots. The rest hold a
  // character Windows forbids in names; "a:b:c" still has a colon after its drive part is gone.
  const std::string red[] = {"", "   ", ".", "..", "x/..", "a\\.", "C:", "c:\\", "C:/", "/", "\\\\", "\\\\sunucu\\pay",
                             "a?.csv", "a*b", "a\"b", "a<b", "a>b", "a|b", "a:b:c"};
  for (const auto& ad : red) EXPECT_FALSE(disaAdTemizle(ad).has_value()) << ad;
}

// The name must end in the four characters ".csv", in either case of letters. A bare ".csv"
// counts, while "acsv" lacks the dot.
TEST(DisaAd, ByteOrderMarkOnlyForCsvEndings) {
  const std::pair<std::string, bool> tablo[] = {
      {"a.csv", true},  {"a.CSV", true},    {"a.Csv", true},       {".csv", true},
      {"a.txt", false}, {"a.csv.txt", false}, {"a.csvx", false},   {"acsv", false},
      {"csv", false},   {"a.cs", false},
  };
  for (const auto& [ad, bom] : tablo) EXPECT_EQ(disaBomGerekir(ad), bom) << ad;
}

class Disa : public ::testing::Test {
 protected:
  GeciciKlasor ev;
  void SetUp() override {
    // The recorded starts are global to the process, so they are cleared before and after each
    // test; USERPROFILE then sends the export into the temporary folder.
    win::sim::sifirla();
    ::setenv("USERPROFILE", ev.metin().c_str(), 1);
  }
  void TearDown() override { win::sim::sifirla(); }
  fs::path klasor() const { return ev.yol / "Documents" / "VERNOK"; }
};

TEST_F(Disa, SavesUnderTheLastElementWithMarkForCsvAndShowsItInExplorer) {
  struct Durum {
    std::string ad, dosya;
    bool bom;
  };
  const Durum tablo[] = {
      {" C:\\Users\\x\\ürünler.CSV ", "ürünler.CSV", true},
      {"a/b/liste.csv.txt", "liste.csv.txt", false},
      {"C:etiket.txt", "etiket.txt", false},
  };
  for (const Durum& d : tablo) {
    SCOPED_TRACE(d.ad);
    // Cleared for each row, or the second row would find two starts where one is expected.
    win::sim::sifirla();
    std::string yol = disaKaydet(d.ad, "ad;fiyat\nçay;12,50\n");
    EXPECT_EQ(yol, (klasor() / d.dosya).string());
    EXPECT_EQ(dosyaIcerigi(klasor() / d.dosya), std::string(d.bom ? "\xEF\xBB\xBF" : "") + "ad;fiyat\nçay;12,50\n");
    auto surecler = win::sim::surecler();
    ASSERT_EQ(surecler.size(), 1u);
    EXPECT_EQ(surecler[0].komut.program, u"explorer");
    EXPECT_EQ(surecler[0].komut.argumanlar, (std::vector<std::u16string>{u"/select,", utf16Metin(yol)}));
    EXPECT_FALSE(surecler[0].beklendi);
  }
  // Three rows with three different names leave exactly three entries, so a write leaves no extra
  // file behind.
  EXPECT_EQ(deneme::ogeSayisi(klasor()), 3);
}

TEST_F(Disa, RefusedNamesWriteNothingAndStartNothing) {
  for (const char* ad : {"", "   ", ".", "..", "C:", "D:\\", "ne?.csv"}) {
    EXPECT_EQ(disaKaydet(ad, "x"), "") << ad;
  }
  // The folder may be absent or empty; it is counted only once it is known to exist.
  EXPECT_FALSE(fs::exists(klasor()) && deneme::ogeSayisi(klasor()) > 0);
  EXPECT_TRUE(win::sim::surecler().empty());
}

TEST_F(Disa, ExportingTwiceUnderOneNameReplacesTheFile) {
  std::string ilk = disaKaydet("liste.csv", "uzun bir ilk içerik");
  // The second text is shorter, so bytes left over from the first would show in the content check.
  std::string ikinci = disaKaydet("liste.csv", "kısa");
  EXPECT_EQ(ilk, ikinci);
  EXPECT_EQ(dosyaIcerigi(ilk), "\xEF\xBB\xBFkısa");
  EXPECT_EQ(win::sim::surecler().size(), 2u);
}

TEST_F(Disa, AFailedWriteGivesEmptyAndNoExplorer) {
  fs::create_directories(klasor() / "liste.csv");  // a folder stands where the file goes
  EXPECT_EQ(disaKaydet("liste.csv", "x"), "");
  EXPECT_TRUE(win::sim::surecler().empty());
}

TEST_F(Disa, EmptyTextOfACsvIsJustTheMark) {
  // The mark depends on the name alone, so an empty text still gives a three-byte file.
  std::string yol = disaKaydet("bos.csv", "");
  EXPECT_EQ(dosyaIcerigi(yol), "\xEF\xBB\xBF");
}

}  // namespace
}  // namespace vn
