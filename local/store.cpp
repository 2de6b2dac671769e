#include "local/store.hpp"

#include "core/win/winapi.hpp"
#include "local/fs_path.hpp"

namespace vn {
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

}  // namespace vn
