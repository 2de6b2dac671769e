#include "local/store.hpp"

#include "core/win/winapi.hpp"
#include "local/fs_path.hpp"

namespace vn {
namespace {

// A second writer (the label program and the kiosk both write "urunler") waits
// this long for the first before giving up with false.
constexpr int kilitBeklemeMs = 10000;

}  // namespace

bool belgeAdiGecerli(std::string_view ad) {
  // The pattern ^[a-z0-9-]{1,40}$, checked by hand: a regular-expression engine would
  // add a large part of the executable for this one test.
  if (ad.empty() || ad.size() > 40) return false;
  for (char c : ad)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

BelgeYolu belgeYolu(const std::string& klasor, std::string_view ad) {
  if (!belgeAdiGecerli(ad)) return {"", "geçersiz ad"};
  return {yolEkle(klasor, std::string(ad) + ".json"), ""};
}

std::string belgeOku(const std::string& klasor, std::string_view ad) {
  BelgeYolu y = belgeYolu(klasor, ad);
  if (!y.hata.empty()) return {};
  std::string metin;
  if (!win::dosyaOkuTamami(y.yol, metin).empty()) return {};
  return metin;
}

// The document's path holds a complete version at every moment: the new text is
// flushed in ".tmp", ".bak" is made beside the document without moving it, and
// one atomic replace puts ".tmp" in place. The lock keeps two processes from
// sharing the ".tmp" companion.
bool belgeYaz(const std::string& klasor, std::string_view ad, std::string_view metin) {
  BelgeYolu y = belgeYolu(klasor, ad);
  if (!y.hata.empty()) return false;
  if (metin.size() > belgeSiniri) return false;
  if (!klasor.empty()) win::klasorOlustur(klasor);
  const std::string& belge = y.yol;
  const std::string gecici = belge + ".tmp", yedek = belge + ".bak", kilitYolu = belge + ".lock";

  win::DosyaKilidi kilit = win::dosyaKilitle(kilitYolu, kilitBeklemeMs);
  if (kilit.tutamak == -1) return false;
  bool yazildi = false;
  if (win::dosyaYazKalici(gecici, metin).empty()) {
    if (win::yolTuru(belge) == win::YolTuru::dosya) win::yedekOlustur(belge, yedek);
    yazildi = win::dosyaYerineKoy(gecici, belge).empty();
  }
  win::kilidiBirak(kilit);
  return yazildi;
}

}  // namespace vn
