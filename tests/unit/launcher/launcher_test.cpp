// The launcher's host side: the filled page, the three page functions and its window, on
// the simulated Windows with the recording stand-in for the WebView2 engine.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "assets/embedded.hpp"
#include "core/catalog.hpp"
#include "core/edition.hpp"
#include "core/folders.hpp"
#include "install/launcher.hpp"
#include "tests/unit/install/sim_fixture.hpp"
#include "tests/unit/webhost/recording_engine.hpp"
#include "webhost/webview.hpp"
#include "window/program_window.hpp"

// Exercises the launcher without a real browser engine: the page text filled from template and
// catalog, the window opened on a recording engine, and the functions that the page can call.
// Baslatici holds the engine's log; ac opens a window and plays a piece of page activity inside
// its message loop, cagir delivers a JSON call as the page would, and sonuc later finds the answer
// among the recorded Eval scripts. Calls belong inside the function given to ac, while results and
// process starts are read after it returns.
std::string_view vn::tekilAnahtar() { return ""; }

namespace vn {
namespace {

namespace fs = std::filesystem;
namespace sim = win::sim;
using deneme::dosyaYaz;
using test::EngineLog;

// Decodes standard Base64 independently of the code under test; "?" on bad input.
std::string cozBase64(std::string_view s) {
  // Gives the six-bit value of a character, or -1. The sign '=' is not known here, so the loop
  // below must accept padding before it asks for a value.
  auto deger = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  // Padding is required, so a text whose length is not a multiple of four is rejected at once.
  if (s.size() % 4 != 0) return "?";
  std::string out;
  for (size_t i = 0; i < s.size(); i += 4) {
    int v[4];
    int dolgu = 0;
    for (int k = 0; k < 4; ++k) {
      // Padding counts only in the third or fourth place of the final group. Once one '=' has been
      // seen, an ordinary character after it is refused, so "Zg=A" gives "?".
      if (s[i + k] == '=' && i + 4 == s.size() && k >= 2) {
        v[k] = 0;
        ++dolgu;
      } else if ((v[k] = deger(s[i + k])) < 0 || dolgu > 0) {
        return "?";
      }
    }
    // Four six-bit values form 24 bits, or three bytes. For "Zg==" the values 25 and 32 give
    // 0x660000, whose top byte 0x66 is "f"; two padding signs then drop the other two bytes.
    const unsigned n = (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
    out += char(n >> 16 & 255);
    if (dolgu < 2) out += char(n >> 8 & 255);
    if (dolgu < 1) out += char(n & 255);
  }
  return out;
}

TEST(Base64, KnownVectorsAndEveryByte) {
  const std::pair<const char*, const char*> durumlar[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [duz, kodlu] : durumlar) EXPECT_EQ(base64(duz), kodlu) << duz;
  std::string hepsi;
  for (int i = 0; i < 256; ++i) hepsi += char(i);
  // Seven lengths in a row cover each remainder by three, and so each amount of padding: 250
  // leaves 1, 251 leaves 2 and 252 leaves 0. At 256 every byte value takes part.
  for (size_t n = 250; n <= 256; ++n) EXPECT_EQ(cozBase64(base64(hepsi.substr(0, n))), hepsi.substr(0, n)) << n;
  // The bits of these three bytes regroup as 62, 63, 62, 63, the two values where the standard
  // alphabet differs from the URL variant.
  EXPECT_EQ(base64("\xfb\xff\xbf").substr(0, 4), "+/+/");
}

TEST(BaslaticiSayfasi, FilledByteForByteForTheRealCatalog) {
  const std::string sablon(gomulu("pages/launcher.html"));
  ASSERT_FALSE(sablon.empty());
  const std::string sayfa = baslaticiSayfasi();

  // The expected page, built piece by piece from the template and the catalog.
  auto kacisli = [](const std::string& deger) {
    std::string out;
    for (char c : nlohmann::json(deger).dump()) {
      if (c == '<') out += "\\u003c";
      else if (c == '>') out += "\\u003e";
      else if (c == '&') out += "\\u0026";
      else out += c;
    }
    return out;
  };
  // Joined by hand because the comparison is by bytes: the order of the fields and the absence of
  // blanks count. A size above 1 means that a row already follows the opening bracket.
  std::string json = "[";
  for (const uygulama& u : uygulamalar()) {
    if (json.size() > 1) json += ",";
    json += "{\"anahtar\":" + kacisli(u.Anahtar) + ",\"ad\":" + kacisli(u.Ad) + ",\"aciklama\":" +
            kacisli(u.Aciklama) + ",\"adres\":" + kacisli(u.Adres) + ",\"grup\":" + kacisli(u.Grup) + "}";
  }
  json += "]";
  std::string simgeler = "{";
  for (const uygulama& u : uygulamalar()) {
    if (simgeler.size() > 1) simgeler += ",";
    // Here base64 is the tested function itself, so this only fixes its place in the page. Its
    // output is decoded independently by cozBase64 further down.
    simgeler += "\"" + u.Anahtar + "\":\"data:image/png;base64," + base64(gomulu("simge/" + u.Anahtar + ".png")) + "\"";
  }
  simgeler += "}";
  std::string beklenen = sablon;
  // Replaces a placeholder that must occur exactly once. The second search begins behind the
  // inserted value, so only the remaining template is examined. A failed ASSERT leaves just this
  // lambda, not the test.
  auto koy = [&](const std::string& yer, const std::string& deger) {
    const size_t i = beklenen.find(yer);
    ASSERT_NE(i, std::string::npos) << yer;
    beklenen.replace(i, yer.size(), deger);
    EXPECT_EQ(beklenen.find(yer, i + deger.size()), std::string::npos) << yer << " once only";
  };
  koy("{{UYGULAMALAR}}", json);
  koy("{{SIMGELER}}", simgeler);
  EXPECT_EQ(sayfa, beklenen);
  EXPECT_EQ(sayfa.find("{{"), std::string::npos);

  // Read back: the catalog parses to the same rows and every icon decodes to its PNG.
  const size_t u = sayfa.find("var U = ") + 8;
  // The 8 added above skips "var U = ". The value runs to the first semicolon followed by a line
  // break, which cannot occur inside it, since JSON strings escape line breaks.
  const auto satirlar = nlohmann::json::parse(sayfa.substr(u, sayfa.find(";\n", u) - u));
  ASSERT_EQ(satirlar.size(), uygulamalar().size());
  for (size_t i = 0; i < satirlar.size(); ++i) {
    EXPECT_EQ(satirlar[i]["anahtar"], uygulamalar()[i].Anahtar);
    EXPECT_EQ(satirlar[i]["aciklama"], uygulamalar()[i].Aciklama);
    EXPECT_EQ(satirlar[i]["grup"], uygulamalar()[i].Grup);
  }
  const size_t s = sayfa.find("var S = ") + 8;
  const auto ikonlar = nlohmann::json::parse(sayfa.substr(s, sayfa.find(";\n", s) - s));
  ASSERT_EQ(ikonlar.size(), uygulamalar().size());
  for (const uygulama& r : uygulamalar()) {
    const std::string uri = ikonlar.at(r.Anahtar);
    ASSERT_EQ(uri.rfind("data:image/png;base64,", 0), 0u) << r.Anahtar;
    // 22 is the length of "data:image/png;base64,".
    const std::string png = cozBase64(uri.substr(22));
    EXPECT_EQ(png, gomulu("simge/" + r.Anahtar + ".png")) << r.Anahtar;
    // A PNG file begins with the byte 0x89 followed by these three letters, so the comparison
    // starts at position 1.
    EXPECT_EQ(png.substr(1, 3), "PNG") << r.Anahtar;
  }
  // Turkish letters stay as UTF-8; local programs are not listed.
  EXPECT_NE(sayfa.find("İşletme"), std::string::npos);
  EXPECT_EQ(ikonlar.count("ganel"), 0u);
}

TEST(BaslaticiSayfasi, OnePassEveryOccurrenceAndInsertedTextIsNotSearchedAgain) {
  // With three braces on each side only the inner two count, so "{{{SURUM}}}" becomes "{1.1.0}".
  // An unknown name and a placeholder that is never closed stay in the text unchanged.
  const std::string s = sablonDoldur("a{{SURUM}}b{{SURUM}}{{{SURUM}}}{{BILINMEYEN}}{{SURUM");
  EXPECT_EQ(s, "a1.1.0b1.1.0{1.1.0}{{BILINMEYEN}}{{SURUM");
  const std::string j = sablonDoldur("{{UYGULAMALAR}}");
  EXPECT_EQ(j, uygulamaJson(uygulamalar()));
  EXPECT_EQ(j.find('<'), std::string::npos);
  // A missing icon gives an empty data URI rather than failing the page.
  EXPECT_EQ(sablonDoldur("{{SIMGELER}}").find("base64,\""), std::string::npos);
}

// Adds the launcher's window and its message traffic to the simulated home. A test prepares disk
// and answers first, then calls ac, then reads the results.
class Baslatici : public deneme::SimKurulum {
 public:
  EngineLog log;
  win::Hwnd hwnd = nullptr;
  // The path handed to baslaticiBagla as the running program. A test may change it, but only
  // before ac, because the binding takes place there.
  std::string calisan;

  void SetUp() override {
    // The base must run first, since it is what sets indirilen.
    SimKurulum::SetUp();
    calisan = indirilen.string();
  }
  // The launcher's window with `sayfa` played inside its loop, then closed.
  void ac(std::function<void()> sayfa) {
    // Returns only when the window's loop has ended, so everything the page did is complete by the
    // next line of the test.
    pencere(test::recordingMotor(log), "baslatici", "", std::string(kabukAdi), 1080, 720, false,
            [&](WebView& w, win::Hwnd h) {
              hwnd = h;
              baslaticiBagla(w, calisan);
              if (sayfa) w.Dispatch(sayfa);
              // Queued behind the page's activity, so the loop ends only after that has run.
              // Without it ac would never return.
              w.Dispatch([&w] { w.Terminate(); });
            });
  }
  // Works only while a window is open, because log.last is the engine that the window created.
  void cagir(const std::string& json) { log.last->MessageCallback(json); }
  // The value the page's promise number `id` was resolved with.
  std::string sonuc(int id) const {
    const std::string bas = "_rpc[" + std::to_string(id) + "].resolve(";
    for (const auto& e : log.only("Eval ")) {
      const size_t i = e.find(bas);
      const size_t son = e.find("); window._rpc[", i);
      if (i != std::string::npos && son != std::string::npos) return e.substr(i + bas.size(), son - i - bas.size());
    }
    return "<none>";
  }
  // Products are started without waiting, whereas the PowerShell runs are waited for, so this flag
  // separates the two.
  std::vector<sim::SurecKaydi> baslatilanlar() const {
    std::vector<sim::SurecKaydi> out;
    for (const auto& s : sim::surecler())
      if (!s.beklendi) out.push_back(s);
    return out;
  }
};

TEST_F(Baslatici, OpensItsWindowWithTheThreeFunctionsAndThePageNeverAnAddress) {
  std::vector<std::string> bilgi;
  // Title, size and state have to be read while the window exists. The close message posted at the
  // end is what lets baslatici return.
  log.duringEmbed = [&](win::Hwnd h) {
    const auto b = sim::bilgi(h);
    bilgi = {utf8Metin(b.baslik), std::to_string(b.dikdortgen.Right - b.dikdortgen.Left) + "x" +
                                      std::to_string(b.dikdortgen.Bottom - b.dikdortgen.Top),
             b.durum == sim::Durum::Buyuk ? "büyük" : "normal"};
    win::PostMessageW(h, win::wm::Close, 0, 0);
  };
  baslatici(test::recordingMotor(log));
  EXPECT_EQ(bilgi, (std::vector<std::string>{"VERNOK Masaüstü", "1080x720", "normal"}));
  EXPECT_TRUE(log.only("Navigate ").empty());
  const auto sayfalar = log.only("NavigateToString ");
  ASSERT_EQ(sayfalar.size(), 1u);
  EXPECT_EQ(sayfalar[0], "NavigateToString " + baslaticiSayfasi());
  const std::vector<std::string> adlar = test::boundNames(log.only("Init "));
  ASSERT_GE(adlar.size(), 3u);
  // Only the last three names are compared, so bindings made earlier by the shared window code do
  // not matter.
  EXPECT_EQ(std::vector<std::string>(adlar.end() - 3, adlar.end()),
            (std::vector<std::string>{"vnUygulamaAc", "vnKur", "vnDurum"}));
  // The page is set after the bindings.
  const auto& c = log.calls;
  const auto sayfaYeri = std::find_if(c.begin(), c.end(), [](auto& s) { return s.rfind("NavigateToString", 0) == 0; });
  const auto durumYeri = std::find_if(c.begin(), c.end(), [](auto& s) { return s.find("\"vnDurum\"") != std::string::npos; });
  // The page's own script may call the functions as soon as it loads, so they have to be
  // registered before the page is set.
  EXPECT_LT(durumYeri, sayfaYeri);
}

TEST_F(Baslatici, OpensAProductWithTheInstalledCopyWhenThereIsOneElseItself) {
  struct Durum {
    const char* ad;
    std::function<void(Baslatici&)> hazirla;
    bool kuruluBaslar;
  };
  // The row without an installed copy has to come first: the home folder lasts for the whole test,
  // so a program file written by one row is still there for the next.
  const Durum durumlar[] = {
      {"not installed", [](Baslatici&) {}, false},
      {"installed copy exists", [](Baslatici&) {
         fs::create_directories(fs::path(kurulumExe()).parent_path());
         dosyaYaz(kurulumExe(), "MZ kurulu");
       }, true},
      {"running as the installed copy", [](Baslatici& t) {
         fs::create_directories(fs::path(kurulumExe()).parent_path());
         t.calisan = kurulumExe();
       }, true},
  };
  for (const Durum& d : durumlar) {
    // Each row resets the simulation, since the count of two starts further down would otherwise
    // include those of earlier rows.
    SetUp();
    d.hazirla(*this);
    ac([&] {
      cagir(R"({"id":1,"method":"vnUygulamaAc","params":["nolte"]})");
      cagir(R"({"id":2,"method":"vnUygulamaAc","params":["ravik"]})");
    });
    const auto s = baslatilanlar();
    ASSERT_EQ(s.size(), 2u) << d.ad;
    // In the third row the running program is itself the installed copy, so both choices lead to
    // the same path.
    const std::string exe = d.kuruluBaslar ? kurulumExe() : indirilen.string();
    EXPECT_EQ(utf8Metin(s[0].komut.program), exe) << d.ad;
    EXPECT_EQ(s[0].komut.argumanlar, (std::vector<std::u16string>{u"--uygulama", u"nolte"})) << d.ad;
    EXPECT_EQ(s[1].komut.argumanlar, (std::vector<std::u16string>{u"--uygulama", u"ravik"})) << d.ad;
    EXPECT_FALSE(s[0].komut.gizli);
    EXPECT_EQ(sonuc(1), "null") << d.ad;
    TearDown();
  }
}

TEST_F(Baslatici, UnknownKeysAndFailedStartsPassSilently) {
  sim::surecYanitlayici([](const win::Komut&) { return win::SurecSonucu{"dosya yok", 0}; });
  ac([&] {
    int id = 1;
    // Covers local programs, other letter case, a leading blank, an empty key and a value that is
    // no string. Each call must still be answered, or the page's promise would stay open.
    for (const char* k : {"\"ganel\"", "\"NOLTE\"", "\" nolte\"", "\"\"", "\"irves\"", "null"})
      cagir("{\"id\":" + std::to_string(id++) + ",\"method\":\"vnUygulamaAc\",\"params\":[" + k + "]}");
    cagir(R"({"id":9,"method":"vnUygulamaAc","params":["nolte"]})");
  });
  const auto s = baslatilanlar();
  ASSERT_EQ(s.size(), 1u);  // only the known key, even though its start failed
  EXPECT_EQ(s[0].komut.argumanlar[1], u"nolte");
  for (int id : {1, 2, 3, 4, 5, 6, 9}) EXPECT_EQ(sonuc(id), "null") << id;
}

TEST_F(Baslatici, InstallReportsSuccessOrTheErrorAndTheStateFollows) {
  // The calls run one after the other in the same loop, so the first state is taken before the
  // install and the last one after it.
  ac([&] {
    cagir(R"({"id":1,"method":"vnDurum","params":[]})");
    cagir(R"({"id":2,"method":"vnKur","params":[["nolte"]]})");
    cagir(R"({"id":3,"method":"vnDurum","params":[]})");
  });
  const auto once = nlohmann::json::parse(sonuc(1));
  // JSON objects are compared by content, so the order of the fields in the answer does not matter
  // here.
  EXPECT_EQ(once, (nlohmann::json{{"kurulu", false}, {"surum", "1.1.0"}, {"klasor", kurulumKlasoru()}}));
  EXPECT_EQ(nlohmann::json::parse(sonuc(2)), (nlohmann::json{{"ok", true}, {"mesaj", "Kuruldu: " + kurulumExe()}}));
  EXPECT_EQ(nlohmann::json::parse(sonuc(3))["kurulu"], true);
  EXPECT_TRUE(fs::exists(kurulumExe()));
  // The desktop shortcut for the ticked product is in the script that ran.
  const std::string masaustuNolte = (ev / "Desktop" / "NOLTE.lnk").string();
  bool nolteKisayolu = false;
  for (const auto& s : sim::surecler()) {
    // The script is the last of PowerShell's arguments. Product starts are skipped because they
    // are not waited for.
    if (s.beklendi && utf8Metin(s.komut.argumanlar.back()).find(masaustuNolte) != std::string::npos) nolteKisayolu = true;
  }
  EXPECT_TRUE(nolteKisayolu);
}

TEST_F(Baslatici, InstallFailureGivesTheErrorTextAndAMissingListCountsAsEmpty) {
  // Exit code 1 makes the shortcut script fail, which kur reports as an error although the program
  // copy is already in place.
  surecCevabi(1);
  ac([&] {
    // One call leaves the list out and the other sends null; both must reach the install and come
    // back with its error, not fail on the missing list.
    cagir(R"({"id":1,"method":"vnKur","params":[]})");
    cagir(R"({"id":2,"method":"vnKur","params":[null]})");
  });
  for (int id : {1, 2}) {
    const auto r = nlohmann::json::parse(sonuc(id));
    EXPECT_EQ(r["ok"], false) << id;
    // Only the fixed prefix is checked, because the reason after it depends on how PowerShell
    // failed.
    EXPECT_EQ(r["mesaj"].get<std::string>().rfind("kısayollar oluşturulamadı: ", 0), 0u) << r.dump();
  }
  // With no list, only the suite's own shortcuts were asked for.
  for (const auto& s : sim::surecler()) {
    if (s.beklendi) {
      EXPECT_EQ(utf8Metin(s.komut.argumanlar.back()).find((ev / "Desktop" / "NOLTE.lnk").string()), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vn
