// pencere on the simulated Windows with a recording stand-in for the WebView2 engine
// (the real engine cannot run on Linux).
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "sim_window.hpp"
#include "tests/unit/webhost/recording_engine.hpp"
#include "webhost/webview.hpp"
#include "window/fullscreen.hpp"
#include "window/page_functions.hpp"
#include "window/program_window.hpp"

namespace {

using vn::test::EngineLog;
namespace sim = vn::win::sim;

// Runs pencere; `sayfa` plays the page once the window is up (inside the extra-bindings
// hook, on the window's thread) and then closes the window.
struct Calisma {
  EngineLog log;
  vn::WebView* w = nullptr;
  // Still used after ac returns: the simulation keeps a closed window's last state for sim::bilgi.
  vn::win::Hwnd hwnd = nullptr;

  // Returns once the window has closed. Inside the hook, w and hwnd are set first because ek and
  // sayfa use them. ek runs at once, while sayfa and then Terminate are handed to Dispatch, so the
  // page acts after the hook's own work.
  void ac(const std::string& anahtar, const std::string& adres, std::function<void()> sayfa = {},
          vn::ekBaglamalar ek = {}) {
    vn::pencere(vn::test::recordingMotor(log), anahtar, adres, "NOLTE", 1440, 900, true,
                [&](vn::WebView& web, vn::win::Hwnd h) {
                  w = &web;
                  hwnd = h;
                  if (ek) ek(web, h);
                  if (sayfa) web.Dispatch(sayfa);
                  web.Dispatch([&web] { web.Terminate(); });
                });
  }
  // A page's call through the engine's message path, as the bridge receives it.
  void cagir(const std::string& json) { log.last->MessageCallback(json); }
  // A page's call is answered by evaluating a script, so the results of cagir are found here as
  // _rpc[id].resolve(...).
  std::vector<std::string> evals() const { return log.only("Eval "); }
};

TEST(Pencere, SetsUpTheWindowInOrder) {
  vn::test::SimPencere t;
  Calisma c;
  std::vector<std::string> ekteGorulen;
  c.ac("nolte", "https://nolte.vernok.com.tr/", {}, [&](vn::WebView&, vn::win::Hwnd) {
    // Copies the log as it stands inside the hook, which shows later what had already been done by
    // then.
    ekteGorulen = c.log.calls;
  });
  // Bindings come first, then the integration script, then the caller's hook.
  const auto inits = c.log.only("Init ");
  // Guards the fixed indexes below: 0 to 8 are the bindings and 9 is the integration script.
  ASSERT_GE(inits.size(), 10u);
  const char* sira[] = {"vnDisAc", "vnBaslik", "vnTamEkran", "olvarTamEkran", "olvarTamEkranMi",
                        "vnKucult", "olvarKucult", "olvarTema", "olvarSurum"};
  for (size_t i = 0; i < 9; ++i)
    EXPECT_NE(inits[i].find(std::string("var name = \"") + sira[i] + "\""), std::string::npos) << i;
  EXPECT_NE(inits[9].find("VERNOK_MASAUSTU"), std::string::npos);
  EXPECT_NE(inits[9].find("'vernok.com.tr'"), std::string::npos);
  EXPECT_EQ(inits[9].find("{{ALAN_ADI}}"), std::string::npos);
  // Nine bindings and one script make 10, so none of them is left to be registered after the hook
  // has started.
  EXPECT_EQ(std::count_if(ekteGorulen.begin(), ekteGorulen.end(),
                          [](const std::string& s) { return s.rfind("Init ", 0) == 0; }),
            10);
  EXPECT_EQ(c.log.only("Navigate ").size(), 1u);
  EXPECT_EQ(c.log.only("Navigate ")[0], "Navigate https://nolte.vernok.com.tr/");

  // WebView2 takes these settings from the environment of the process when it starts, so they have
  // to be set before the engine is created.
  EXPECT_EQ(std::string(getenv("WEBVIEW2_DEFAULT_BACKGROUND_COLOR")), "FF0B1120");
  EXPECT_EQ(std::string(getenv("WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS")),
            "--disable-features=msSmartScreenProtection --autoplay-policy=no-user-gesture-required");
  EXPECT_TRUE(std::filesystem::is_directory(t.veri()));
  const auto b = sim::bilgi(c.hwnd);
  EXPECT_EQ(b.durum, sim::Durum::Buyuk);  // no placement saved: maximised
  EXPECT_EQ(b.dwm.at(20), 1u);
}

TEST(Pencere, CannotBeDraggedBelow900By600) {
  vn::test::SimPencere t;
  Calisma c;
  vn::win::Rect r;
  c.ac("nolte", "", [&] {
    // The window opens maximised, so it is restored before the simulated drag; 400 by 300 is then
    // raised to the minimum.
    vn::win::ShowWindow(c.hwnd, vn::win::sw::Restore);
    sim::kullaniciBoyutlandir(c.hwnd, 400, 300);
    vn::win::GetWindowRect(c.hwnd, &r);
  });
  EXPECT_EQ(r.Right - r.Left, 900);
  EXPECT_EQ(r.Bottom - r.Top, 600);
}

TEST(Pencere, RestoresTheSavedPlacementInsteadOfMaximising) {
  vn::test::SimPencere t;
  // State 1 is a normal window; without this file the window would open maximised, as the first
  // test shows.
  t.yaz(t.veri() / "pencere-nolte.json", "[1,100,80,1540,980]");
  Calisma c;
  c.ac("nolte", "");
  const auto b = sim::bilgi(c.hwnd);
  EXPECT_EQ(b.durum, sim::Durum::Normal);
  EXPECT_EQ(b.dikdortgen.Left, 100);
  EXPECT_EQ(b.dikdortgen.Bottom, 980);
}

TEST(Pencere, PageTitlesBecomeTheWindowTitle) {
  vn::test::SimPencere t;
  struct {
    const char* sayfa;
    const char16_t* pencere;
  } const durumlar[] = {
      {"  Teklifler  ", u"Teklifler \u2014 NOLTE"},
      {"NOLTE Panel", u"NOLTE Panel"},
      {"", u"NOLTE"},
      {"nolte panel", u"nolte panel \u2014 NOLTE"},
  };
  // The page title is trimmed and gets the program name added after a dash. NOLTE Panel is kept as
  // it is and nolte panel is not, so case counts; an empty title leaves the name alone.
  for (const auto& d : durumlar) {
    Calisma c;
    std::u16string baslik;
    c.ac("nolte", "", [&] {
      c.cagir(std::string("{\"id\":1,\"method\":\"vnBaslik\",\"params\":[\"") + d.sayfa + "\"]}");
      // Reads the title in a dispatched step, so the test does not depend on the binding being
      // finished when cagir returns.
      c.w->Dispatch([&] { baslik = vn::win::GetWindowTextW(c.hwnd); });
    });
    EXPECT_EQ(baslik, d.pencere) << d.sayfa;
  }
}

TEST(Pencere, FullScreenTwiceComesBackAndTheFlagFollows) {
  vn::test::SimPencere t;
  Calisma c;
  c.ac("nolte", "", [&] {
    // Both names toggle one shared state: the first call answers true and the second false, and
    // the query after each must agree. The ids tie the answers to the calls.
    c.cagir(R"({"id":1,"method":"vnTamEkran","params":[]})");
    c.cagir(R"({"id":2,"method":"olvarTamEkranMi","params":[]})");
    c.cagir(R"({"id":3,"method":"olvarTamEkran","params":[]})");
    c.cagir(R"({"id":4,"method":"olvarTamEkranMi","params":[]})");
  });
  const auto e = c.evals();
  auto var = [&](const std::string& parca) {
    return std::any_of(e.begin(), e.end(), [&](const std::string& s) { return s.find(parca) != std::string::npos; });
  };
  EXPECT_TRUE(var("_rpc[1].resolve(true)")) << ::testing::PrintToString(e);
  EXPECT_TRUE(var("_rpc[2].resolve(true)"));
  EXPECT_TRUE(var("_rpc[3].resolve(false)"));
  EXPECT_TRUE(var("_rpc[4].resolve(false)"));
  EXPECT_FALSE(vn::tamEkranda);
  EXPECT_EQ(sim::bilgi(c.hwnd).durum, sim::Durum::Buyuk);
}

TEST(Pencere, FullScreenFromAnotherThreadIsQueued) {
  vn::test::SimPencere t;
  EngineLog log;
  bool sonuc = false;
  // Declared out here because the hook returns while the thread may still be running, and a
  // joinable thread must not be destroyed.
  std::thread baska;
  vn::pencere(vn::test::recordingMotor(log), "nolte", "", "NOLTE", 1440, 900, true,
              [&](vn::WebView& w, vn::win::Hwnd) {
                const auto ui = vn::win::GetCurrentThreadId();
                // The window's loop keeps running while this thread waits for the answer.
                baska = std::thread([&w, &sonuc, ui] {
                  // Waits until the window's loop has made the switch, then returns the new state.
                  // The hook must have returned by then, or the loop could not serve the request.
                  sonuc = vn::tamEkranIste(w, ui);
                  // Leaves full screen on the window's thread before closing, so the global flag
                  // is clear at the end.
                  w.Dispatch([&w] {
                    vn::tamEkranDegistir(w.Window());
                    w.Terminate();
                  });
                });
              });
  baska.join();
  EXPECT_TRUE(sonuc);
  EXPECT_FALSE(vn::tamEkranda);
}

TEST(Pencere, OutsideAddressesGoToTheDefaultProgramAsOneArgument) {
  vn::test::SimPencere t;
  Calisma c;
  c.ac("nolte", "", [&] {
    for (const char* a : {"ftp://x.com/", "file:///C:/a", "javascript:alert(1)", "data:text/html,x",
                          "/goreli/yol", "HTTPS://Ornek.com/a b", "mailto:a@b.com", "tel:+905551112233"})
      c.cagir(std::string("{\"id\":1,\"method\":\"vnDisAc\",\"params\":[\"") + a + "\"]}");
  });
  const auto s = sim::surecler();
  // Five of the eight addresses start nothing: ftp, file, javascript, data and the relative path.
  // The https, mailto and tel ones pass.
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].komut.program, u"rundll32");
  // The address is normalised before it is handed on: scheme and host in lower case and the space
  // as %20, so it stays a single argument.
  EXPECT_EQ(s[0].komut.argumanlar, (std::vector<std::u16string>{u"url.dll,FileProtocolHandler",
                                                                 u"https://ornek.com/a%20b"}));
  EXPECT_FALSE(s[0].beklendi);
  EXPECT_EQ(s[1].komut.argumanlar[1], u"mailto:a@b.com");
  EXPECT_EQ(s[2].komut.argumanlar[1], u"tel:+905551112233");
}

TEST(Pencere, SmallFunctions) {
  vn::test::SimPencere t;
  Calisma c;
  bool kucuk = false;
  c.ac("nolte", "", [&] {
    c.cagir(R"({"id":1,"method":"olvarSurum","params":[]})");
    c.cagir(R"({"id":2,"method":"olvarTema","params":[true,"koyu"]})");
    c.cagir(R"({"id":3,"method":"vnKucult","params":[]})");
    c.w->Dispatch([&] { kucuk = sim::bilgi(c.hwnd).durum == sim::Durum::Kucuk; });
  });
  const auto e = c.evals();
  ASSERT_GE(e.size(), 3u);
  // The name is expected as UTF-8 bytes, and the answers in the order of the calls.
  EXPECT_NE(e[0].find("resolve(\"VERNOK Masa\xC3\xBCst\xC3\xBC 1.1.0\")"), std::string::npos) << e[0];
  EXPECT_NE(e[1].find("_rpc[2].resolve"), std::string::npos);
  EXPECT_TRUE(kucuk);
}

TEST(Pencere, NoEngineMeansAMessageAndNothingElse) {
  vn::test::SimPencere t;
  EngineLog log;
  // Makes embedding the engine fail, so pencere has to stop before the bindings, the hook and the
  // navigation, leaving the message box as the one thing the user gets.
  log.embedFails = true;
  bool ekCagrildi = false;
  vn::pencere(vn::test::recordingMotor(log), "nolte", "https://x/", "NOLTE", 1440, 900, true,
              [&](vn::WebView&, vn::win::Hwnd) { ekCagrildi = true; });
  EXPECT_FALSE(ekCagrildi);
  EXPECT_TRUE(log.only("Init ").empty());
  EXPECT_TRUE(log.only("Navigate").empty());
  const auto kutular = sim::mesajKutulari();
  ASSERT_EQ(kutular.size(), 1u);
  EXPECT_EQ(kutular[0].baslik, u"VERNOK");
  EXPECT_EQ(kutular[0].metin,
            u"Program penceresi a\u00e7\u0131lamad\u0131. Microsoft Edge WebView2 \u00e7al\u0131\u015fma "
            u"zaman\u0131 gerekli:\nhttps://go.microsoft.com/fwlink/p/?LinkId=2124703");
  EXPECT_FALSE(kutular[0].cikisleKapandi);  // the close posted to the failed window does not end it
  // A window that did not come up must not leave a placement behind for the next start.
  EXPECT_FALSE(std::filesystem::exists(t.veri() / "pencere-nolte.json"));
}

}  // namespace
