// The host window on the simulated Windows, with a recording stand-in for the engine.
#include <gtest/gtest.h>

// Options are written with designated initializers; the fields left out keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/win/sim/sim.hpp"
#include "recording_engine.hpp"
#include "webhost/bridge.hpp"
#include "webhost/com_init.hpp"
#include "webhost/webview.hpp"

namespace vn {
namespace {

using test::EngineLog;
namespace sim = win::sim;

// Fixture for tests that build a real host window over the simulated Windows. Nothing here deletes
// the WebView that make returns, and a failed start gives null, so a test checks the pointer
// before using it. A test that builds several hosts in a loop must reset the simulation itself,
// and the log too if it reads it, because SetUp runs once per test.
class Host : public ::testing::Test {
 protected:
  // The simulated windows, monitors and message queues are global to the process; without the
  // reset a test would see the windows of the one before.
  void SetUp() override { sim::sifirla(); }
  // The engine is set up inside this call, so failure flags, the runtime version and duringEmbed
  // have to be put into log beforehand.
  WebView* make(WebViewOptions o = {}) { return NewWithOptions(std::move(o), test::recordingMotor(log)); }
  static int width(const win::Rect& r) { return r.Right - r.Left; }
  static int height(const win::Rect& r) { return r.Bottom - r.Top; }
  // Works in both directions: tests write the engine's behaviour into it, and read back the
  // recorded calls, the options last passed and the callbacks held.
  EngineLog log;
};

TEST_F(Host, ZeroSizeGives640By480AndTheClassIsWebview) {
  WebView* w = make(WebViewOptions{.Title = "Başlık"});
  ASSERT_NE(w, nullptr);
  sim::PencereBilgisi b = sim::bilgi(w->Window());
  EXPECT_EQ(width(b.dikdortgen), 640);
  EXPECT_EQ(height(b.dikdortgen), 480);
  EXPECT_EQ(b.sinif, u"webview");
  EXPECT_EQ(b.baslik, u"Başlık");
  EXPECT_TRUE(b.gorunur);
  EXPECT_EQ(b.durum, sim::Durum::Normal);
}

// The window is centred on the full monitor rectangle and not clamped to it: (1280 - 1440) / 2 =
// -80 and (1024 - 900) / 2 = 62. The 40 given to monitorKaydi does not enter the result.
TEST_F(Host, CentringAWindowWiderThanTheScreenGoesNegative) {
  sim::monitorlerAyarla({sim::monitorKaydi(0, 0, 1280, 1024, 40, true)});
  WebView* w = make(WebViewOptions{.Width = 1440, .Height = 900, .Center = true});
  ASSERT_NE(w, nullptr);
  sim::PencereBilgisi b = sim::bilgi(w->Window());
  EXPECT_EQ(b.dikdortgen.Left, -80);
  EXPECT_EQ(b.dikdortgen.Top, 62);
  EXPECT_EQ(width(b.dikdortgen), 1440);
}

// Both differences are odd and negative: (1280 - 1441) / 2 is -80.5 and must give -81, (1024 -
// 1025) / 2 is -0.5 and must give -1. Plain C++ integer division rounds towards zero and would
// give -80 and 0.
TEST_F(Host, CentringRoundsHalvesDown) {
  sim::monitorlerAyarla({sim::monitorKaydi(0, 0, 1280, 1024, 40, true)});
  WebView* w = make(WebViewOptions{.Width = 1441, .Height = 1025, .Center = true});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(sim::bilgi(w->Window()).dikdortgen.Left, -81);
  EXPECT_EQ(sim::bilgi(w->Window()).dikdortgen.Top, -1);
}

TEST_F(Host, ShowingFollowsMaximizedAndThePlacementHook) {
  struct Case {
    bool maximized;
    int hook;  // 0 none, 1 returns false, 2 shows the window itself and returns true
    bool visible;
    sim::Durum state;
  };
  // A hook that returns false leaves the showing to the host, so Maximized still applies. One that
  // returns true has taken over, and the window stays Normal although Maximized was asked for.
  for (Case c : {Case{false, 0, true, sim::Durum::Normal}, Case{true, 0, true, sim::Durum::Buyuk},
                 Case{true, 1, true, sim::Durum::Buyuk}, Case{true, 2, true, sim::Durum::Normal}}) {
    // The trace number packs the case: 21 is hook 2 with maximized set.
    SCOPED_TRACE(c.hook * 10 + c.maximized);
    sim::sifirla();
    int hookCalls = 0;
    bool hiddenWhenCalled = false;
    WebViewOptions o{.Maximized = c.maximized};
    if (c.hook) {
      o.PlacementHook = [&](win::Hwnd h) {
        ++hookCalls;
        // Recorded here and checked after make, because the hook must get the window before it is
        // first shown; otherwise the user would see it jump to its place.
        hiddenWhenCalled = !sim::bilgi(h).gorunur;
        // Returning true makes the host skip its own showing, so without this call the window
        // would stay hidden.
        if (c.hook == 2) win::ShowWindow(h, win::sw::ShowNormal);
        return c.hook == 2;
      };
    }
    WebView* w = make(o);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(hookCalls, c.hook ? 1 : 0);
    if (c.hook) {
      EXPECT_TRUE(hiddenWhenCalled);
    }
    EXPECT_EQ(sim::bilgi(w->Window()).gorunur, c.visible);
    EXPECT_EQ(sim::bilgi(w->Window()).durum, c.state);
  }
}

TEST_F(Host, SetsUpTheEngineInOrder) {
  WebView* w = make(WebViewOptions{.ContextMenus = true, .LockDown = true, .DataPath = "C:\\veri\\wv2"});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(log.last->DataPath, "C:\\veri\\wv2");
  // Debug is left off, so the developer tools are disabled while the context menus follow their
  // own option. The last two settings need a recent runtime; the log's default version passes that
  // gate.
  std::vector<std::string> expected = {"SetPermission 6 1",
                                       "Embed",
                                       "Resize",
                                       "GetSettings",
                                       "put_AreDefaultContextMenusEnabled(1)",
                                       "put_AreDevToolsEnabled(0)",
                                       "put_IsStatusBarEnabled(0)",
                                       "put_IsZoomControlEnabled(0)",
                                       "put_AreBrowserAcceleratorKeysEnabled(0)",
                                       "put_IsSwipeNavigationEnabled(0)"};
  // WM_SIZE during showing asks for Resize before the engine exists; the wrapper ignores those.
  std::vector<std::string> got = log.calls;
  auto embed = std::find(got.begin(), got.end(), "Embed");
  // Only the part before Embed is filtered. The Resize right after Embed is required, since it
  // gives the new engine its first size, and removing every Resize would hide its absence.
  got.erase(std::remove(got.begin(), embed, std::string("Resize")), embed);
  EXPECT_EQ(got, expected);
}

// Context menus and developer tools are written in every case. The lock-down settings come on top
// only when LockDown is set and Debug is not, and the last two of them only from major version 100
// on.
TEST_F(Host, LockDownFollowsDebugAndTheRuntimeVersion) {
  struct Case {
    bool debug, menus, lockDown;
    std::string version;
    bool versionError;
    std::vector<std::string> settings;
  };
  // The second case shows Debug overriding LockDown. An unreadable version is treated like an old
  // one, as in the fourth case, and "100.0" sits exactly on the limit and counts as new.
  const std::vector<Case> cases = {
      {false, false, false, "120.0.1", false, {"put_AreDefaultContextMenusEnabled(0)", "put_AreDevToolsEnabled(0)"}},
      {true, false, true, "120.0.1", false, {"put_AreDefaultContextMenusEnabled(1)", "put_AreDevToolsEnabled(1)"}},
      {false, true, true, "99.0.1150.30", false,
       {"put_AreDefaultContextMenusEnabled(1)", "put_AreDevToolsEnabled(0)", "put_IsStatusBarEnabled(0)",
        "put_IsZoomControlEnabled(0)"}},
      {false, false, true, "", true,
       {"put_AreDefaultContextMenusEnabled(0)", "put_AreDevToolsEnabled(0)", "put_IsStatusBarEnabled(0)",
        "put_IsZoomControlEnabled(0)"}},
      {false, false, true, "100.0", false,
       {"put_AreDefaultContextMenusEnabled(0)", "put_AreDevToolsEnabled(0)", "put_IsStatusBarEnabled(0)",
        "put_IsZoomControlEnabled(0)", "put_AreBrowserAcceleratorKeysEnabled(0)",
        "put_IsSwipeNavigationEnabled(0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version + (c.debug ? " debug" : ""));
    sim::sifirla();
    // Calls and flags would otherwise carry over, and the settings of the previous case would show
    // up in this comparison.
    log = EngineLog{};
    log.version = c.version;
    log.versionError = c.versionError;
    ASSERT_NE(make(WebViewOptions{.Debug = c.debug, .ContextMenus = c.menus, .LockDown = c.lockDown}), nullptr);
    EXPECT_EQ(log.only("put_"), c.settings);
  }
}

// Parsing stops at the first character that is not an ASCII digit, and no digits at all give 0,
// which reads as an old runtime. A number too large for 64 bits saturates instead of wrapping, so
// it cannot turn into a small version.
TEST(VersionGate, ReadsTheLeadingNumber) {
  EXPECT_EQ(anaSurum("120.0.2210.91"), 120u);
  EXPECT_EQ(anaSurum("99.0"), 99u);
  EXPECT_EQ(anaSurum("v120"), 0u);
  EXPECT_EQ(anaSurum(""), 0u);
  EXPECT_EQ(anaSurum("１２０"), 0u);  // full-width digits are not ASCII digits
  EXPECT_EQ(anaSurum("99999999999999999999999.1"), UINT64_MAX);
  EngineLog l;
  for (auto [v, want] : std::vector<std::pair<std::string, bool>>{
           {"120.0", true}, {"100", true}, {"99.9", false}, {"abc", false}, {"", false}}) {
    l.version = v;
    EXPECT_EQ(calismaZamaniYeniMi(test::recordingMotor(l)), want) << v;
  }
  // The version text is readable here, yet the reported error wins.
  l.versionError = true;
  l.version = "120.0";
  EXPECT_FALSE(calismaZamaniYeniMi(test::recordingMotor(l)));
  EXPECT_FALSE(calismaZamaniYeniMi(Motor{}));
}

TEST_F(Host, SettingsFailuresAreFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement runs in a child process, so settingsFail is never set in this one and cannot
  // affect the second check. The failure ends the process with code 1 and names the call and its
  // result on stderr.
  EXPECT_EXIT(
      {
        log.settingsFail = true;
        make();
      },
      ::testing::ExitedWithCode(1), "get_Settings failed: 0x80004005");
  EXPECT_EXIT(
      {
        log.devToolsResult = static_cast<win::Hresult>(0x80070005u);
        make();
      },
      ::testing::ExitedWithCode(1), "put_AreDevToolsEnabled failed: 0x80070005");
}

// A failed Embed gives the caller null, but the window is still there when make returns: its close
// is only posted and takes effect once some loop dispatches it.
TEST_F(Host, FailedEmbedClosesTheWindowWithoutEndingALoop) {
  log.embedFails = true;
  EXPECT_EQ(make(), nullptr);
  std::vector<win::Hwnd> ws = sim::pencereler();
  ASSERT_EQ(ws.size(), 1u);
  win::Hwnd h = ws[0];
  // The caller's message box runs a loop that dispatches the posted WM_CLOSE.
  win::Msg m;
  // The pending count is checked first because GetMessageW blocks on an empty queue.
  while (sim::bekleyenMesajlar(win::GetCurrentThreadId()) > 0) {
    // GetMessageW returns 0 for a quit message, so a quit posted by the closing window would
    // already fail here.
    ASSERT_GT(win::GetMessageW(&m, nullptr, 0, 0), 0);
    win::DispatchMessageW(&m);
  }
  EXPECT_FALSE(win::IsWindow(h));
  // A leftover quit would end the caller's message box loop before the user could read it.
  EXPECT_FALSE(sim::cikisBekliyor(win::GetCurrentThreadId()));
}

TEST_F(Host, NoEngineMeansNoHost) { EXPECT_EQ(NewWithOptions(WebViewOptions{}, Motor{}), nullptr); }

TEST_F(Host, WindowMessagesReachTheEngine) {
  for (bool autofocus : {false, true}) {
    sim::sifirla();
    log = EngineLog{};
    WebView* w = make(WebViewOptions{.AutoFocus = autofocus});
    ASSERT_NE(w, nullptr);
    win::Hwnd h = w->Window();
    // Creating the host has already recorded set-up calls; only those caused by the messages below
    // are of interest.
    log.calls.clear();
    win::SendMessageW(h, win::wm::Size, 0, 0);
    win::SendMessageW(h, win::wm::Move, 0, 0);
    win::SendMessageW(h, win::wm::Moving, 0, 0);
    // A zero wParam means the window is being deactivated, which must not ask for focus even with
    // AutoFocus on.
    win::SendMessageW(h, win::wm::Activate, 0, 0);
    EXPECT_EQ(win::SendMessageW(h, win::wm::Activate, win::wa::ClickActive, 0), 0);
    std::vector<std::string> want = {"Resize", "NotifyParentWindowPositionChanged",
                                     "NotifyParentWindowPositionChanged"};
    if (autofocus) want.push_back("Focus");
    EXPECT_EQ(log.calls, want);
  }
}

// The activation arrives while Embed is still running, so make has not finished setting up the
// engine. The search starts at the Embed entry, so a Focus recorded earlier would not count.
TEST_F(Host, ActivationBeforeTheEngineIsReadyStillAsksForFocus) {
  log.duringEmbed = [](win::Hwnd h) { win::SendMessageW(h, win::wm::Activate, win::wa::Active, 0); };
  ASSERT_NE(make(WebViewOptions{.AutoFocus = true}), nullptr);
  auto embed = std::find(log.calls.begin(), log.calls.end(), "Embed");
  EXPECT_NE(std::find(embed, log.calls.end(), "Focus"), log.calls.end());
}

TEST_F(Host, SizeLimitsComeFromTheHints) {
  WebView* w = make(WebViewOptions{.Width = 1000, .Height = 700});
  ASSERT_NE(w, nullptr);
  win::Hwnd h = w->Window();
  // A minimum is only a limit: the window keeps its 1000 by 700 until the user drags it below 900
  // by 600.
  w->SetSize(900, 600, HintMin);
  EXPECT_EQ(width(sim::bilgi(h).dikdortgen), 1000);
  EXPECT_EQ(height(sim::bilgi(h).dikdortgen), 700);
  EXPECT_TRUE(sim::bilgi(h).stil & win::ws::ThickFrame);
  sim::kullaniciBoyutlandir(h, 500, 400);
  EXPECT_EQ(width(sim::bilgi(h).dikdortgen), 900);
  EXPECT_EQ(height(sim::bilgi(h).dikdortgen), 600);

  w->SetSize(1200, 800, HintMax);
  sim::kullaniciBoyutlandir(h, 1500, 1000);
  EXPECT_EQ(width(sim::bilgi(h).dikdortgen), 1200);
  EXPECT_EQ(height(sim::bilgi(h).dikdortgen), 800);

  // The maximum fills both the maximized size and the largest drag size, and the minimum from the
  // earlier call is still in force: one hint does not clear the other.
  win::MinMaxInfo mmi{};
  win::SendMessageW(h, win::wm::GetMinMaxInfo, 0, reinterpret_cast<win::Lparam>(&mmi));
  EXPECT_EQ(mmi.ptMaxSize.X, 1200);
  EXPECT_EQ(mmi.ptMaxTrackSize.Y, 800);
  EXPECT_EQ(mmi.ptMinTrackSize.X, 900);
}

TEST_F(Host, FixedHintSetsTheClientAreaAndRemovesTheSizingFrame) {
  WebView* w = make();
  ASSERT_NE(w, nullptr);
  win::Hwnd h = w->Window();
  log.calls.clear();
  // Fixed sizes apply to the area inside the frame, so the outer window comes out larger than 800
  // by 600 by its borders and caption.
  w->SetSize(800, 600, HintFixed);
  win::Rect c;
  win::GetClientRect(h, &c);
  EXPECT_EQ(width(c), 800);
  EXPECT_EQ(height(c), 600);
  EXPECT_FALSE(sim::bilgi(h).stil & (win::ws::ThickFrame | win::ws::MaximizeBox));
  // Windows applies a changed style to the frame only when told that the frame changed, so
  // cerceveStili is checked as well as stil.
  EXPECT_EQ(sim::bilgi(h).cerceveStili & win::ws::ThickFrame, 0u);
  EXPECT_EQ(log.calls.back(), "Resize");
  sim::kullaniciBoyutlandir(h, 300, 300);  // no sizing frame: the user cannot resize
  win::GetClientRect(h, &c);
  EXPECT_EQ(width(c), 800);

  // HintNone undoes the fixed state: it gives back both style bits and, like HintFixed, sets the
  // client area.
  w->SetSize(700, 500, HintNone);
  EXPECT_TRUE(sim::bilgi(h).stil & win::ws::ThickFrame);
  EXPECT_TRUE(sim::bilgi(h).stil & win::ws::MaximizeBox);
  win::GetClientRect(h, &c);
  EXPECT_EQ(width(c), 700);
  EXPECT_EQ(height(c), 500);
}

TEST_F(Host, TitleWithANulCharacterIsEmpty) {
  WebView* w = make(WebViewOptions{.Title = "ilk"});
  ASSERT_NE(w, nullptr);
  w->SetTitle("Fiyat — NOLTE");
  EXPECT_EQ(sim::bilgi(w->Window()).baslik, u"Fiyat — NOLTE");
  // The explicit length keeps the NUL and the "b"; a plain literal would stop at "a". The title
  // becomes empty, not cut to "a".
  w->SetTitle(std::string("a\0b", 3));
  EXPECT_EQ(sim::bilgi(w->Window()).baslik, u"");
}

TEST_F(Host, QueuedWorkRunsInOrderAndWorkQueuedByWorkWaitsForTheNextWakeUp) {
  WebView* w = make();
  ASSERT_NE(w, nullptr);
  std::vector<std::string> ran;
  // Queuing works from another thread and before Run has started. The closures run later on the
  // thread inside Run, so ran needs no lock.
  std::thread t([&] {
    w->Dispatch([&] {
      ran.push_back("a");
      w->Dispatch([&] { ran.push_back("c"); });
    });
    w->Dispatch([&] { ran.push_back("b"); });
    // The extra level puts Terminate behind "c": the first three items run in order, the first
    // adds "c" and the third adds Terminate after it.
    w->Dispatch([&] { w->Dispatch([&] { w->Terminate(); }); });
  });
  t.join();
  w->Run();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Host, TerminateFromAnotherThreadDoesNotEndTheLoop) {
  WebView* w = make();
  ASSERT_NE(w, nullptr);
  std::atomic<bool> later{false};
  std::thread t([&] {
    w->Terminate();  // posts the quit to this thread, not the UI thread
    // Gives a loop wrongly ended by the first Terminate time to return; the work queued next would
    // then never run and later would stay false.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    w->Dispatch([&] { later = true; });
    w->Dispatch([&] { w->Terminate(); });
  });
  w->Run();
  t.join();
  EXPECT_TRUE(later);
  EXPECT_TRUE(win::IsWindow(w->Window()));  // Terminate does not destroy the window
}

TEST_F(Host, ClosingTheWindowEndsTheLoop) {
  WebView* w = make();
  ASSERT_NE(w, nullptr);
  // Win32 lets only the creating thread destroy a window, so this call has to reach the UI thread
  // as a message. Here, unlike after a failed Embed, the window's end also ends the loop.
  std::thread t([&] { w->Destroy(); });
  w->Run();
  t.join();
  EXPECT_FALSE(win::IsWindow(w->Window()));
}

TEST_F(Host, WorkQueuedWhileTheEngineStartedRunsWithoutAnotherWakeUp) {
  bool ran = false;
  WebView* created = nullptr;
  log.duringEmbed = [&](win::Hwnd) {
    // The engine's own wait loop reads the thread's messages, the wake-up included.
    win::Msg m;
    while (sim::bekleyenMesajlar(win::GetCurrentThreadId()) > 0 && win::GetMessageW(&m, nullptr, 0, 0) > 0) {
      win::DispatchMessageW(&m);
    }
  };
  created = make();
  ASSERT_NE(created, nullptr);
  // Each Dispatch adds one item to the queue and posts one wake-up. Both wake-ups are taken below
  // without being dispatched, leaving two items that no message announces.
  created->Dispatch([&] { ran = true; });
  win::Msg m;
  ASSERT_GT(win::GetMessageW(&m, nullptr, 0, 0), 0);  // an Embed-like loop swallows the wake-up
  created->Dispatch([&] { created->Terminate(); });
  // Take that wake-up as well, so only Run's own start can drain the queue.
  ASSERT_GT(win::GetMessageW(&m, nullptr, 0, 0), 0);
  // Run has to drain the queue before its first wait. If it went straight to GetMessageW it would
  // block for good, as Terminate itself sits in that queue.
  created->Run();
  EXPECT_TRUE(ran);
}

TEST_F(Host, BridgeRepliesGoThroughTheQueueInOrder) {
  WebView* w = make();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->Bind("topla", [](int a, int b) { return a + b; }));
  // A refused binding returns its reason and registers no page script, so the Init list below
  // holds only "topla".
  EXPECT_EQ(w->Bind("sayi", 5).mesaj, "only functions can be bound");
  EXPECT_EQ(log.only("Init"), (std::vector<std::string>{"Init " + bindingScript("topla")}));
  log.calls.clear();
  // Calling the stored callback plays the engine delivering a page's message.
  log.last->MessageCallback(R"({"id":1,"method":"topla","params":[1,2]})");
  log.last->MessageCallback(R"({"id":2,"method":"topla","params":[3,4]})");
  EXPECT_TRUE(log.only("Eval").empty());  // never evaluated inside the message event
  testing::internal::CaptureStderr();
  // A message that cannot be parsed carries no usable id, so it ends as a log line; the final list
  // therefore holds just two replies.
  log.last->MessageCallback("not json");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("invalid RPC message: [json.exception.parse_error.101]"), std::string::npos) << err;
  // The replies are already queued ahead of this, so they are evaluated before the loop is told to
  // end.
  w->Dispatch([&] { w->Dispatch([&] { w->Terminate(); }); });
  w->Run();
  EXPECT_EQ(log.only("Eval"), (std::vector<std::string>{"Eval " + resolveScript(1, "3"), "Eval " + resolveScript(2, "7")}));
}

// A print ends after the page's call has returned: its answer reaches the page through
// the window's queue once the engine reports the end, never inside the message event.
TEST_F(Host, ALateAnswerGoesThroughTheQueueWhenThePrintEnds) {
  WebView* w = make();
  ASSERT_NE(w, nullptr);
  // The handler may return without a result as long as it keeps a copy of answer. The arguments
  // are read during the call and the printer name is copied into the request, so nothing later
  // depends on the span.
  EXPECT_FALSE(w->BindLater("yazdir", [w](std::span<const nlohmann::json> args, Yanitla answer) {
    w->Yazdir(YazdirmaIstegi{args.empty() ? "" : args[0].get<std::string>(), 40, 30},
              [answer](std::string r) { answer(Yanit{true, jsString(r)}); });
  }));
  EXPECT_EQ(test::boundNames(log.only("Init")), (std::vector<std::string>{"yazdir"}));
  log.calls.clear();
  log.last->MessageCallback(R"({"id":1,"method":"yazdir","params":["Etiket"]})");
  // Only the print request has been recorded: with no result yet, the bridge sends no reply of its
  // own.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"Yazdir Etiket 40.000000 30.000000"}));
  ASSERT_EQ(log.prints.size(), 1u);
  // Plays the engine reporting the end of the print from inside the message loop, well after the
  // page's call returned.
  w->Dispatch([&] { log.prints[0]("tamam"); });
  // The print's end queues its reply behind this item, so a Terminate called directly here would
  // come before the reply. Queuing it once more places it after.
  w->Dispatch([&] { w->Dispatch([&] { w->Terminate(); }); });
  w->Run();
  EXPECT_EQ(log.only("Eval"), (std::vector<std::string>{"Eval " + resolveScript(1, "\"tamam\"")}));
}

TEST_F(Host, PassesPagesAndScriptsToTheEngine) {
  WebView* w = make();
  ASSERT_NE(w, nullptr);
  log.calls.clear();
  w->Navigate("https://nolte.vernok.com.tr/");
  w->SetHtml("<p>merhaba</p>");
  w->Init("window.a=1");
  w->Eval("a++");
  // Checked without running the loop: these calls go straight to the engine, in order and with
  // their text unchanged, unlike bridge replies.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"Navigate https://nolte.vernok.com.tr/", "NavigateToString <p>merhaba</p>",
                                                 "Init window.a=1", "Eval a++"}));
}

TEST(ComSetUp, FailureIsAWarningLine) {
  sim::sifirla();
  // Windows gives this result when the thread was already initialized with another threading
  // model.
  sim::comSonucu(win::hr::ChangedMode);
  testing::internal::CaptureStderr();
  // The failure is reported on stderr and the call still returns, so start-up can go on.
  comBaslat();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(" Warning: CoInitializeEx call failed: E=80010106\n"), std::string::npos) << err;
  ASSERT_FALSE(sim::comCagrilari().empty());
  EXPECT_EQ(sim::comCagrilari().back().model, win::coinit::ApartmentThreaded);
  // Removes the forced result; the next call succeeds and must print nothing.
  sim::comSonucu(std::nullopt);
  testing::internal::CaptureStderr();
  comBaslat();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace vn
