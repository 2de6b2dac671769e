#include "local/store_versions.hpp"

#include <chrono>
#include <cstdint>
#include <random>

#include "core/win/winapi.hpp"
#include "local/store.hpp"

namespace vn {
namespace {

// A writer waits this long for another (the label program and the kiosk both
// write "urunler"); a reader a little less, then answers as if the folder were away.
constexpr int yazimBeklemeMs = 10000;
constexpr int okumaBeklemeMs = 5000;

enum class Kosul { yok, esit, ata };

std::string surumOku(const std::string& yol) {
  std::string s;
  if (!win::dosyaOkuTamami(yol, s).empty()) return {};
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

std::string_view yazimSonucuMetni(YazimSonucu s) {
  switch (s) {
    case YazimSonucu::yazildi: return "yazildi";
    case YazimSonucu::yeniSurumVar: return "yeni";
    default: return "hata";
  }
}

std::string surumYolu(const std::string& belgeYolu) { return belgeYolu + ".surum"; }

std::string yeniSurum() {
  static std::mt19937_64 uretec = [] {
    std::random_device rd;
    const auto t = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return std::mt19937_64((static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^ t);
  }();
  static const char hane[] = "0123456789abcdef";
  std::uint64_t n = uretec();
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, n >>= 4) s[static_cast<std::size_t>(i)] = hane[n & 15];
  return s;
}

namespace {

// Every write of the store: the document's path holds a complete version at every
// moment (".tmp" flushed, ".bak" made beside the document, one atomic replace), and
// the lock keeps two processes from sharing ".tmp" and makes the version check and
// the replace one step. The version changes before the text does, so a crash in
// between leaves a version that only looks newer, never a newer text under an old one.
KosulluYazim belgeYazKilitli(const std::string& klasor, std::string_view ad, std::string_view metin, Kosul kosul,
                             std::string_view surum) {
  KosulluYazim sonuc;
  BelgeYolu y = belgeYolu(klasor, ad);
  if (!y.hata.empty() || metin.size() > belgeSiniri) return sonuc;
  if (!klasor.empty()) win::klasorOlustur(klasor);
  const std::string& belge = y.yol;
  const std::string gecici = belge + ".tmp", yedek = belge + ".bak", surumDosyasi = surumYolu(belge);

  win::DosyaKilidi kilit = win::dosyaKilitle(belge + ".lock", yazimBeklemeMs);
  if (kilit.tutamak == -1) return sonuc;
  std::string yeni;
  bool surumVar = false;
  if (kosul == Kosul::esit) {
    const std::string simdiki = surumOku(surumDosyasi);
    if (simdiki != surum) {
      sonuc.sonuc = YazimSonucu::yeniSurumVar;
      sonuc.surum = simdiki;
      win::kilidiBirak(kilit);
      return sonuc;
    }
    surumVar = true;
  } else if (kosul == Kosul::ata) {
    surumVar = true;
    yeni = std::string(surum);
  } else {
    // A plain write changes the version only where versions are in use.
    surumVar = win::yolTuru(surumDosyasi) == win::YolTuru::dosya;
  }
  if (surumVar && yeni.empty()) yeni = yeniSurum();
  bool tamam = win::dosyaYazKalici(gecici, metin).empty();
  if (tamam && surumVar) tamam = win::dosyaYazKalici(surumDosyasi, yeni).empty();
  if (tamam) {
    if (win::yolTuru(belge) == win::YolTuru::dosya) win::yedekOlustur(belge, yedek);
    tamam = win::dosyaYerineKoy(gecici, belge).empty();
  }
  win::kilidiBirak(kilit);
  if (tamam) {
    sonuc.sonuc = YazimSonucu::yazildi;
    sonuc.surum = yeni;
  }
  return sonuc;
}

}  // namespace

SurumluMetin belgeOkuSurumlu(const std::string& klasor, std::string_view ad) {
  SurumluMetin sonuc;
  BelgeYolu y = belgeYolu(klasor, ad);
  if (!y.hata.empty()) return sonuc;
  if (!klasor.empty() && win::yolTuru(klasor) != win::YolTuru::klasor) {
    // Nothing stored yet in a folder that is not there: the local data folder
    // before its first write. A shared folder that is away is told apart by the caller.
    if (win::yolTuru(klasor) != win::YolTuru::yok) return sonuc;
    sonuc.okundu = true;
    return sonuc;
  }
  const std::string surumDosyasi = surumYolu(y.yol);
  win::DosyaKilidi kilit = win::dosyaKilitle(y.yol + ".lock", okumaBeklemeMs);
  if (kilit.tutamak == -1) return sonuc;
  sonuc.surum = surumOku(surumDosyasi);
  if (sonuc.surum.empty()) {
    // The first versioned read starts the versions; from then on every write changes it.
    sonuc.surum = yeniSurum();
    if (!win::dosyaYazKalici(surumDosyasi, sonuc.surum).empty()) sonuc.surum.clear();
  }
  std::string hata = win::dosyaOkuTamami(y.yol, sonuc.metin);
  const bool yok = !hata.empty() && win::yolTuru(y.yol) == win::YolTuru::yok;
  win::kilidiBirak(kilit);
  sonuc.okundu = (hata.empty() || yok) && !sonuc.surum.empty();
  if (!sonuc.okundu) sonuc.metin.clear();
  return sonuc;
}

std::string belgeSurumu(const std::string& klasor, std::string_view ad) {
  BelgeYolu y = belgeYolu(klasor, ad);
  if (!y.hata.empty()) return {};
  // The version file is replaced whole, so reading it needs no lock.
  return surumOku(surumYolu(y.yol));
}

KosulluYazim belgeYazKosullu(const std::string& klasor, std::string_view ad, std::string_view metin,
                             std::string_view surum) {
  return belgeYazKilitli(klasor, ad, metin, Kosul::esit, surum);
}

bool belgeYazSurumle(const std::string& klasor, std::string_view ad, std::string_view metin,
                     std::string_view surum) {
  return belgeYazKilitli(klasor, ad, metin, Kosul::ata, surum).sonuc == YazimSonucu::yazildi;
}

bool belgeYaz(const std::string& klasor, std::string_view ad, std::string_view metin) {
  return belgeYazKilitli(klasor, ad, metin, Kosul::yok, {}).sonuc == YazimSonucu::yazildi;
}

}  // namespace vn
