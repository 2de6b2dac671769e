#include <gtest/gtest.h>

#include "window/url.hpp"

namespace {

TEST(DisariAcilabilir, OnlyWebMailAndPhoneAddressesLeaveTheWindow) {
  const char* reddedilen[] = {
      "ftp://ornek.com/dosya",  "file:///C:/Windows/win.ini", "javascript:alert(1)",
      "data:text/html,<b>x</b>", "/yol/sayfa",                 "sayfa.html",
      "//ornek.com/a",          "",                           "   ",
      "https:ornek.com",        "https://",                   "http://a b.com/",
      "https://ornek.com:99999/", "https://ornek.com:8x/",     "https://ornek.com/\x01x",
      "https://ornek.com/a\nb", "vbscript:msgbox",            "ms-settings:",
  };
  for (const char* a : reddedilen) EXPECT_FALSE(vn::disariAcilabilir(a)) << a;
}

TEST(DisariAcilabilir, HandsOverOneWellFormedArgument) {
  struct {
    const char* girdi;
    const char* beklenen;
  } durumlar[] = {
      {"https://ornek.com/a?b=1#c", "https://ornek.com/a?b=1#c"},
      {"HTTPS://Ornek.COM", "https://ornek.com/"},
      {"Http://ornek.com:8080/Yol", "http://ornek.com:8080/Yol"},
      {"mailto:satis@ornek.com?subject=Teklif isteği",
       "mailto:satis@ornek.com?subject=Teklif%20iste%C4%9Fi"},
      {"TEL:+90 212 555 00 00", "tel:+90%20212%20555%2000%2000"},
      {"https://ornek.com/a b\"c<d>", "https://ornek.com/a%20b%22c%3Cd%3E"},
      {"https://ornek.com/%C3%BC%zz", "https://ornek.com/%C3%BC%25zz"},
      {"https://ornek.com/ürün", "https://ornek.com/%C3%BCr%C3%BCn"},
      {"  https://ornek.com/  ", "https://ornek.com/"},
      {"https://bücher.example/", "https://xn--bcher-kva.example/"},
      {"https://kullanici:parola@ornek.com/", "https://kullanici:parola@ornek.com/"},
      {"https://[::1]:8443/x", "https://[::1]:8443/x"},
      {"https://ornek.com/a\\b", "https://ornek.com/a%5Cb"},
  };
  for (const auto& d : durumlar) {
    const auto sonuc = vn::disariAcilabilir(d.girdi);
    ASSERT_TRUE(sonuc) << d.girdi;
    EXPECT_EQ(*sonuc, d.beklenen);
    for (unsigned char c : *sonuc) EXPECT_TRUE(c > 0x20 && c < 0x7F && c != '"') << *sonuc;
  }
}

TEST(AdresCoz, PunycodeMatchesTheStandardSamples) {
  // RFC 3492 section 7.1 samples, lower-cased where the sample mixes case.
  EXPECT_EQ(vn::adresCoz("https://m\xC3\xBCnchen.de/")->konak, "xn--mnchen-3ya.de");
  EXPECT_EQ(vn::adresCoz("https://\xE4\xBB\x96\xE4\xBB\xAC\xE4\xB8\xBA\xE4\xBB\x80\xE4\xB9\x88"
                         "\xE4\xB8\x8D\xE8\xAF\xB4\xE4\xB8\xAD\xE6\x96\x87/")
                ->konak,
            "xn--ihqwcrb4cv8a8dqg056pqjye");
  EXPECT_FALSE(vn::adresCoz("https://\xC3\x28.com/"));  // not UTF-8
}

TEST(AdresCoz, SurvivesArbitraryBytes) {
  std::string s;
  for (int i = 0; i < 3000; ++i) {
    s += static_cast<char>((i * 7919) % 256);
    (void)vn::disariAcilabilir("https://a.com/" + s);
    (void)vn::adresCoz(s);
  }
  SUCCEED();
}

}  // namespace
