#include <gtest/gtest.h>

#include "core/casemap.hpp"

namespace vn {
namespace {

struct Durum {
  std::string girdi;
  std::string beklenen;
};

TEST(CaseMap, LowerCaseIsFullUnicodeMapping) {
  const std::vector<Durum> tablo = {
      {"", ""},
      {"--UYGULAMA", "--uygulama"},
      {"Nolte", "nolte"},
      {"RAVİK", "ravi\u0307k"},             // dotted capital I keeps its dot: not "ravik"
      {"RAVIK", "ravik"},                    // dotless capital I is plain I outside Turkish rules
      {"\u212Aebra", "kebra"},               // Kelvin sign
      {"\u2126", "\u03C9"},                  // Ohm sign
      {"ÇĞÖŞÜ", "çğöşü"},
      {"\u01C5", "\u01C6"},                  // title-case Dž
      {"\U00010400", "\U00010428"},          // Deseret, outside the BMP
      {"ǅ\U0001E900", "ǆ\U0001E922"},        // Adlam
      {"x\xff" "y", "x\uFFFDy"},             // ill-formed byte
      {"A\xc3", "a\uFFFD"},                  // cut-off sequence
      {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
  };
  for (const auto& d : tablo) EXPECT_EQ(kucukHarf(d.girdi), d.beklenen) << d.girdi;
}

// A capital sigma ending a word becomes the final form U+03C2, elsewhere U+03C3.
TEST(CaseMap, FinalSigma) {
  const std::vector<Durum> tablo = {
      {"ΟΔΟΣ", "οδο\u03C2"},
      {"Σ", "\u03C3"},                      // no cased letter before it
      {"ΑΣ ΒΣ", "α\u03C2 β\u03C2"},
      {"ΑΣΑ", "α\u03C3α"},                  // a cased letter follows
      {"ΑΣ.", "α\u03C2."},
      {"Α'Σ", "α'\u03C2"},                  // the apostrophe is case-ignorable
      {"ΑΣ'Α", "α\u03C3'α"},
      {"1Σ", "1\u03C3"},
  };
  for (const auto& d : tablo) EXPECT_EQ(kucukHarf(d.girdi), d.beklenen) << d.girdi;
}

TEST(CaseMap, UpperCase) {
  const std::vector<Durum> tablo = {
      {"nolte", "NOLTE"},   {"a-b", "A-B"},   {"ß", "SS"},       {"ŉ", "\u02BCN"},
      {"ﬃ", "FFI"},         {"ı", "I"},       {"i", "I"},        {"ç", "Ç"},
      {"\U00010428", "\U00010400"},           {"x\xff", "X\uFFFD"},
  };
  for (const auto& d : tablo) EXPECT_EQ(buyukHarf(d.girdi), d.beklenen) << d.girdi;
}

TEST(CaseMap, CaseInsensitiveEquality) {
  EXPECT_TRUE(harfsizEsit("C:\\Users\\A\\PROGRAMS", "c:\\users\\a\\programs"));
  EXPECT_TRUE(harfsizEsit("Ölçü", "ÖLÇÜ"));
  EXPECT_FALSE(harfsizEsit("RAVİK", "ravik"));
  EXPECT_FALSE(harfsizEsit("a", "ab"));
}

TEST(CaseMap, HugeTextIsMappedWhole) {
  std::string buyuk(1 << 20, 'A');
  buyuk += "İ";
  const std::string k = kucukHarf(buyuk);
  ASSERT_EQ(k.size(), (1u << 20) + 3);
  EXPECT_EQ(k.substr(0, 3), "aaa");
  EXPECT_EQ(k.substr(k.size() - 3), "i\u0307");
}

}  // namespace
}  // namespace vn
