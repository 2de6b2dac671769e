#include "window/title.hpp"

namespace vn {
namespace {

bool beyazMi(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
    case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Decodes one UTF-8 sequence at s[i]; a malformed byte counts as one non-space unit.
char32_t harfOku(std::string_view s, size_t i, size_t& uzunluk) {
  const auto b = static_cast<unsigned char>(s[i]);
  uzunluk = 1;
  if (b < 0x80) return b;
  const size_t ek = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (ek == 0 || i + ek >= s.size()) return 0xFFFD;
  char32_t c = b & (0x3F >> ek);
  for (size_t k = 1; k <= ek; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (d & 0x3F);
  }
  uzunluk = ek + 1;
  return c;
}

}  // namespace

std::string_view bosluklariKirp(std::string_view metin) {
  size_t bas = 0;
  while (bas < metin.size()) {
    size_t n = 0;
    if (!beyazMi(harfOku(metin, bas, n))) break;
    bas += n;
  }
  // Scan forward once more to find the end of the last non-space character, so that
  // multi-byte spaces at the end are recognised without decoding backwards.
  size_t son = bas;
  for (size_t i = bas; i < metin.size();) {
    size_t n = 0;
    const bool bos = beyazMi(harfOku(metin, i, n));
    i += n;
    if (!bos) son = i;
  }
  return metin.substr(bas, son - bas);
}

std::string pencereBasligi(std::string_view sayfaBasligi, std::string_view urunAdi) {
  const std::string_view kirpik = bosluklariKirp(sayfaBasligi);
  if (kirpik.empty()) return std::string(urunAdi);
  if (kirpik.find(urunAdi) != std::string_view::npos) return std::string(kirpik);
  std::string sonuc(kirpik);
  sonuc += " \xE2\x80\x94 ";
  sonuc += urunAdi;
  return sonuc;
}

}  // namespace vn
