/*
 * Checks the conversions between UTF-8, UTF-16 and code points on valid, broken, empty and large
 * text. Bad input does not stop a conversion: the bad piece becomes U+FFFD and reading goes on
 * behind it. The u16 wrapper adds a stricter rule and gives a null pointer for text that holds a
 * NUL.
 */
#include <gtest/gtest.h>

#include "core/utf.hpp"

namespace vn {
namespace {

// A valid start that is cut off counts as one piece, so E2 82 gives one U+FFFD. Where the second
// byte is already impossible, each byte counts alone: E0 80 AF gives three.
TEST(Utf, Utf8DecodingReplacesEachBadSubpart) {
  struct Durum {
    std::string girdi;
    std::u32string beklenen;
  };
  const std::vector<Durum> tablo = {
      {"", U""},
      {"abc", U"abc"},
      {"ş€\U0001F600", U"ş€\U0001F600"},
      {"\x80", U"\uFFFD"},                      // stray continuation byte
      {"\xc0\xaf", U"\uFFFD\uFFFD"},            // overlong slash
      {"\xe0\x80\xaf", U"\uFFFD\uFFFD\uFFFD"},  // overlong, three bytes
      {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xe2\x82", U"\uFFFD"},                  // cut off at the end
      {"\xe2\x82" "a", U"\uFFFDa"},             // cut off before ASCII
      {"\xf0\x9f\x98", U"\uFFFD"},
      {"\xfe\xff", U"\uFFFD\uFFFD"},
      {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
  };
  for (const auto& d : tablo) EXPECT_EQ(kodNoktalari(d.girdi), d.beklenen) << testing::PrintToString(d.girdi);
}

TEST(Utf, Utf16ToUtf8ReplacesUnpairedSurrogates) {
  struct Durum {
    std::u16string girdi;
    std::string beklenen;
  };
  // A high surrogate needs a low one right behind it. In D800 D800 DC00 the first unit is replaced
  // and the second joins DC00 as U+10000.
  const std::vector<Durum> tablo = {
      {u"", ""},
      {u"İstanbul", "İstanbul"},
      {u"\U0001F600", "\U0001F600"},
      {std::u16string{0xD800}, "\uFFFD"},                   // lone high at the end
      {std::u16string{0xDC00, u'a'}, "\uFFFDa"},            // lone low
      {std::u16string{0xD800, 0xD800, 0xDC00}, "\uFFFD\U00010000"},
      {std::u16string{u'a', 0xDBFF, u'b'}, "a\uFFFDb"},
      {std::u16string{0xDFFF, 0xD800}, "\uFFFD\uFFFD"},     // reversed pair
  };
  for (const auto& d : tablo) EXPECT_EQ(utf8Metin(d.girdi), d.beklenen);
}

TEST(Utf, Utf8ToUtf16) {
  EXPECT_EQ(utf16Metin("Ağ \U0001F600"), u"Ağ \U0001F600");
  EXPECT_EQ(utf16Metin("\xff"), u"\uFFFD");
  EXPECT_EQ(utf8Metin(utf16Metin("çalışma zamanı")), "çalışma zamanı");
}

TEST(Utf, U16GivesNullForTextWithNul) {
  EXPECT_EQ(u16(std::string_view("a\0b", 3)).isaret(), nullptr);
  EXPECT_EQ(u16(std::string_view("\0", 1)).isaret(), nullptr);
  // Empty text is not the null case: it gives a valid pointer to a lone terminator.
  const GenisMetin bos = u16("");
  ASSERT_NE(bos.isaret(), nullptr);
  EXPECT_EQ(bos.isaret()[0], u'\0');
  const GenisMetin m = u16("VERNOK Masaüstü");
  const char16_t* p = m;
  EXPECT_EQ(std::u16string(p), u"VERNOK Masaüstü");
}

TEST(Utf, HugeText) {
  // ASCII takes one byte in UTF-8 and one unit in UTF-16, so the two sizes must be equal.
  const std::string buyuk(1 << 20, 'x');
  const std::u16string genis = utf16Metin(buyuk);
  EXPECT_EQ(genis.size(), buyuk.size());
  EXPECT_EQ(utf8Metin(genis), buyuk);
}

}  // namespace
}  // namespace vn
