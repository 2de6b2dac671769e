// The start-up runner on the in-memory Windows: which mode runs, with which window
// parameters and taskbar identity, and what the user sees when the runtime is missing.
#include <gtest/gtest.h>

#include "core/catalog.hpp"
#include "core/message.hpp"
#include "core/startup.hpp"
#include "core/utf.hpp"
#include "core/win/sim/sim.hpp"

namespace vn {
namespace {

namespace sim = win::sim;

// What one window call received. The defaulted equality compares all fields, so a single EXPECT_EQ
// covers the parameters and the taskbar identities present at that moment.
struct PencereCagrisi {
  std::string anahtar, adres, baslik;
  unsigned genislik = 0, yukseklik = 0;
  bool buyutulmus = false;
  bool ekVar = false;
  std::vector<std::u16string> kimliklerOnce;  // identities set before the window opened
  bool operator==(const PencereCagrisi&) const = default;
};

// Records which modes ran; each mode is a recording stand-in for the later subsystem.
struct Kayit {
  std::vector<std::string> sira;
  std::vector<std::vector<std::string>> tekilArgumanlari;
  std::vector<PencereCagrisi> pencereler;
  // Runtime queries made; the suite rows require exactly one per start.
  int surumSorgusu = 0;
};

// Builds a full set of modes that write into k instead of opening anything. The lambdas hold k by
// reference, so it must outlive the returned Modlar; cz and tekilAlir are copied. tekilAlir is the
// edition runner's answer: true means it took the run and start-up ends there.
Modlar kaydedenModlar(Kayit& k, CalismaZamaniSurumu cz, bool tekilAlir = false) {
  Modlar m;
  m.GetInstalledVersion = [&k, cz] {
    ++k.surumSorgusu;
    return cz;
  };
  m.tekilCalis = [&k, tekilAlir](const std::vector<std::string>& a) {
    k.sira.push_back("tekilCalis");
    k.tekilArgumanlari.push_back(a);
    return tekilAlir;
  };
  m.kaldir = [&k] { k.sira.push_back("kaldir"); };
  m.pencere = [&k](const std::string& anahtar, const std::string& adres, const std::string& baslik, unsigned g,
                   unsigned y, bool b, const ekBaglamalar& ek) {
    k.sira.push_back("pencere");
    // Reading the identities inside the call proves the order: one set after the window opened
    // would be absent from this copy.
    k.pencereler.push_back({anahtar, adres, baslik, g, y, b, static_cast<bool>(ek), sim::uygulamaKimlikleri()});
  };
  m.baslatici = [&k] {
    k.sira.push_back("baslatici");
    // The launcher is called without parameters, so the key field alone marks this entry and the
    // other fields stay at zero or empty.
    k.pencereler.push_back({"baslatici", "", "", 0, 0, false, false, sim::uygulamaKimlikleri()});
  };
  return m;
}

const CalismaZamaniSurumu kurulu{"120.0.2210.91", std::nullopt};

// The tests share the simulator's global state. Resetting on both sides keeps boxes, processes and
// identities of one test out of the next.
class StartupRunner : public testing::Test {
 protected:
  void SetUp() override { sim::sifirla(); }
  void TearDown() override { sim::sifirla(); }
};

struct Satir {
  const char* ad;
  std::vector<std::string> argumanlar;
  std::vector<std::string> sira;                 // modes in the order they ran
  std::vector<std::u16string> kimlikler;          // taskbar identities set
  std::optional<PencereCagrisi> pencere;          // the one window, if any
};

// Here the edition runner declines, so each row shows it first and then exactly one mode. Removal
// sets no identity and opens no window. The launcher uses VERNOK.Masaustu, and a program adds its
// key to that, as in VERNOK.Masaustu.nolte.
TEST_F(StartupRunner, SuiteBuildRows) {
  // The lookup result is used without a check, so nolte must stay in the catalog.
  const std::string nolteAdres = bulUygulama(uygulamalar(), "nolte")->Adres;
  const std::vector<Satir> tablo = {
      {"no arguments", {}, {"tekilCalis", "baslatici"}, {u"VERNOK.Masaustu"},
       PencereCagrisi{"baslatici", "", "", 0, 0, false, false, {u"VERNOK.Masaustu"}}},
      {"--UYGULAMA Nolte", {"--UYGULAMA", "Nolte"}, {"tekilCalis", "pencere"}, {u"VERNOK.Masaustu.nolte"},
       PencereCagrisi{"nolte", nolteAdres, "NOLTE", 1440, 900, true, false, {u"VERNOK.Masaustu.nolte"}}},
      {"--uygulama ganel", {"--uygulama", "ganel"}, {"tekilCalis", "baslatici"}, {u"VERNOK.Masaustu"},
       PencereCagrisi{"baslatici", "", "", 0, 0, false, false, {u"VERNOK.Masaustu"}}},
      {"--uygulama --kaldir", {"--uygulama", "--kaldir"}, {"tekilCalis", "kaldir"}, {}, std::nullopt},
      {"--kaldir --uygulama nolte", {"--kaldir", "--uygulama", "nolte"}, {"tekilCalis", "kaldir"}, {}, std::nullopt},
      {"--uygulama alone", {"--uygulama"}, {"tekilCalis", "baslatici"}, {u"VERNOK.Masaustu"},
       PencereCagrisi{"baslatici", "", "", 0, 0, false, false, {u"VERNOK.Masaustu"}}},
      {"other words around", {"-x", "--uygulama", "vernok", "son"}, {"tekilCalis", "pencere"},
       {u"VERNOK.Masaustu.vernok"},
       PencereCagrisi{"vernok", "https://" VN_HOME_DOMAIN "/admin", "VERNOK Yönetim", 1440, 900, true, false,
                      {u"VERNOK.Masaustu.vernok"}}},
      {"dotted capital I finds nothing", {"--uygulama", "RAVİK"}, {"tekilCalis", "baslatici"},
       {u"VERNOK.Masaustu"}, PencereCagrisi{"baslatici", "", "", 0, 0, false, false, {u"VERNOK.Masaustu"}}},
  };
  for (const auto& s : tablo) {
    SCOPED_TRACE(s.ad);
    // The fixture resets once per test, not per row. Without this the removal rows, which expect
    // no identity, would still see the one set by an earlier row.
    sim::sifirla();
    Kayit k;
    EXPECT_EQ(baslat(s.argumanlar, kaydedenModlar(k, kurulu)), 0);
    EXPECT_EQ(k.surumSorgusu, 1);
    EXPECT_EQ(k.sira, s.sira);
    ASSERT_EQ(k.tekilArgumanlari.size(), 1u);
    // The edition runner must get the words as they were typed, with their case and order
    // unchanged.
    EXPECT_EQ(k.tekilArgumanlari[0], s.argumanlar);
    EXPECT_EQ(sim::uygulamaKimlikleri(), s.kimlikler);
    EXPECT_LE(k.pencereler.size(), 1u);
    if (s.pencere) {
      ASSERT_EQ(k.pencereler.size(), 1u);
      EXPECT_EQ(k.pencereler[0], *s.pencere);
    }
    EXPECT_TRUE(sim::mesajKutulari().empty());
    EXPECT_TRUE(sim::surecler().empty());
  }
}

// A runner that returns true owns the run: it receives --kaldir, but the suite's own removal must
// not run and no suite identity is set.
TEST_F(StartupRunner, EditionRunnerThatHandlesTheRunEndsStartUp) {
  Kayit k;
  EXPECT_EQ(baslat({"--kaldir", "--uygulama", "nolte"}, kaydedenModlar(k, kurulu, true)), 0);
  EXPECT_EQ(k.sira, std::vector<std::string>{"tekilCalis"});
  EXPECT_EQ(k.tekilArgumanlari[0], (std::vector<std::string>{"--kaldir", "--uygulama", "nolte"}));
  EXPECT_TRUE(sim::uygulamaKimlikleri().empty());
}

struct EksikSatir {
  const char* ad;
  std::optional<CalismaZamaniSurumu> cz;  // nullopt: no query at all in this build
};

// The edition runner is set to accept the run here, so an empty call order proves that the runtime
// check comes before it.
TEST_F(StartupRunner, MissingRuntimeShowsTheMessageThenOpensTheDownloadPage) {
  const std::vector<EksikSatir> tablo = {
      {"empty version, no error", CalismaZamaniSurumu{"", std::nullopt}},
      {"query failed", CalismaZamaniSurumu{"", "Unable to load WebView2Loader.dll from disk"}},
      {"version with an error", CalismaZamaniSurumu{"120.0", "hata"}},
      {"no query in this build", std::nullopt},
  };
  for (const auto& s : tablo) {
    SCOPED_TRACE(s.ad);
    sim::sifirla();
    // 99 is no possible count here, so the check for 1 also fails if the responder was never
    // called.
    std::size_t kutularBaslarken = 99;
    // The responder runs when the process is started, so the number of boxes it sees tells whether
    // the message came first. It refers to a local of this row and must not be called after the
    // row ends.
    sim::surecYanitlayici([&](const win::Komut&) {
      kutularBaslarken = sim::mesajKutulari().size();
      return win::SurecSonucu{};
    });
    Kayit k;
    Modlar m = kaydedenModlar(k, s.cz.value_or(CalismaZamaniSurumu{}), true);
    // This is an empty function, not one that returns an empty version: start-up must test it
    // before calling and treat it as a missing runtime.
    if (!s.cz) m.GetInstalledVersion = nullptr;
    EXPECT_EQ(baslat({"--uygulama", "nolte"}, m), 0);

    EXPECT_TRUE(k.sira.empty()) << "neither the edition runner nor any window runs";
    EXPECT_TRUE(sim::uygulamaKimlikleri().empty());
    const auto kutular = sim::mesajKutulari();
    ASSERT_EQ(kutular.size(), 1u);
    EXPECT_EQ(kutular[0].sahip, nullptr);
    EXPECT_EQ(kutular[0].baslik, u"VERNOK Masaüstü");
    EXPECT_EQ(kutular[0].metin,
              u"Bu program Microsoft Edge WebView2 çalışma zamanını kullanır ve bilgisayarınızda bulunamadı.\n\n"
              u"Windows 10/11'de genellikle kuruludur. Kurmak için:\n"
              u"https://go.microsoft.com/fwlink/p/?LinkId=2124703");
    EXPECT_EQ(kutular[0].tur, 0x40u);

    const auto basl = sim::surecler();
    ASSERT_EQ(basl.size(), 1u);
    EXPECT_EQ(kutularBaslarken, 1u) << "the browser opens only after the box";
    // Start-up does not wait for the launched program, and its window is not hidden.
    EXPECT_FALSE(basl[0].beklendi);
    EXPECT_FALSE(basl[0].komut.gizli);
    EXPECT_EQ(basl[0].komut.program, u"rundll32");
    EXPECT_EQ(basl[0].komut.argumanlar,
              (std::vector<std::u16string>{u"url.dll,FileProtocolHandler",
                                           u"https://go.microsoft.com/fwlink/p/?LinkId=2124703"}));
    EXPECT_EQ(basl[0].komutSatiri,
              u"rundll32 url.dll,FileProtocolHandler https://go.microsoft.com/fwlink/p/?LinkId=2124703");
  }
}

TEST_F(StartupRunner, FailuresAroundTheModesAreIgnored) {
  // rundll32 cannot start: still exit code 0.
  sim::surecYanitlayici([](const win::Komut&) { return win::SurecSonucu{"dosya bulunamadı", 0}; });
  Kayit k;
  EXPECT_EQ(baslat({}, kaydedenModlar(k, {"", std::nullopt})), 0);
  // The failed launch is still recorded, and the count of 1 shows that it is not tried again.
  EXPECT_EQ(sim::surecler().size(), 1u);

  // The taskbar identity is refused: the window opens all the same.
  sim::sifirla();
  // Set after the reset, so the refusal is in force when start-up sets the identity.
  sim::uygulamaKimligiSonucu(static_cast<win::Hresult>(0x80070057u));
  Kayit k2;
  EXPECT_EQ(baslat({"--uygulama", "olvar"}, kaydedenModlar(k2, kurulu)), 0);
  EXPECT_EQ(k2.sira, (std::vector<std::string>{"tekilCalis", "pencere"}));
}

// Only the version query is set. The mode functions stay empty, so start-up must test each one
// before calling it and still return 0.
TEST_F(StartupRunner, ModesThisBuildLacksDoNothing) {
  Modlar m;
  m.GetInstalledVersion = [] { return kurulu; };
  for (const auto& a : std::vector<std::vector<std::string>>{{}, {"--kaldir"}, {"--uygulama", "tarvo"}}) {
    sim::sifirla();
    EXPECT_EQ(baslat(a, m), 0);
    EXPECT_TRUE(sim::mesajKutulari().empty());
  }
  // Each round resets the simulator, so only the identity of the last one is left. It shows that
  // the program's identity is set even with no window function to call.
  EXPECT_EQ(sim::uygulamaKimlikleri(), std::vector<std::u16string>{u"VERNOK.Masaustu.tarvo"});
}

TEST_F(StartupRunner, ArgumentsOfAnyContent) {
  // Words that must be passed over before the valid pair at the end. The length 9 keeps the NUL
  // behind the eight letters of --kaldir, so that word differs from the option and must not start
  // removal.
  std::vector<std::string> a = {"", std::string(1 << 20, 'x'), utf8Metin(std::u16string{0xD800, u'-'}),
                                std::string("--kaldir\0", 9), "--uygulama", "NOLTE"};
  Kayit k;
  EXPECT_EQ(baslat(a, kaydedenModlar(k, kurulu)), 0);
  EXPECT_EQ(k.sira, (std::vector<std::string>{"tekilCalis", "pencere"}));
  EXPECT_EQ(k.pencereler.at(0).anahtar, "nolte");
}

TEST_F(StartupRunner, MesajShowsAnInformationBoxWithoutOwner) {
  mesaj("Başlık", "Satır 1\nSatır 2");
  mesaj("NUL\0içeren", "metin");
  const auto kutular = sim::mesajKutulari();
  ASSERT_EQ(kutular.size(), 2u);
  EXPECT_EQ(kutular[0].sahip, nullptr);
  EXPECT_EQ(kutular[0].baslik, u"Başlık");
  EXPECT_EQ(kutular[0].metin, u"Satır 1\nSatır 2");
  EXPECT_EQ(kutular[0].tur, win::mb::Ok | win::mb::IconInformation);
  // A NUL inside a text would cut it short: it reaches Windows as no text at all.
  EXPECT_FALSE(kutular[1].metinYok);
  EXPECT_FALSE(kutular[1].baslikYok);  // string literal stops at the NUL here
  // The explicit length carries the view past the inner NUL, so the title arrives as a null
  // pointer while the box is still shown.
  mesaj(std::string_view("NUL\0içeren", 12), "metin");
  EXPECT_TRUE(sim::mesajKutulari().back().baslikYok);
}

}  // namespace
}  // namespace vn
