/*
 * Turns a requested export name into a plain file name or refuses it, and tells from the ending
 * whether a byte-order mark is needed. disaAdTemizle trims the name with kirp, takes the last path
 * element with sonOge, then turns down what cannot be a file name. The Windows path rules are
 * written out here, so the answer is the same on every platform.
 */
#include "local/export_name.hpp"

#include <cstdint>

namespace vn {
namespace {

bool ayirac(char c) { return c == '\\' || c == '/'; }

// Decodes the code point starting at s[i]; malformed bytes count as one byte.
std::uint32_t kodNoktasi(std::string_view s, std::size_t i, std::size_t& uzunluk) {
  auto b = static_cast<unsigned char>(s[i]);
  uzunluk = 1;
  if (b < 0x80) return b;
  int ek = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (ek == 0) return 0xFFFD;
  // The mask keeps the lead byte's own bits: E2 80 83 gives 2, then 0x80, then 0x2003, which
  // bosluk counts as a space.
  std::uint32_t cp = b & (0x3F >> ek);
  for (int k = 1; k <= ek; ++k) {
    if (i + k >= s.size()) return 0xFFFD;
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (c & 0x3F);
  }
  uzunluk = 1 + ek;
  return cp;
}

bool bosluk(std::uint32_t cp) {
  return cp == ' ' || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000;
}

std::string_view kirp(std::string_view s) {
  std::size_t bas = 0;
  while (bas < s.size()) {
    std::size_t n;
    if (!bosluk(kodNoktasi(s, bas, n))) break;
    bas += n;
  }
  // This goes forward because a code point is decoded from its first byte; son ends up just behind
  // the last one that is not a space.
  std::size_t son = bas;
  for (std::size_t i = bas; i < s.size();) {
    std::size_t n;
    bool b = bosluk(kodNoktasi(s, i, n));
    i += n;
    if (!b) son = i;
  }
  return s.substr(bas, son - bas);
}

// Length of a leading drive ("C:") or network share ("\\server\share") prefix.
std::size_t birimUzunlugu(std::string_view p) {
  // A drive needs no separator after it: "C:rapor.csv" comes out of sonOge as "rapor.csv".
  if (p.size() >= 2 && p[1] == ':') {
    char c = p[0];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return 2;
  }
  std::size_t l = p.size();
  if (l >= 5 && ayirac(p[0]) && ayirac(p[1]) && !ayirac(p[2]) && p[2] != '.') {
    // For \\server\share\x the separator at 8 ends the server, the share starts at 9, and 14 is
    // returned. Stopping before l - 1 keeps p[n] in range after the step.
    for (std::size_t n = 3; n < l - 1; ++n) {
      if (ayirac(p[n])) {
        ++n;
        if (!ayirac(p[n])) {
          if (p[n] == '.') break;
          for (; n < l; ++n) {
            if (ayirac(p[n])) break;
          }
          return n;
        }
        break;
      }
    }
  }
  return 0;
}

std::string sonOge(std::string_view p) {
  if (p.empty()) return ".";
  while (!p.empty() && ayirac(p.back())) p.remove_suffix(1);
  p.remove_prefix(birimUzunlugu(p));
  std::size_t i = p.size();
  while (i > 0 && !ayirac(p[i - 1])) --i;
  p.remove_prefix(i);
  // A name of nothing but separators or a drive ends here, and disaAdTemizle refuses the backslash
  // it gets.
  if (p.empty()) return "\\";
  return std::string(p);
}

}  // namespace

std::optional<std::string> disaAdTemizle(std::string_view ad) {
  std::string sonuc = sonOge(kirp(ad));
  if (sonuc.empty() || sonuc == "." || sonuc == "..") return std::nullopt;
  if (sonuc.find_first_of("\\/:*?\"<>|") != std::string::npos) return std::nullopt;
  return sonuc;
}

bool disaBomGerekir(std::string_view ad) {
  if (ad.size() < 4) return false;
  std::string_view son = ad.substr(ad.size() - 4);
  auto kucuk = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return son[0] == '.' && kucuk(son[1]) == 'c' && kucuk(son[2]) == 's' && kucuk(son[3]) == 'v';
}

}  // namespace vn
