// The folder and file operations the store, the export and the installer stand
// on, on real files: the simulated layer natively, the Win32 layer under Wine.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/win/winapi.hpp"
#include "temp_folder.hpp"

namespace vn {
namespace {

namespace fs = std::filesystem;
using deneme::GeciciKlasor;
using win::YolTuru;

#ifdef _WIN32
const std::string ayirac = "\\";
#else
const std::string ayirac = "/";
#endif

// The operations here that return text give "" on success and something else on failure, so
// EXPECT_NE with "" means the call must fail.
TEST(DosyaIslemleri, CreatesEveryMissingFolderAndAcceptsOneThatIsThere) {
  GeciciKlasor k;
  // Three levels are missing at once, with blanks and Turkish letters in their names.
  const std::string derin = k.metin("Müşteri Verisi") + ayirac + "a b" + ayirac + "ğüşiöç";
  EXPECT_EQ(win::klasorOlustur(derin), "");
  EXPECT_EQ(win::yolTuru(derin), YolTuru::klasor);
  EXPECT_EQ(win::klasorOlustur(derin), "");
  EXPECT_EQ(win::klasorOlustur(derin + ayirac), "") << "a trailing separator";
  // A file where a folder should be is an error, and the file stays.
  ASSERT_EQ(win::dosyaYazKalici(k.metin("dosya"), "x"), "");
  EXPECT_NE(win::klasorOlustur(k.metin("dosya")), "");
  // Here the file stands in the middle of the path, not at its end; both places must fail.
  EXPECT_NE(win::klasorOlustur(k.metin("dosya") + ayirac + "alt"), "");
  EXPECT_EQ(win::yolTuru(k.metin("dosya")), YolTuru::dosya);
}

TEST(DosyaIslemleri, TellsFilesFoldersAndNothing) {
  GeciciKlasor k;
  ASSERT_EQ(win::dosyaYazKalici(k.metin("a.json"), "12345"), "");
  EXPECT_EQ(win::yolTuru(k.metin("a.json")), YolTuru::dosya);
  EXPECT_EQ(win::yolTuru(k.metin()), YolTuru::klasor);
  EXPECT_EQ(win::yolTuru(k.metin("yok")), YolTuru::yok);
  EXPECT_EQ(win::yolTuru(k.metin("yok") + ayirac + "alt"), YolTuru::yok);
  // The second path holds a NUL after "a.json". Cut there, as a C string would be, it would name
  // the existing file and give dosya; it must count as unknown instead. The NUL is built as a
  // one-character string because a literal would end at it.
  for (const std::string& kotu : {std::string(), k.metin("a.json") + std::string(1, '\0') + "x"})
    EXPECT_EQ(win::yolTuru(kotu), YolTuru::bilinmiyor);

  // Starts at a value the file does not have, so a call that leaves it untouched is noticed.
  std::uint64_t boyut = 99;
  EXPECT_EQ(win::dosyaBoyutu(k.metin("a.json"), boyut), "");
  EXPECT_EQ(boyut, 5u);
  EXPECT_NE(win::dosyaBoyutu(k.metin(), boyut), "");
  EXPECT_NE(win::dosyaBoyutu(k.metin("yok"), boyut), "");
  // The 5 from the successful call must not survive the failed ones: a failure leaves zero, not a
  // stale size.
  EXPECT_EQ(boyut, 0u);
}

TEST(DosyaIslemleri, RemovesFilesAndEmptyFoldersButNeverAFolderWithSomethingInIt) {
  GeciciKlasor k;
  ASSERT_EQ(win::klasorOlustur(k.metin("bos")), "");
  ASSERT_EQ(win::klasorOlustur(k.metin("dolu")), "");
  ASSERT_EQ(win::dosyaYazKalici(k.metin("dolu") + ayirac + "kullanici.lnk", "x"), "");
  ASSERT_EQ(win::dosyaYazKalici(k.metin("f.txt"), "x"), "");

  EXPECT_EQ(win::yolSil(k.metin("f.txt")), "");
  EXPECT_EQ(win::yolSil(k.metin("bos")), "");
  EXPECT_EQ(win::yolSil(k.metin("yok")), "") << "nothing there is success";
  // A folder with something in it must give an error, and the file inside must still be there
  // afterwards, as the last check shows.
  EXPECT_NE(win::yolSil(k.metin("dolu")), "");
  EXPECT_EQ(win::yolTuru(k.metin("f.txt")), YolTuru::yok);
  EXPECT_EQ(win::yolTuru(k.metin("bos")), YolTuru::yok);
  EXPECT_EQ(win::yolTuru(k.metin("dolu") + ayirac + "kullanici.lnk"), YolTuru::dosya);
}

TEST(DosyaIslemleri, RemovesATreeWithEverythingInIt) {
  GeciciKlasor k;
  const std::string kok = k.metin("VERNOK");
  for (const std::string& alt : {std::string("a"), "a" + ayirac + "b", "a" + ayirac + "b" + ayirac + "ç"})
    ASSERT_EQ(win::klasorOlustur(kok + ayirac + alt), "");
  // One file on each of three levels, so folders can go only after what they hold.
  for (const std::string& dosya : {std::string("x.lnk"), "a" + ayirac + "y.lnk", "a" + ayirac + "b" + ayirac + "z ş.lnk"})
    ASSERT_EQ(win::dosyaYazKalici(kok + ayirac + dosya, "x"), "");
  // Lies beside the tree, to show that the removal does not reach its parent folder.
  ASSERT_EQ(win::dosyaYazKalici(k.metin("kalir.txt"), "x"), "");

  EXPECT_EQ(win::agacSil(kok), "");
  EXPECT_EQ(win::yolTuru(kok), YolTuru::yok);
  EXPECT_EQ(win::yolTuru(k.metin("kalir.txt")), YolTuru::dosya) << "only the tree goes";
  EXPECT_EQ(win::agacSil(kok), "") << "nothing there is success";
  EXPECT_EQ(win::agacSil(k.metin("kalir.txt")), "") << "a file is removed as itself";
  EXPECT_EQ(win::yolTuru(k.metin("kalir.txt")), YolTuru::yok);
}

#ifdef _WIN32
TEST(DosyaIslemleri, ANameThatIsNotUtf8NamesNoFileOnWindows) {
  GeciciKlasor k;
  // The bytes FF and FE never occur in UTF-8. A conversion that put a replacement character in
  // their place would create a file under another name, so the folder must stay empty.
  const std::string kotu = k.metin() + ayirac + "a\xff\xfe.json";
  std::string okunan;
  EXPECT_NE(win::dosyaYazKalici(kotu, "x"), "");
  EXPECT_NE(win::dosyaOkuTamami(kotu, okunan), "");
  EXPECT_NE(win::klasorOlustur(kotu), "");
  // Unknown rather than yok: a name that cannot be converted says nothing about what is on the
  // disk.
  EXPECT_EQ(win::yolTuru(kotu), YolTuru::bilinmiyor);
  EXPECT_TRUE(fs::is_empty(k.yol)) << "nothing was made under a changed name";
}

TEST(DosyaIslemleri, BothSlashesAndDriveRootsOnWindows) {
  GeciciKlasor k;
  // One path mixes both separators and must give three nested folders, found again below through
  // backslashes alone.
  EXPECT_EQ(win::klasorOlustur(k.metin() + "/ileri/geri\\son"), "");
  EXPECT_EQ(win::yolTuru(k.metin() + "\\ileri\\geri\\son"), YolTuru::klasor);
  // A root has no parent and cannot be created, so walking up a path must accept it as it stands.
  EXPECT_EQ(win::klasorOlustur("C:\\"), "") << "a drive's root is there already";
}
#endif

}  // namespace
}  // namespace vn
