// A window's recovery from its engine's failed processes, on the simulated Windows with
// a recording stand-in for the engine (which reports the failures as WebView2 would).
#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <chrono>
#include <string>
#include <vector>

#include "core/win/sim/sim.hpp"
#include "recording_engine.hpp"
#include "webhost/recovery.hpp"
#include "webhost/webview.hpp"

namespace vn {
namespace {

using namespace std::chrono_literals;
using test::EngineLog;
namespace sim = win::sim;

TEST(RecoveryCount, AtMostThreeInAnyTenMinutes) {
  KurtarmaSayaci s;
  const auto t0 = std::chrono::steady_clock::time_point{} + 1h;
  struct Step {
    std::chrono::seconds at;
    bool allowed;
  };
  // Three allowed, the fourth refused; one slot frees exactly ten minutes after its use.
  for (Step st : {Step{0s, true}, Step{60s, true}, Step{120s, true}, Step{500s, false}, Step{599s, false},
                  Step{600s, true}, Step{601s, false}, Step{660s, true}}) {
    EXPECT_EQ(s.izinVer(t0 + st.at), st.allowed) << st.at.count();
  }
  s.sifirla();
  EXPECT_TRUE(s.izinVer(t0 + 661s));
}

TEST(RecoveryKinds, EachKindHasItsAction) {
  EXPECT_EQ(kurtarmaIsi(0), KurtarmaIsi::yenidenKur);
  EXPECT_EQ(kurtarmaIsi(1), KurtarmaIsi::yenile);
  EXPECT_EQ(kurtarmaIsi(2), KurtarmaIsi::bekle);
  for (int k : {3, 4, 5, 6, 7, 8, 9, 42, -1}) EXPECT_EQ(kurtarmaIsi(k), KurtarmaIsi::yok) << k;
  EXPECT_EQ(ariza::adi(1), "render process exited");
  EXPECT_EQ(ariza::adi(77), "unknown process failure (77)");
}

class Recovery : public ::testing::Test {
 protected:
  void SetUp() override { sim::sifirla(); }
  WebView* make(KurtarmaSureleri k = {}) {
    WebView* w = NewWithOptions(WebViewOptions{.LockDown = true, .Kurtarma = k}, test::recordingMotor(log));
    if (w) {
      EXPECT_FALSE(w->Bind("topla", [](int a, int b) { return a + b; }));
      w->Init("window.ilk = 1");
    }
    return w;
  }
  // Runs the window's queue until what is queued now (and what that queues) has run.
  static void settle(WebView* w) {
    w->Dispatch([w] { w->Dispatch([w] { w->Dispatch([w] { w->Terminate(); }); }); });
    w->Run();
  }
  // Runs the queue until `done` holds (work queued from timer threads included).
  template <class F>
  static void until(WebView* w, F done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      settle(w);
      if (!done()) std::this_thread::sleep_for(5ms);
    }
  }
  void fail(std::int32_t kind) { log.last->ArizaCallback(kind); }
  size_t count(const std::string& call) const {
    size_t n = 0;
    for (const auto& c : log.calls) n += c == call;
    return n;
  }
  EngineLog log;
};

TEST_F(Recovery, APageGivenAsTextIsGivenAgainAndAnAddressIsReloaded) {
  WebView* w = make();
  ASSERT_NE(w, nullptr);
  w->SetHtml("<p>sayfa</p>");
  fail(ariza::SayfaKapandi);
  settle(w);
  EXPECT_EQ(count("NavigateToString <p>sayfa</p>"), 2u);
  EXPECT_EQ(count("Yenile"), 0u);

  w->Navigate("https://urun.example/");
  fail(ariza::SayfaKapandi);
  settle(w);
  EXPECT_EQ(count("Yenile"), 1u);
  EXPECT_EQ(count("Navigate https://urun.example/"), 1u);
}

TEST_F(Recovery, OtherProcessesOnlyWriteALine) {
  WebView* w = make();
  ASSERT_NE(w, nullptr);
  w->SetHtml("x");
  const size_t before = log.calls.size();
  for (int k : {3, 4, 5, 6, 7, 8, 9, 12}) fail(k);
  settle(w);
  EXPECT_EQ(log.calls.size(), before);
}

TEST_F(Recovery, AnUnresponsivePageIsReloadedOnlyIfItStaysSilent) {
  WebView* w = make(KurtarmaSureleri{.yanitsizBekleme = 50ms});
  ASSERT_NE(w, nullptr);
  w->SetHtml("x");
  fail(ariza::SayfaYanitsiz);
  fail(ariza::SayfaYanitsiz);  // reported again while waiting: one wait
  ASSERT_EQ(log.only("Eval ").size(), 1u);
  EXPECT_NE(log.only("Eval ")[0].find("vn-kurtarma canli"), std::string::npos);
  // The probe is answered: the page lives, nothing is reloaded.
  log.last->MessageCallback(std::string(kurtarmaCanli));
  std::this_thread::sleep_for(100ms);
  settle(w);
  EXPECT_EQ(count("NavigateToString x"), 1u);

  // No answer this time: loaded again once the wait is over.
  fail(ariza::SayfaYanitsiz);
  until(w, [&] { return count("NavigateToString x") == 2; });
  EXPECT_EQ(count("NavigateToString x"), 2u);
}

TEST_F(Recovery, ADeadBrowserIsClosedAndMadeAgainWithEverythingOfTheWindow) {
  WebView* w = make();
  ASSERT_NE(w, nullptr);
  w->SetHtml("<p>sayfa</p>");
  const std::vector<std::string> inits = log.only("Init ");
  const std::vector<std::string> settings = log.only("put_");
  browser* dead = log.last;
  log.calls.clear();
  fail(ariza::TarayiciKapandi);
  settle(w);
  ASSERT_NE(log.last, dead);
  ASSERT_FALSE(log.calls.empty());
  EXPECT_EQ(log.calls.front(), "Kapat");  // the dead engine lets go first
  EXPECT_EQ(log.only("Embed").size(), 1u);
  EXPECT_EQ(log.only("Init "), inits);    // bound functions and scripts, in their order
  EXPECT_EQ(log.only("put_"), settings);  // the same settings
  EXPECT_EQ(log.calls.back(), "NavigateToString <p>sayfa</p>");
  EXPECT_EQ(log.only("SetPermission "), (std::vector<std::string>{"SetPermission 6 1"}));

  // The new engine's messages reach the same bound functions.
  log.last->MessageCallback(R"({"id":7,"method":"topla","params":[2,3]})");
  settle(w);
  ASSERT_FALSE(log.only("Eval ").empty());
  EXPECT_NE(log.only("Eval ").back().find("resolve(5)"), std::string::npos);
}

TEST_F(Recovery, PastTheLimitTheMessageShowsAndItsButtonsWork) {
  WebView* w = make();
  ASSERT_NE(w, nullptr);
  w->SetHtml("P");
  for (int i = 0; i < 3; ++i) {
    fail(ariza::SayfaKapandi);
    settle(w);
  }
  EXPECT_EQ(count("NavigateToString P"), 4u);
  fail(ariza::SayfaKapandi);
  settle(w);
  EXPECT_EQ(count("NavigateToString P"), 4u);
  const std::string mesaj = "NavigateToString " + kurtarmaSayfasi();
  EXPECT_EQ(count(mesaj), 1u);
  for (const char* t : {"Sayfa yeniden açılamıyor", ">Yeniden dene<", ">Kapat<"})
    EXPECT_NE(kurtarmaSayfasi().find(t), std::string::npos) << t;

  // "Yeniden dene": the page again, with a fresh allowance.
  log.last->MessageCallback(std::string(kurtarmaYenidenDene));
  settle(w);
  EXPECT_EQ(count("NavigateToString P"), 5u);
  fail(ariza::SayfaKapandi);
  settle(w);
  EXPECT_EQ(count("NavigateToString P"), 6u);

  // The buttons mean nothing while no message shows; "Kapat" closes the window.
  log.last->MessageCallback(std::string(kurtarmaKapat));
  settle(w);
  EXPECT_TRUE(win::IsWindow(w->Window()));
  for (int i = 0; i < 2; ++i) {
    fail(ariza::SayfaKapandi);
    settle(w);
  }
  EXPECT_EQ(count(mesaj), 2u);
  log.last->MessageCallback(std::string(kurtarmaKapat));
  settle(w);
  EXPECT_FALSE(win::IsWindow(w->Window()));
}

TEST_F(Recovery, AWindowThatRetriesByItselfLeavesTheMessageOnItsOwn) {
  WebView* w = make();
  ASSERT_NE(w, nullptr);
  w->KendiligindenYenidenDene(30ms);
  w->SetHtml("K");
  for (int i = 0; i < 4; ++i) {
    fail(ariza::SayfaKapandi);
    settle(w);
  }
  ASSERT_EQ(count("NavigateToString " + kurtarmaSayfasi()), 1u);
  until(w, [&] { return count("NavigateToString K") == 5; });
  EXPECT_EQ(count("NavigateToString K"), 5u);
}

}  // namespace
}  // namespace vn
