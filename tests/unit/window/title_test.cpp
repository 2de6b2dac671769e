#include <gtest/gtest.h>

#include "window/title.hpp"

namespace {

struct Durum {
  const char* sayfa;
  const char* urun;
  const char* beklenen;
};

TEST(PencereBasligi, FollowsThePageTitleAndNamesTheProduct) {
  const Durum durumlar[] = {
      {"  Teklifler  ", "NOLTE", "Teklifler \xE2\x80\x94 NOLTE"},
      {"NOLTE | Müşteriler", "NOLTE", "NOLTE | Müşteriler"},
      {"", "NOLTE", "NOLTE"},
      {" \t\r\n", "NOLTE", "NOLTE"},
      {"nolte panel", "NOLTE", "nolte panel \xE2\x80\x94 NOLTE"},
      // No-break and ideographic spaces are white space too.
      {"\xC2\xA0Satış\xE3\x80\x80", "NOLTE Satış", "Satış \xE2\x80\x94 NOLTE Satış"},
      {"Ana sayfa", "", "Ana sayfa"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(vn::pencereBasligi(d.sayfa, d.urun), d.beklenen) << d.sayfa;
}

TEST(PencereBasligi, AcceptsBrokenUtf8AndHugeTitles) {
  EXPECT_EQ(vn::pencereBasligi("\xFF\xC3", "X"), "\xFF\xC3 \xE2\x80\x94 X");
  EXPECT_EQ(vn::bosluklariKirp(" \xE2\x80"), "\xE2\x80");
  const std::string uzun(1 << 20, 'a');
  EXPECT_EQ(vn::pencereBasligi(uzun, "NOLTE").size(), uzun.size() + 10);
}

}  // namespace
