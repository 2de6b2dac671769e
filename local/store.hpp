#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vn {

// Largest document the store takes, in UTF-8 bytes (40 MiB).
inline constexpr std::size_t belgeSiniri = 41943040;

// Path of a document file, or the error "geçersiz ad".
struct BelgeYolu {
  std::string yol;
  std::string hata;
};

bool belgeAdiGecerli(std::string_view ad);

// The store over the data folder of the running user.
BelgeYolu veriYolu(std::string_view ad);
std::string veriOku(std::string_view ad);
bool veriYaz(std::string_view ad, std::string_view metin);

// The same over a given data folder (the functions above pass veriKlasoru()).
BelgeYolu belgeYolu(const std::string& klasor, std::string_view ad);
std::string belgeOku(const std::string& klasor, std::string_view ad);
bool belgeYaz(const std::string& klasor, std::string_view ad, std::string_view metin);

}  // namespace vn
