/*
 * Feeds argument lists, edition keys and runtime versions to the start-up decision and compares
 * the chosen mode and program record. The rows fix an order: a missing runtime beats an edition
 * key, a known edition key beats the arguments, and the arguments are read from left to right
 * until one decides. Records are compared by address, so the expected ones come from the same
 * catalog lookup.
 */
#include <gtest/gtest.h>

#include "core/startup.hpp"

namespace vn {
namespace {

const uygulama* web(std::string_view anahtar) { return bulUygulama(uygulamalar(), anahtar); }

// An installed runtime needs both a version and no error; the table has one row that breaks each
// condition.
const CalismaZamaniSurumu var{"120.0.2210.91", std::nullopt};

struct Satir {
  const char* ad;
  std::vector<std::string> argumanlar;
  std::string tekil;
  CalismaZamaniSurumu cz;
  Karar beklenen;
};

TEST(StartupDecision, EveryRow) {
  // A word that names no web program is not used up: in --uygulama --kaldir the second word is
  // scanned again as an option and gives removal. A pair that resolves ends the scan, so the
  // --kaldir behind tarvo has no effect. Program keys on the command line are lower-cased beyond
  // ASCII, while the edition key must match as it stands.
  const std::vector<Satir> tablo = {
      {"no arguments, suite", {}, "", var, {Mod::baslatici, nullptr}},
      {"--UYGULAMA Nolte", {"--UYGULAMA", "Nolte"}, "", var, {Mod::uygulama, web("nolte")}},
      {"--uygulama ganel: local programs are not on the command line", {"--uygulama", "ganel"}, "", var,
       {Mod::baslatici, nullptr}},
      {"--uygulama --kaldir: the key word is scanned next", {"--uygulama", "--kaldir"}, "", var,
       {Mod::kaldir, nullptr}},
      {"--kaldir first: later words are never read", {"--kaldir", "--uygulama", "nolte"}, "", var,
       {Mod::kaldir, nullptr}},
      {"--uygulama alone", {"--uygulama"}, "", var, {Mod::baslatici, nullptr}},
      {"words around the options", {"x", "--uygulama", "vernok", "y"}, "", var, {Mod::uygulama, web("vernok")}},
      {"first decision wins", {"--uygulama", "tarvo", "--kaldir"}, "", var, {Mod::uygulama, web("tarvo")}},
      {"unknown key then a valid pair", {"--uygulama", "yok", "--uygulama", "kebra"}, "", var,
       {Mod::uygulama, web("kebra")}},
      {"an argument only containing --kaldir", {"x--kaldir"}, "", var, {Mod::baslatici, nullptr}},
      {"Kelvin sign lower-cases to k", {"--uygulama", "\u212AEBRA"}, "", var, {Mod::uygulama, web("kebra")}},
      {"dotted capital I is not i", {"--uygulama", "RAVİK"}, "", var, {Mod::baslatici, nullptr}},
      {"dotless capital I is I", {"--uygulama", "RAVIK"}, "", var, {Mod::uygulama, web("ravik")}},
      {"empty arguments", {"", "--uygulama", ""}, "", var, {Mod::baslatici, nullptr}},
      {"replacement characters", {"\uFFFD", "--KALDIR\uFFFD"}, "", var, {Mod::baslatici, nullptr}},
      {"runtime missing: empty version", {"--kaldir"}, "", {"", std::nullopt}, {Mod::calismaZamaniYok, nullptr}},
      {"runtime query failed", {}, "nolte", {"120.0", "Unable to load WebView2Loader.dll"},
       {Mod::calismaZamaniYok, nullptr}},
      {"edition build takes every run", {"--kaldir"}, "nolte", var, {Mod::tekil, nullptr}},
      {"edition of a local program", {"--uygulama", "nolte"}, "irves", var, {Mod::tekil, nullptr}},
      {"edition key naming nothing is a suite build", {"--uygulama", "nolte"}, "yok", var,
       {Mod::uygulama, web("nolte")}},
      {"edition key is not lower-cased", {}, "NOLTE", var, {Mod::baslatici, nullptr}},
  };
  for (const auto& s : tablo) {
    SCOPED_TRACE(s.ad);
    const Karar k = baslangicKarari(s.argumanlar, s.tekil, s.cz);
    EXPECT_EQ(k.mod, s.beklenen.mod);
    EXPECT_EQ(k.kayit, s.beklenen.kayit);
  }
}

TEST(StartupDecision, HugeArgument) {
  // The first word is 4 MiB long (1 << 22 bytes) and matches no option; the scan must step over it
  // and still find the pair behind it.
  std::vector<std::string> a = {std::string(1 << 22, 'K'), "--uygulama", "OLVAR"};
  EXPECT_EQ(argumanKarari(a), (Karar{Mod::uygulama, web("olvar")}));
}

TEST(StartupDecision, RuntimeMessageText) {
  EXPECT_EQ(calismaZamaniYokMetni(),
            "Bu program Microsoft Edge WebView2 çalışma zamanını kullanır ve bilgisayarınızda bulunamadı.\n\n"
            "Windows 10/11'de genellikle kuruludur. Kurmak için:\n"
            "https://go.microsoft.com/fwlink/p/?LinkId=2124703");
}

}  // namespace
}  // namespace vn
