// The bulk JSON writer against the library's own dump: the same bytes for every value,
// the same refusal or replacement of text that is not UTF-8.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "webhost/json_write.hpp"

namespace vn {
namespace {

using json = nlohmann::json;

std::string kutuphane(const json& j, bool degistir) {
  return j.dump(-1, ' ', false, degistir ? json::error_handler_t::replace : json::error_handler_t::strict);
}

TEST(JsonWrite, WritesWhatDumpWritesForEveryKindOfText) {
  const std::vector<std::string> metinler = {
      "", "çay \"demli\" \\ /", std::string("\x00\x01\x1f\x7f", 4), "\b\f\n\r\t",
      "€ 𝄞 \xEF\xBF\xBF \xF4\x8F\xBF\xBF",  // three- and four-byte forms, U+FFFF, U+10FFFF
      // not UTF-8: a lone continuation byte, overlong forms, a surrogate, past U+10FFFF,
      // a form cut short at the end and in the middle
      "a\x80z", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "x\xE2\x82",
      "\xE2\x82x", "\xFF",
  };
  for (const std::string& m : metinler) {
    for (const json& j : {json(m), json::array({m, 1, 2.5, nullptr, true}), json{{m, m}, {"k", json::object()}}}) {
      EXPECT_EQ(jsonYaz(j, true), kutuphane(j, true)) << j.dump(-1, ' ', true, json::error_handler_t::replace);
      std::string beklenen;
      bool atti = false;
      try {
        beklenen = kutuphane(j, false);
      } catch (const json::exception&) {
        atti = true;
      }
      if (atti) {
        EXPECT_THROW(jsonYaz(j), json::exception);
      } else {
        EXPECT_EQ(jsonYaz(j), beklenen);
      }
    }
  }
}

TEST(JsonWrite, RandomTextsAndValuesMatchTheLibrary) {
  std::mt19937 rng(2026);
  const std::string parcalar[] = {"a", "ç", "\"", "\\", "\n", "\x01", "\x7f", "€", "𝄞", "\x80", "\xC3", "\xED\xA0\x80", " "};
  for (int i = 0; i < 5000; ++i) {
    std::string m;
    const int n = static_cast<int>(rng() % 20);
    for (int k = 0; k < n; ++k) m += parcalar[rng() % std::size(parcalar)];
    const json j = json::array({m, json{{"metin", m}, {"sayi", static_cast<double>(rng()) / 7}}});
    ASSERT_EQ(jsonYaz(j, true), kutuphane(j, true)) << i;
    std::string yazilan;
    if (jsonMetniEkle(yazilan, m)) {
      ASSERT_EQ(yazilan, kutuphane(json(m), false)) << i;
    } else {
      ASSERT_THROW(kutuphane(json(m), false), json::exception) << i;
      ASSERT_TRUE(yazilan.empty());
    }
  }
}

}  // namespace
}  // namespace vn
