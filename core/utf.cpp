/*
 * Converts text between UTF-8, UTF-16 and code points, and checks UTF-8 for well-formedness. UTF-8
 * to UTF-16 passes through the code points of kodNoktalari, and both utf8Metin forms build their
 * output through utf8Ekle, so replacement by U+FFFD happens in those two places. No conversion
 * reports an error; u16 alone refuses a text, when it holds a NUL. kodNoktalari and utf8Gecerli
 * each carry the same table of lead and second bytes, so a change to one belongs in the other too.
 */
#include "utf.hpp"

#include <cstdint>
#include <cstring>

namespace vn {

// Bytes E2 82 41 give U+FFFD and then 'A': the 41 cannot continue the sequence, so it is left for
// the next round. Each byte yields at most one code point, which makes the reserve an upper bound.
std::u32string kodNoktalari(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  const auto n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    int uzunluk;
    char32_t kod;
    unsigned char alt = 0x80, ust = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      uzunluk = 2, kod = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      uzunluk = 3, kod = b0 & 0x0F;
      // E0 80 80 would spell U+0000 in three bytes; from A0 on the value is at least U+0800, which
      // really needs three.
      if (b0 == 0xE0) alt = 0xA0;
      if (b0 == 0xED) ust = 0x9F;  // no encoded surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      uzunluk = 4, kod = b0 & 0x07;
      // F0 90 80 80 is U+10000, the first code point that needs four bytes, and F4 8F BF BF is
      // U+10FFFF, the last one.
      if (b0 == 0xF0) alt = 0x90;
      if (b0 == 0xF4) ust = 0x8F;
    } else {
      out.push_back(yerineKonan);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool tamam = true;
    for (int k = 1; k < uzunluk; ++k, ++j) {
      if (j >= n) {
        tamam = false;
        break;
      }
      const auto b = static_cast<unsigned char>(s[j]);
      const unsigned char enAz = k == 1 ? alt : 0x80, enCok = k == 1 ? ust : 0xBF;
      if (b < enAz || b > enCok) {
        tamam = false;
        break;
      }
      kod = (kod << 6) | (b & 0x3F);
    }
    out.push_back(tamam ? kod : yerineKonan);
    i = j;  // a bad sequence is skipped up to the first byte that cannot continue it
  }
  return out;
}

// The replacement comes before the length is chosen, so the appended bytes are well-formed for
// whatever value is passed.
void utf8Ekle(std::string& h, char32_t c) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = yerineKonan;
  if (c < 0x80) {
    h.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    h.push_back(static_cast<char>(0xC0 | (c >> 6)));
    h.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    h.push_back(static_cast<char>(0xE0 | (c >> 12)));
    h.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    h.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    h.push_back(static_cast<char>(0xF0 | (c >> 18)));
    h.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    h.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    h.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string utf8Metin(std::u32string_view kodlar) {
  std::string out;
  out.reserve(kodlar.size());
  for (char32_t c : kodlar) utf8Ekle(out, c);
  return out;
}

std::string utf8Metin(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      utf8Ekle(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00));
      ++i;
    } else {
      utf8Ekle(out, c);  // a lone surrogate turns into U+FFFD there
    }
  }
  return out;
}

std::u16string utf16Metin(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char32_t c : kodNoktalari(s)) {
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      // The reverse split: 0x1F600 leaves 0xF600, whose upper ten bits 0x3D give D83D and lower
      // ten bits 0x200 give DE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
  }
  return out;
}

GenisMetin u16(std::string_view s) {
  GenisMetin g;
  if (s.find('\0') != std::string_view::npos) {
    g.nulVar = true;
    return g;
  }
  g.metin = utf16Metin(s);
  return g;
}

bool utf8Gecerli(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* son = p + s.size();
  while (p < son) {
    // ASCII eight bytes at a time
    while (son - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      // The mask picks the top bit of all eight bytes; one set bit sends the block to the bytewise
      // check below.
      if (w & 0x8080808080808080ull) break;
      p += 8;
    }
    if (p >= son) break;
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int n;
    unsigned char alt = 0x80, ust = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      if (c == 0xE0) alt = 0xA0;
      if (c == 0xED) ust = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      if (c == 0xF0) alt = 0x90;
      if (c == 0xF4) ust = 0x8F;
    } else {
      return false;
    }
    // n counts the bytes after the lead, so n + 1 must remain; this keeps p[1] to p[n] inside the
    // text.
    if (son - p <= n) return false;
    if (p[1] < alt || p[1] > ust) return false;
    for (int i = 2; i <= n; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
    }
    p += n + 1;
  }
  return true;
}

}  // namespace vn
