/*
 * Maps text by looking each code point up in three kinds of sorted table: runs with a constant
 * offset, single characters with several targets, and ranges for the letter properties. Pure ASCII
 * input skips the tables. Other text is decoded to code points, mapped one by one and encoded
 * again; only the capital sigma needs its neighbours. Comparison without case rests on the
 * lower-casing.
 */
#include "casemap.hpp"

#include <algorithm>
#include <cstdint>

#include "utf.hpp"

namespace vn {
namespace {

// Covers sayi code points, adim apart from ilk on, each mapped by adding fark. With ilk 0x100,
// adim 2 and sayi 3 it covers 0x100, 0x102 and 0x104.
struct Kosu {
  char32_t ilk;
  std::uint16_t sayi;
  std::uint8_t adim;
  std::int32_t fark;
};
// Unused places in hedef are zero, and esle skips them.
struct Coklu {
  char32_t kod;
  char32_t hedef[3];
};
struct Aralik {
  char32_t ilk;
  char32_t son;
};

#include "casemap_table.inc"

template <std::size_t N>
bool kosuda(const Kosu (&kosular)[N], char32_t c, char32_t& sonuc) {
  // Finds the last run starting at or before c. Only that one is tested, so the table must be
  // sorted by ilk and its runs must not interleave.
  const auto it = std::upper_bound(std::begin(kosular), std::end(kosular), c,
                                   [](char32_t k, const Kosu& r) { return k < r.ilk; });
  if (it == std::begin(kosular)) return false;
  const Kosu& r = *(it - 1);
  const char32_t uzaklik = c - r.ilk;
  // In the run 0x100, 0x102, 0x104, the character 0x101 fails the remainder test, and 0x106 gives
  // 6 / 2 = 3 and fails the count.
  if (uzaklik % r.adim != 0 || uzaklik / r.adim >= r.sayi) return false;
  sonuc = static_cast<char32_t>(static_cast<std::int64_t>(c) + r.fark);
  return true;
}

template <std::size_t N>
const Coklu* coklu(const Coklu (&liste)[N], char32_t c) {
  const auto it = std::lower_bound(std::begin(liste), std::end(liste), c,
                                   [](const Coklu& r, char32_t k) { return r.kod < k; });
  return it != std::end(liste) && it->kod == c ? it : nullptr;
}

template <std::size_t N>
bool aralikta(const Aralik (&liste)[N], char32_t c) {
  const auto it = std::upper_bound(std::begin(liste), std::end(liste), c,
                                   [](char32_t k, const Aralik& r) { return k < r.ilk; });
  return it != std::begin(liste) && c <= (it - 1)->son;
}

template <std::size_t K, std::size_t C>
void esle(const Kosu (&kosular)[K], const Coklu (&liste)[C], char32_t c, std::string& out) {
  char32_t tek;
  if (kosuda(kosular, c, tek)) {
    utf8Ekle(out, tek);
  } else if (const Coklu* m = coklu(liste, c)) {
    for (char32_t h : m->hedef)
      if (h) utf8Ekle(out, h);
  } else {
    utf8Ekle(out, c);
  }
}

bool harfli(char32_t c) { return aralikta(harfliAraliklar, c); }
bool yokSayilan(char32_t c) { return aralikta(yokSayilanAraliklar, c); }

// Final_Sigma: a cased letter before (skipping case-ignorables) and none after.
bool sonSigma(const std::u32string& k, std::size_t i) {
  std::size_t j = i;
  bool once = false;
  while (j > 0) {
    const char32_t c = k[--j];
    if (yokSayilan(c)) continue;
    once = harfli(c);
    break;
  }
  // A sigma standing alone or at the start of a word takes the ordinary small form.
  if (!once) return false;
  for (j = i + 1; j < k.size(); ++j) {
    if (yokSayilan(k[j])) continue;
    return !harfli(k[j]);
  }
  return true;
}

bool asciiMi(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string kucukHarf(std::string_view s) {
  if (asciiMi(s)) {
    std::string out(s);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
  }
  const std::u32string k = kodNoktalari(s);
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < k.size(); ++i) {
    // Tested before the tables, which see one code point without its context. The test reads the
    // decoded input, not the output built so far.
    if (k[i] == U'\u03A3' && sonSigma(k, i))
      utf8Ekle(out, U'\u03C2');
    else
      esle(kucukKosular, kucukCoklu, k[i], out);
  }
  return out;
}

std::string buyukHarf(std::string_view s) {
  if (asciiMi(s)) {
    std::string out(s);
    for (char& c : out)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
  }
  std::string out;
  out.reserve(s.size());
  for (char32_t c : kodNoktalari(s)) esle(buyukKosular, buyukCoklu, c, out);
  return out;
}

// This is lower-casing, not full case folding: "ß" and "SS" stay different.
bool harfsizEsit(std::string_view a, std::string_view b) { return kucukHarf(a) == kucukHarf(b); }

}  // namespace vn
