// The scan that finds a JSON array's top-level elements without parsing them: strings,
// escapes and nesting are followed; anything that is not one closed array is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "local/array_scan.hpp"

namespace vn {
namespace {

std::optional<std::vector<std::string>> ogeMetinleri(const std::string& metin) {
  const auto ogeler = diziOgeleri(metin);
  if (!ogeler) return std::nullopt;
  std::vector<std::string> out;
  for (const OgeAraligi& o : *ogeler) {
    EXPECT_LT(o.bas, o.son);
    out.push_back(metin.substr(o.bas, o.son - o.bas));
  }
  return out;
}

using Ogeler = std::vector<std::string>;

TEST(ArrayScan, FindsEachTopLevelElementWithoutItsSurroundingWhitespace) {
  const std::pair<std::string, Ogeler> durumlar[] = {
      {"[]", {}},
      {"  [ \r\n\t]  \n", {}},
      {"[1]", {"1"}},
      {"[ 1 , 2 ,3 ]", {"1", "2", "3"}},
      {"[true,false,null,-1.5e3]", {"true", "false", "null", "-1.5e3"}},
      {"[\"Çay\",\"Şeker\"]", {"\"Çay\"", "\"Şeker\""}},
      // Nesting: commas and brackets inside objects and arrays belong to the element.
      {"\r\n[\t{\"a\":[1,2,{\"b\":[3]}]} ,\n [[],[[]]], {} ]\n",
       {"{\"a\":[1,2,{\"b\":[3]}]}", "[[],[[]]]", "{}"}},
      // Strings: escaped quotes, brackets, braces and commas inside them are text.
      {R"(["a\"],[{", "\\", "\\\"", {"k":"}\\"}, "]", "{", ","])",
       {R"("a\"],[{")", R"("\\")", R"("\\\"")", R"({"k":"}\\"})", R"("]")", R"("{")", R"(",")"}},
      {R"([{"ad":"Kalem, \"mavi\" [12'li]","fiyat":4.5}])", {R"({"ad":"Kalem, \"mavi\" [12'li]","fiyat":4.5})"}},
      // Whitespace inside an element stays; only what surrounds it goes.
      {"[ {\"a\" : 1 }\t,\n[ 1 , 2 ] ]", {"{\"a\" : 1 }", "[ 1 , 2 ]"}},
  };
  for (const auto& [metin, beklenen] : durumlar) {
    EXPECT_EQ(ogeMetinleri(metin), std::optional<Ogeler>(beklenen)) << metin;
  }
}

TEST(ArrayScan, GivesByteOffsets) {
  const std::string metin = "  [ 1 ,  {\"a\":2}\n]";
  EXPECT_EQ(diziOgeleri(metin), (std::optional<std::vector<OgeAraligi>>({{4, 5}, {9, 16}})));
}

TEST(ArrayScan, RefusesWhatIsNotOneClosedArray) {
  const std::string durumlar[] = {
      "",            "   ",          "{}",         "1",         "\"[]\"",        "[",
      "[1",          "[1,",          "[1,]",       "[,1]",      "[1,,2]",        "[ , ]",
      "[\"abc]",     "[\"a\\\"]",    "[\"a\\",     "[{]",       "[{\"a\":1]]",   "[[1]",
      "[1]]",        "[1] x",        "[1][2]",     "[}]",       "[1}",           "[[1},2]",
      "x[1]",        "\xEF\xBB\xBF[]", "[{\"a\":\"}\"]", "[[\"]\"]",
  };
  for (const std::string& metin : durumlar) {
    EXPECT_EQ(diziOgeleri(metin), std::nullopt) << metin;
  }
}

}  // namespace
}  // namespace vn
