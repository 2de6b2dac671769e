// Versions, the conditional write and the shared folder with its local copy, on real
// files in temporary folders (natively, and on the Windows file operations under Wine,
// there also with the shared folder as a drive-letter path and a \\?\ long path).
#include <gtest/gtest.h>

#include <string>

#include "core/win/winapi.hpp"
#include "local/fs_path.hpp"
#include "local/shared_folder.hpp"
#include "local/store.hpp"
#include "local/store_versions.hpp"
#include "temp_folder.hpp"

namespace vn {
namespace {

using deneme::dosyaIcerigi;
using deneme::GeciciKlasor;

TEST(KosulluYazim, WritesOnlyAtTheVersionGivenAndEveryWriteChangesIt) {
  GeciciKlasor k;
  const std::string d = k.metin();
  SurumluMetin ilk = belgeOkuSurumlu(d, "urunler");
  ASSERT_TRUE(ilk.okundu);
  EXPECT_EQ(ilk.metin, "");
  EXPECT_FALSE(ilk.surum.empty());

  KosulluYazim a = belgeYazKosullu(d, "urunler", "[1]", ilk.surum);
  ASSERT_EQ(a.sonuc, YazimSonucu::yazildi);
  EXPECT_NE(a.surum, ilk.surum);
  // A second writer still holding the first version finds the newer one and writes nothing.
  KosulluYazim b = belgeYazKosullu(d, "urunler", "[2]", ilk.surum);
  EXPECT_EQ(b.sonuc, YazimSonucu::yeniSurumVar);
  EXPECT_EQ(b.surum, a.surum);
  EXPECT_EQ(belgeOku(d, "urunler"), "[1]");
  // A plain write changes the version too, once versions are in use.
  ASSERT_TRUE(belgeYaz(d, "urunler", "[3]"));
  SurumluMetin son = belgeOkuSurumlu(d, "urunler");
  EXPECT_EQ(son.metin, "[3]");
  EXPECT_NE(son.surum, a.surum);
  EXPECT_EQ(belgeSurumu(d, "urunler"), son.surum);
  EXPECT_EQ(belgeYazKosullu(d, "urunler", "[4]", a.surum).sonuc, YazimSonucu::yeniSurumVar);
  EXPECT_EQ(belgeYazKosullu(d, "urunler", "[4]", son.surum).sonuc, YazimSonucu::yazildi);
  EXPECT_EQ(dosyaIcerigi(k / "urunler.json.bak"), "[3]");
  EXPECT_EQ(yazimSonucuMetni(YazimSonucu::yeniSurumVar), "yeni");
}

TEST(KosulluYazim, RefusesBadNamesAndTooLargeTextsTouchingNothing) {
  GeciciKlasor k;
  EXPECT_EQ(belgeYazKosullu(k.metin(), "Urunler", "[]", "").sonuc, YazimSonucu::basarisiz);
  EXPECT_FALSE(belgeOkuSurumlu(k.metin(), "a b").okundu);
  const std::string buyuk(belgeSiniri + 1, 'x');
  EXPECT_EQ(belgeYazKosullu(k.metin(), "urunler", buyuk, "").sonuc, YazimSonucu::basarisiz);
  EXPECT_EQ(win::yolTuru(k.metin("urunler.json")), win::YolTuru::yok);
}

TEST(KosulluYazim, PlainWritesWithoutVersionsLeaveNoVersionFile) {
  GeciciKlasor k;
  ASSERT_TRUE(belgeYaz(k.metin(), "etiket-ayar", "{}"));
  EXPECT_EQ(win::yolTuru(k.metin("etiket-ayar.json.surum")), win::YolTuru::yok);
}

// The shared folder and the data folder of one machine.
struct Makine {
  GeciciKlasor veriKok, ortakKok;
  std::string veri() const { return veriKok.metin("Veri"); }
  std::string ortak() const { return ortakKok.metin(); }
};

void ortakKlasoruDene(const std::string& veri, const std::string& ortak) {
  SCOPED_TRACE("ortak: " + ortak);
  // Nothing chosen: the data folder, as without this feature.
  ASSERT_TRUE(depoYaz(veri, "urunler", "[\"yerel\"]"));
  EXPECT_EQ(depoOku(veri, "urunler"), "[\"yerel\"]");

  // Choosing the folder brings this machine's list to a share that has none.
  ASSERT_EQ(ortakKlasorKaydet(veri, "  " + ortak + "  "), "");
  EXPECT_EQ(ortakKlasorOku(veri), ortak);
  EXPECT_EQ(belgeOku(ortak, "urunler"), "[\"yerel\"]");

  SurumluMetin o = depoOkuSurumlu(veri, "urunler");
  ASSERT_TRUE(o.okundu);
  EXPECT_FALSE(o.yerelKopya);
  KosulluYazim y = depoYazKosullu(veri, "urunler", "[\"ortak\"]", o.surum);
  ASSERT_EQ(y.sonuc, YazimSonucu::yazildi);
  EXPECT_EQ(belgeOku(ortak, "urunler"), "[\"ortak\"]");
  // The local copy follows the share, with its version.
  EXPECT_EQ(belgeOku(veri, "urunler"), "[\"ortak\"]");
  EXPECT_EQ(belgeSurumu(veri, "urunler"), y.surum);
  // Other documents stay in the data folder.
  ASSERT_TRUE(depoYaz(veri, "etiket-ayar", "{}"));
  EXPECT_EQ(win::yolTuru(yolEkle(ortak, "etiket-ayar.json")), win::YolTuru::yok);
}

void paylasimGiderse(const std::string& veri, const std::string& ortak, const std::string& uzakta) {
  SurumluMetin o = depoOkuSurumlu(veri, "urunler");
  ASSERT_TRUE(o.okundu);
  ASSERT_EQ(win::dosyaYerineKoy(ortak, uzakta), "");
  // Reads answer from the local copy at the share's version; writes fail and touch nothing.
  SurumluMetin kopya = depoOkuSurumlu(veri, "urunler");
  EXPECT_TRUE(kopya.yerelKopya);
  EXPECT_EQ(kopya.metin, o.metin);
  EXPECT_EQ(kopya.surum, o.surum);
  EXPECT_EQ(depoOku(veri, "urunler"), o.metin);
  EXPECT_EQ(depoSurumu(veri, "urunler").surum, o.surum);
  EXPECT_TRUE(depoSurumu(veri, "urunler").yerelKopya);
  EXPECT_EQ(depoYazKosullu(veri, "urunler", "[\"bekleyen\"]", kopya.surum).sonuc, YazimSonucu::basarisiz);
  EXPECT_FALSE(depoYaz(veri, "urunler", "[\"bekleyen\"]"));
  EXPECT_EQ(belgeOku(veri, "urunler"), o.metin);
  // Back again: the write held at the copy's version goes through.
  ASSERT_EQ(win::dosyaYerineKoy(uzakta, ortak), "");
  EXPECT_EQ(depoYazKosullu(veri, "urunler", "[\"bekleyen\"]", kopya.surum).sonuc, YazimSonucu::yazildi);
  EXPECT_EQ(belgeOku(ortak, "urunler"), "[\"bekleyen\"]");
}

TEST(OrtakKlasor, ListGoesToTheShareWithALocalCopy) {
  Makine m;
  ortakKlasoruDene(m.veri(), m.ortak());
}

TEST(OrtakKlasor, ShareAwayAnswersFromTheLocalCopyAndRefusesWrites) {
  Makine m;
  ortakKlasoruDene(m.veri(), m.ortak());
  paylasimGiderse(m.veri(), m.ortak(), m.ortak() + "-uzakta");
}

TEST(OrtakKlasor, TwoMachinesSeeOneListAndNeverOverwriteEachOther) {
  Makine a;
  GeciciKlasor bVeri;
  const std::string b = bVeri.metin("Veri");
  ASSERT_EQ(ortakKlasorKaydet(a.veri(), a.ortak()), "");
  ASSERT_EQ(ortakKlasorKaydet(b, a.ortak()), "");
  SurumluMetin oa = depoOkuSurumlu(a.veri(), "urunler"), ob = depoOkuSurumlu(b, "urunler");
  ASSERT_EQ(depoYazKosullu(a.veri(), "urunler", "[\"a\"]", oa.surum).sonuc, YazimSonucu::yazildi);
  EXPECT_EQ(depoYazKosullu(b, "urunler", "[\"b\"]", ob.surum).sonuc, YazimSonucu::yeniSurumVar);
  EXPECT_EQ(depoOku(b, "urunler"), "[\"a\"]");
}

TEST(OrtakKlasor, TryAnswersTheReasonAndAFailedTryChangesNothing) {
  Makine m;
  EXPECT_EQ(ortakKlasorDene(m.ortak()), "");
  const std::string yok = m.ortak() + "-yok";
  EXPECT_EQ(ortakKlasorDene(yok), "Klasör bulunamadı: " + yok);
  ASSERT_TRUE(belgeYaz(m.ortak(), "dosya", "x"));
  const std::string dosya = yolEkle(m.ortak(), "dosya.json");
  EXPECT_EQ(ortakKlasorDene(dosya), "Bu yol bir klasör değil: " + dosya);
  EXPECT_EQ(ortakKlasorDene("   "), "Klasör yolu boş.");
  EXPECT_NE(ortakKlasorKaydet(m.veri(), yok), "");
  EXPECT_EQ(ortakKlasorOku(m.veri()), "");
  // No test file is left behind.
  ASSERT_EQ(ortakKlasorKaydet(m.veri(), m.ortak()), "");
  int dosyalar = 0;
  for (const auto& g : std::filesystem::directory_iterator(m.ortakKok.yol))
    if (g.path().filename().string().rfind("vernok-deneme-", 0) == 0) ++dosyalar;
  EXPECT_EQ(dosyalar, 0);
  // An empty folder forgets the setting.
  EXPECT_EQ(ortakKlasorKaydet(m.veri(), ""), "");
  EXPECT_EQ(ortakKlasorOku(m.veri()), "");
}

#ifdef _WIN32
// Windows only: the shared folder as a drive-letter path and as a \\?\ long path
// (past MAX_PATH, where Windows needs the prefix).
TEST(OrtakKlasorWindows, DriveLetterPath) {
  Makine m;
  const std::string ortak = m.ortak();
  ASSERT_TRUE(ortak.size() > 2 && ortak[1] == ':') << ortak;
  ortakKlasoruDene(m.veri(), ortak);
  paylasimGiderse(m.veri(), ortak, ortak + "-uzakta");
}

TEST(OrtakKlasorWindows, LongPathWithTheExtendedPrefix) {
  Makine m;
  std::string uzun = m.ortak();
  for (int i = 0; uzun.size() < 300; ++i) uzun += "\\klasor-uzun-ad-" + std::to_string(i);
  const std::string onekli = "\\\\?\\" + uzun;
  ASSERT_EQ(win::klasorOlustur(onekli), "");
  ASSERT_EQ(win::yolTuru(onekli), win::YolTuru::klasor);
  ortakKlasoruDene(m.veri(), onekli);
  paylasimGiderse(m.veri(), onekli, onekli + "-uzakta");
  // The same folder given without the prefix is reached too (the seam adds it).
  EXPECT_EQ(belgeOku(uzun, "urunler"), "[\"bekleyen\"]");
  EXPECT_EQ(win::agacSil("\\\\?\\" + m.ortak()), "");
}
#endif

}  // namespace
}  // namespace vn
