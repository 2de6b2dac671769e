// The Windows command-line rule: quoting, the reverse split, and the round trip.
#include "core/win/winapi.hpp"

#include <gtest/gtest.h>

namespace vn::win {
namespace {

struct TirnakDurumu {
  std::u16string arg;
  std::u16string beklenen;
};

TEST(Tirnakla, WindowsKuralinaGore) {
  // Quotes are added for an empty argument, which would otherwise vanish from the line, and for
  // one holding a space, tab or quote. Commas, slashes and question marks need none.
  const TirnakDurumu durumlar[] = {
      {u"", u"\"\""},
      {u"abc", u"abc"},
      {u"C:\\yol\\dosya", u"C:\\yol\\dosya"},  // backslashes alone are literal
      {u"a b", u"\"a b\""},
      {u"a\tb", u"\"a\tb\""},
      {u"a\"b", u"\"a\\\"b\""},
      {u"a\\\"b", u"\"a\\\\\\\"b\""},          // a\"b: backslash doubled, quote escaped
      {u"C:\\Program Files\\", u"\"C:\\Program Files\\\\\""},  // trailing backslash doubled
      {u"x\\\\ y", u"\"x\\\\ y\""},            // backslashes not before a quote stay single
      {u"\"", u"\"\\\"\""},
      {u"url.dll,FileProtocolHandler", u"url.dll,FileProtocolHandler"},
      {u"https://go.microsoft.com/fwlink/p/?LinkId=2124703", u"https://go.microsoft.com/fwlink/p/?LinkId=2124703"},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(tirnakla(d.arg), d.beklenen);
  }
}

struct AyirDurumu {
  std::u16string satir;
  std::vector<std::u16string> beklenen;
};

TEST(ArgumanlaraAyir, CommandLineToArgvWKurallari) {
  // Before a quote, backslashes count in pairs. In the third row three of them give one backslash
  // and a literal quote; in the fourth, four give two and the quote opens a span, so the space in
  // "b c" does not split. A quote may also open in mid-word, as in the second row. An empty line
  // still gives one empty argument.
  const AyirDurumu durumlar[] = {
      {u"p \"abc\" d e", {u"p", u"abc", u"d", u"e"}},
      {u"p a\\\\\\b d\"e f\"g h", {u"p", u"a\\\\\\b", u"de fg", u"h"}},
      {u"p a\\\\\\\"b c d", {u"p", u"a\\\"b", u"c", u"d"}},
      {u"p a\\\\\\\\\"b c\" d e", {u"p", u"a\\\\b c", u"d", u"e"}},
      {u"\"C:\\Program Files\\x.exe\" a", {u"C:\\Program Files\\x.exe", u"a"}},
      {u"C:\\a\\b.exe\t  x  ", {u"C:\\a\\b.exe", u"x"}},
      {u"p \"\" \"\"", {u"p", u"", u""}},
      {u"p", {u"p"}},
      {u"", {u""}},
  };
  for (const auto& d : durumlar) {
    // Narrowing each unit to char loses nothing here, as the lines are all ASCII.
    EXPECT_EQ(argumanlaraAyir(d.satir), d.beklenen) << std::string(d.satir.begin(), d.satir.end());
  }
}

TEST(KomutSatiri, ProgramArgumanlarVeHamKuyruk) {
  Komut k;
  k.program = u"cmd";
  k.argumanlar = {u"/C"};
  // The raw tail must come out unchanged after one space. As an ordinary argument it would be
  // wrapped in quotes and its own quotes escaped, like the address further down.
  k.hamKuyruk = u"ping 127.0.0.1 -n 3 > nul & rmdir /S /Q \"C:\\Users\\a b\\VERNOK\"";
  EXPECT_EQ(komutSatiri(k), u"cmd /C ping 127.0.0.1 -n 3 > nul & rmdir /S /Q \"C:\\Users\\a b\\VERNOK\"");

  Komut r;
  r.program = u"rundll32";
  r.argumanlar = {u"url.dll,FileProtocolHandler", u"https://a.b/?x=1&y=\"2\""};
  EXPECT_EQ(komutSatiri(r), u"rundll32 url.dll,FileProtocolHandler \"https://a.b/?x=1&y=\\\"2\\\"\"");

  Komut bosluklu;
  bosluklu.program = u"C:\\Program Files\\VERNOK\\VERNOK.exe";
  EXPECT_EQ(komutSatiri(bosluklu), u"\"C:\\Program Files\\VERNOK\\VERNOK.exe\"");
}

TEST(KomutSatiri, HerArgumanGeriAyniCikar) {
  std::u16string uzun;
  // The test for 7 comes first, so 0 and 35 give backslash and quote, not backslash and space.
  // 6286 of the 20000 steps add two units, which makes 26286 in all.
  for (int i = 0; i < 20000; ++i) uzun += (i % 7 == 0) ? u"\\\"" : (i % 5 == 0) ? u"\\ " : u"ğ";
  const std::vector<std::u16string> args = {
      u"", u" ", u"\"", u"\\", u"\\\\", u"a\\", u"a\\\\", u"\\\"", u"\"\"", u"\"\"\"", u"a b\\",
      u"-Command", u"& { Write-Host 'İ' \"x\" }", u"C:\\Users\\Ayşe Öz\\", u"tab\there", u"yeni\nsatır",
      u"\xD800",  // an unpaired surrogate is carried as it is
      u"日本語 テキスト", u"🙂 \\\" 🙂", uzun};
  Komut k;
  k.program = u"C:\\Program Files\\çocuk.exe";
  k.argumanlar = args;
  auto geri = argumanlaraAyir(komutSatiri(k));
  // Stops the test on a wrong count, since the loop below indexes geri by the number of arguments.
  ASSERT_EQ(geri.size(), args.size() + 1);
  EXPECT_EQ(geri[0], k.program);
  for (std::size_t i = 0; i < args.size(); ++i) EXPECT_EQ(geri[i + 1], args[i]) << "argument " << i;
}

}  // namespace
}  // namespace vn::win
