// The store's durable replace against a read-only folder and a full disk that are
// real: mounts made for the run by mounts-run.sh (a read-only view of a folder, a
// 1 MiB tmpfs), written to through Wine's own file calls. A failed save says why in
// the words a page shows, and the document already on disk stays byte for byte.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "local/store.hpp"
#include "local/store_versions.hpp"

namespace vn {
namespace {

std::string ortam(const char* ad) {
  const char* d = std::getenv(ad);
  return d ? d : "";
}

// The runner's folders, or the reason the test cannot run here.
#define BAGLAMALAR_GEREKLI()                                                                 \
  do {                                                                                       \
    if (!ortam("VN_BAGLAMA_YOK").empty()) GTEST_SKIP() << ortam("VN_BAGLAMA_YOK");           \
    if (ortam("VN_SALT_OKUNUR").empty()) GTEST_SKIP() << "run through tests/windows/local/mounts-run.sh"; \
  } while (0)

std::wstring genis(const std::string& s) {
  std::wstring w(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), static_cast<int>(w.size()));
  return w;
}

// A file's bytes, or "<yok>" when it cannot be read.
std::string baytlar(const std::string& yol) {
  HANDLE h = CreateFileW(genis(yol).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<yok>";
  std::string s;
  char tampon[4096];
  DWORD n = 0;
  while (ReadFile(h, tampon, sizeof tampon, &n, nullptr) && n > 0) s.append(tampon, n);
  CloseHandle(h);
  return s;
}

bool var(const std::string& yol) { return GetFileAttributesW(genis(yol).c_str()) != INVALID_FILE_ATTRIBUTES; }

const std::string eski = "[{\"barkod\":\"8690000000011\",\"ad\":\"Süzme yoğurt\",\"fiyat\":12.5}]";

// The document and its version as they were, and no new copy left behind.
struct Durum {
  std::string belge, surum;
};
Durum durum(const std::string& klasor) {
  return {baytlar(klasor + "\\urunler.json"), baytlar(klasor + "\\urunler.json.surum")};
}
void yerindeDuruyor(const std::string& klasor, const Durum& once) {
  const Durum simdi = durum(klasor);
  EXPECT_EQ(simdi.belge, once.belge);
  EXPECT_EQ(simdi.surum, once.surum);
  EXPECT_FALSE(var(klasor + "\\urunler.json.tmp"));
}

TEST(StoreOnRealMounts, AReadOnlyFolderRefusesTheSaveWithItsReasonAndKeepsTheDocument) {
  BAGLAMALAR_GEREKLI();
  const std::string yazilir = ortam("VN_YAZILIR"), salt = ortam("VN_SALT_OKUNUR");
  ASSERT_TRUE(belgeYaz(yazilir, "urunler", eski));
  const SurumluMetin once = belgeOkuSurumlu(yazilir, "urunler");
  ASSERT_TRUE(once.okundu);
  const Durum onceki = durum(yazilir);
  ASSERT_EQ(onceki.belge, eski);
  // The same folder, seen where nothing may be written: the list still reads.
  const SurumluMetin okunan = belgeOkuSurumlu(salt, "urunler");
  EXPECT_TRUE(okunan.okundu);
  EXPECT_EQ(okunan.metin, eski);
  EXPECT_EQ(okunan.surum, once.surum);

  const std::string yeni = "[{\"barkod\":\"8690000000011\",\"fiyat\":13}]";
  const KosulluYazim kosullu = belgeYazKosullu(salt, "urunler", yeni, once.surum);
  const KosulluYazim duz = belgeYazNedenli(salt, "urunler", yeni);
  // a document not there yet (the settings' first save)
  const KosulluYazim ilk = belgeYazNedenli(salt, "ayarlar", "{}");
  // Wine answers a read-only mount as Windows answers a folder the user may not write
  // (access denied), already at the lock file: that is the folder's refusal, not
  // another program saving.
  for (const KosulluYazim* r : {&kosullu, &duz, &ilk}) {
    EXPECT_EQ(r->sonuc, YazimSonucu::basarisiz);
    EXPECT_EQ(r->neden, "klasöre yazma izni yok") << r->neden;
  }
  yerindeDuruyor(yazilir, onceki);
  EXPECT_FALSE(var(yazilir + "\\ayarlar.json"));
  // Writable again (the folder's own path): the save goes through with the version the page holds.
  EXPECT_EQ(belgeYazKosullu(yazilir, "urunler", yeni, once.surum).sonuc, YazimSonucu::yazildi);
  EXPECT_EQ(baytlar(salt + "\\urunler.json"), yeni);
}

// Fills the disk with one file, to the last byte it takes.
struct Dolgu {
  HANDLE h = INVALID_HANDLE_VALUE;
  LONGLONG boyut = 0;
  DWORD sonHata = 0;
  explicit Dolgu(const std::string& yol) {
    h = CreateFileW(genis(yol).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    const std::string blok(4096, 'd');
    DWORD n = 0;
    while (WriteFile(h, blok.data(), static_cast<DWORD>(blok.size()), &n, nullptr) && n == blok.size()) {
    }
    sonHata = GetLastError();
    LARGE_INTEGER b;
    if (GetFileSizeEx(h, &b)) boyut = b.QuadPart;
  }
  // Leaves `bayt` of room on the disk; 0 when done, else the system's error.
  DWORD birak(LONGLONG bayt) {
    if (bayt == 0) return 0;  // as filled (Wine's SetEndOfFile writes a byte at the end)
    LARGE_INTEGER yer;
    yer.QuadPart = boyut - bayt;
    if (!SetFilePointerEx(h, yer, nullptr, FILE_BEGIN) || !SetEndOfFile(h)) return GetLastError();
    return 0;
  }
  ~Dolgu() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

TEST(StoreOnRealMounts, AFullDiskRefusesTheSaveAndKeepsTheDocument) {
  BAGLAMALAR_GEREKLI();
  const std::string disk = ortam("VN_KUCUK_DISK");
  ASSERT_TRUE(belgeYaz(disk, "urunler", eski));
  ASSERT_TRUE(belgeOkuSurumlu(disk, "urunler").okundu);
  const std::string yeni(64 * 1024, 'y');
  {
    Dolgu dolgu(disk + "\\dolgu");
    ASSERT_NE(dolgu.h, INVALID_HANDLE_VALUE);
    ASSERT_EQ(dolgu.sonHata, static_cast<DWORD>(ERROR_DISK_FULL));
    // Room for nothing, for a part of the new copy, for all of it but nothing beside it,
    // and for a little more: the save fails whole or succeeds whole, never half.
    for (LONGLONG kalan : {0LL, 4096LL, 32768LL, 65536LL, 69632LL}) {
      SCOPED_TRACE(kalan);
      ASSERT_EQ(dolgu.birak(kalan), 0u);
      const KosulluYazim r = belgeYazKosullu(disk, "urunler", yeni, belgeOkuSurumlu(disk, "urunler").surum);
      EXPECT_FALSE(var(disk + "\\urunler.json.tmp"));
      if (r.sonuc == YazimSonucu::yazildi) {
        EXPECT_GE(kalan, 65536);
        EXPECT_EQ(baytlar(disk + "\\urunler.json"), yeni);
        break;  // more room would only do the same
      }
      EXPECT_EQ(r.sonuc, YazimSonucu::basarisiz);
      EXPECT_EQ(r.neden, "disk dolu");
      EXPECT_EQ(baytlar(disk + "\\urunler.json"), eski);
      const KosulluYazim duz = belgeYazNedenli(disk, "urunler", yeni);
      EXPECT_EQ(duz.sonuc, YazimSonucu::basarisiz);
      EXPECT_EQ(duz.neden, "disk dolu");
      EXPECT_EQ(baytlar(disk + "\\urunler.json"), eski);
      EXPECT_FALSE(var(disk + "\\urunler.json.tmp"));
    }
  }
  // Room again: the next save goes through.
  ASSERT_TRUE(DeleteFileW(genis(disk + "\\dolgu").c_str()));
  const SurumluMetin simdi = belgeOkuSurumlu(disk, "urunler");
  const std::string sonraki(100 * 1024, 's');
  EXPECT_EQ(belgeYazKosullu(disk, "urunler", sonraki, simdi.surum).sonuc, YazimSonucu::yazildi);
  EXPECT_EQ(baytlar(disk + "\\urunler.json"), sonraki);
}

}  // namespace
}  // namespace vn
