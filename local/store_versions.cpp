#include "local/store_versions.hpp"

#include <chrono>
#include <cstdint>
#include <cstdio>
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

// The token file: the token on its first line, then the document's size and time as
// the store wrote it (absent in files of older programs).
struct SurumKaydi {
  std::string belirtec;
  bool durumVar = false;
  std::uint64_t boyut = 0, zaman = 0;
};

SurumKaydi surumKaydiOku(const std::string& yol) {
  SurumKaydi k;
  std::string s;
  if (!win::dosyaOkuTamami(yol, s).empty()) return k;
  const std::size_t satir = s.find('\n');
  k.belirtec = s.substr(0, satir);
  while (!k.belirtec.empty() && (k.belirtec.back() == '\r' || k.belirtec.back() == ' ')) k.belirtec.pop_back();
  if (satir != std::string::npos) {
    unsigned long long b = 0, z = 0;
    if (std::sscanf(s.c_str() + satir + 1, "%llu %llu", &b, &z) == 2) {
      k.durumVar = true;
      k.boyut = b;
      k.zaman = z;
    }
  }
  return k;
}

std::string surumKaydi(std::string_view belirtec, std::uint64_t boyut, std::uint64_t zaman) {
  return std::string(belirtec) + "\n" + std::to_string(boyut) + " " + std::to_string(zaman) + "\n";
}

// The version pages see: the token while the document is as the store left it; with
// the document's size and time added once something else has written it.
std::string gorunenSurum(const std::string& surumDosyasi, const std::string& belge) {
  const SurumKaydi k = surumKaydiOku(surumDosyasi);
  if (k.belirtec.empty()) return {};
  std::uint64_t boyut = 0, zaman = 0;
  const bool var = win::dosyaDurumu(belge, boyut, zaman).empty();
  if (k.durumVar && k.boyut == boyut && k.zaman == zaman) return k.belirtec;
  if (!var && !k.durumVar) return k.belirtec;
  char ek[48];
  std::snprintf(ek, sizeof ek, "~%llx-%llx", static_cast<unsigned long long>(boyut), static_cast<unsigned long long>(zaman));
  return k.belirtec + ek;
}

// A failed step's reason as a page shows it.
std::string yazimNedeni(const std::string& hata, bool yerineKoyma) {
  switch (win::yazimEngeli(hata)) {
    case win::YazimEngeli::diskDolu: return "disk dolu";
    case win::YazimEngeli::izinYok:
      // The folder took the new copy: it is the document itself that refuses.
      return yerineKoyma ? "dosya başka bir programda açık ya da salt okunur" : "klasöre yazma izni yok";
    case win::YazimEngeli::saltOkunur: return "disk yazmaya karşı korumalı";
    case win::YazimEngeli::kullanimda: return "dosya başka bir programda açık";
    default: return "dosya yazılamadı";
  }
}

// The lock file itself could not be opened because the folder refuses writing.
bool yazilamazKlasor(const std::string& kilitHatasi) {
  if (kilitHatasi.empty()) return false;
  const win::YazimEngeli e = win::yazimEngeli(kilitHatasi);
  return e == win::YazimEngeli::izinYok || e == win::YazimEngeli::saltOkunur || e == win::YazimEngeli::diskDolu;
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
  if (!y.hata.empty()) {
    sonuc.neden = "geçersiz belge adı";
    return sonuc;
  }
  if (metin.size() > belgeSiniri) {
    sonuc.neden = std::string(cokBuyukNedeni);
    return sonuc;
  }
  if (!klasor.empty()) win::klasorOlustur(klasor);
  const std::string& belge = y.yol;
  const std::string gecici = belge + ".tmp", yedek = belge + ".bak", surumDosyasi = surumYolu(belge);

  win::DosyaKilidi kilit = win::dosyaKilitle(belge + ".lock", yazimBeklemeMs);
  if (kilit.tutamak == -1) {
    if (yazilamazKlasor(kilit.hata)) sonuc.neden = yazimNedeni(kilit.hata, false);
    else sonuc.neden = win::yolTuru(klasor) == win::YolTuru::klasor ? "başka bir program kaydediyor" : "klasöre ulaşılamıyor";
    return sonuc;
  }
  std::string yeni;
  bool surumVar = false;
  if (kosul == Kosul::esit) {
    const std::string simdiki = gorunenSurum(surumDosyasi, belge);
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
  std::string hata = win::dosyaYazKalici(gecici, metin);
  bool yerineKoyma = false;
  if (hata.empty() && surumVar) {
    // The replace keeps the new copy's size and time: they are the document's from then on.
    std::uint64_t boyut = 0, zaman = 0;
    hata = win::dosyaDurumu(gecici, boyut, zaman);
    if (hata.empty()) hata = win::dosyaYazKalici(surumDosyasi, surumKaydi(yeni, boyut, zaman));
  }
  if (hata.empty()) {
    if (win::yolTuru(belge) == win::YolTuru::dosya) win::yedekOlustur(belge, yedek);
    hata = win::dosyaYerineKoy(gecici, belge);
    yerineKoyma = true;
  }
  // A new copy that never took the document's place goes: on a full disk it is room.
  if (!hata.empty()) win::yolSil(gecici);
  win::kilidiBirak(kilit);
  if (hata.empty()) {
    sonuc.sonuc = YazimSonucu::yazildi;
    sonuc.surum = yeni;
  } else {
    sonuc.neden = yazimNedeni(hata, yerineKoyma);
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
  // A folder nothing may be written to through this path (a read-only share, a
  // write-protected disk) is read without the lock: a save made elsewhere replaces the
  // document in one step, and a version read beside an older text only looks newer.
  if (kilit.tutamak == -1 && !yazilamazKlasor(kilit.hata)) return sonuc;
  sonuc.surum = gorunenSurum(surumDosyasi, y.yol);
  if (sonuc.surum.empty()) {
    // The first versioned read starts the versions; from then on every write changes it.
    sonuc.surum = yeniSurum();
    std::uint64_t boyut = 0, zaman = 0;
    win::dosyaDurumu(y.yol, boyut, zaman);
    if (!win::dosyaYazKalici(surumDosyasi, surumKaydi(sonuc.surum, boyut, zaman)).empty()) sonuc.surum.clear();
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
  // The version file is rewritten whole and small, so reading it needs no lock.
  return gorunenSurum(surumYolu(y.yol), y.yol);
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

KosulluYazim belgeYazNedenli(const std::string& klasor, std::string_view ad, std::string_view metin) {
  return belgeYazKilitli(klasor, ad, metin, Kosul::yok, {});
}

}  // namespace vn
