// The host and the WebView2 wrapper on the real Win32 layer under Wine, against our fake
// runtime (the real WebView2 runtime cannot run here), found as WebView2Loader.dll
// beside the test program.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "tests/windows/webhost/fake_beside.hpp"
#include "webhost/bridge.hpp"
#include "webhost/com_init.hpp"
#include "webhost/webview.hpp"
#include "webhost/webview2/loader.hpp"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vn {
namespace {

using test::fake;

// Fixture for the tests that run the real host window against the one shared fake runtime. The
// fake keeps every engine call as a line of text, and the tests read that record by prefix, by
// whole line or by position. Because the fake lives as long as the program, each test starts from
// a reset, and a test that needs a fresh record halfway resets it again.
class FakeRuntimeHost : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here makes gtest skip the test body, so without the fake module no test
    // gets as far as opening a window. TearDown still runs.
    ASSERT_NE(fake().module, nullptr) << "WebView2Loader.dll (the fake runtime) is not beside the test";
    fake().reset();
  }
  void TearDown() override {
    // The fake writes its complaints into the same record as the calls, so a stray or doubled call
    // shows up here even when the test itself looked for something else. Only what was recorded
    // since the last reset is seen.
    for (const auto& c : fake().calls()) {
      EXPECT_EQ(c.find("not expected"), std::string::npos) << c;
      EXPECT_EQ(c.find("released too often"), std::string::npos) << c;
    }
  }
  // Runs the loop until what is queued now (and what that queues) has run.
  static void settle(WebView* w) {
    // Each step is queued only when the one before it runs, so Terminate lands behind two further
    // rounds of work. If A is waiting, and A queues B and B queues C, the order is A, step 1, B,
    // step 2, C, Terminate. A single Dispatch would stop the loop with B still waiting.
    w->Dispatch([w] { w->Dispatch([w] { w->Dispatch([w] { w->Terminate(); }); }); });
    w->Run();
  }
  // Takes the list by value, so the caller's copy keeps its entries. An entry is dropped when it
  // begins with one of the `noise` texts; the rest keep their order.
  static std::vector<std::string> without(std::vector<std::string> calls, std::initializer_list<std::string> noise) {
    std::erase_if(calls, [&](const std::string& c) {
      // rfind with position 0 can match only at the start, so a noise text further inside an entry
      // does not remove it.
      return std::any_of(noise.begin(), noise.end(), [&](const std::string& n) { return c.rfind(n, 0) == 0; });
    });
    return calls;
  }
};

TEST_F(FakeRuntimeHost, EmbedsAndAppliesTheSettingsInOrder) {
  // ContextMenus is set together with LockDown to show that it wins for that one setting: menus
  // end up as 1 while developer tools, status bar and zoom end up as 0.
  WebView* w = NewWithOptions(WebViewOptions{.ContextMenus = true, .LockDown = true, .DataPath = "C:\\vn\\wv2",
                                             .Width = 800, .Height = 600});
  ASSERT_NE(w, nullptr);
  std::vector<std::string> calls = fake().calls();
  // Bounds are given as soon as the controller exists, before any page work.
  auto acc = std::find(calls.begin(), calls.end(), "Controller.add_AcceleratorKeyPressed");
  ASSERT_NE(acc, calls.end());
  // The entry after the registration is read below, so it has to exist first.
  ASSERT_NE(acc + 1, calls.end());
  RECT rc;
  GetClientRect(reinterpret_cast<HWND>(w->Window()), &rc);
  // The expected text is built from the window's real client area and not from 800 and 600, so it
  // holds whatever the frame takes. The check after it rules out an empty rectangle, which would
  // match itself just as well.
  EXPECT_EQ(*(acc + 1), "Controller.put_Bounds(0,0," + std::to_string(rc.right) + "," + std::to_string(rc.bottom) + ")");
  EXPECT_GT(rc.right, 0);

  // Sizing, move and focus calls are taken out so that the rest can be compared as one exact
  // sequence. The version is asked for before the Settings3 and Settings6 interfaces, because
  // those two settings depend on it.
  EXPECT_EQ(without(calls, {"Controller.put_Bounds", "Controller.NotifyParentWindowPositionChanged", "Controller.MoveFocus"}),
            (std::vector<std::string>{
                "CreateCoreWebView2EnvironmentWithOptions(,C:\\vn\\wv2,)",
                "Environment.CreateCoreWebView2Controller(window)",
                "Controller.get_CoreWebView2",
                "WebView.add_WebMessageReceived",
                "WebView.add_PermissionRequested",
                "WebView.add_WebResourceRequested",
                "WebView.add_NavigationCompleted",
                "WebView.add_ProcessFailed",
                "Controller.add_AcceleratorKeyPressed",
                "WebView.AddScriptToExecuteOnDocumentCreated(window.external={invoke:s=>window.chrome.webview.postMessage(s)})",
                "WebView.get_Settings",
                "Settings.put_AreDefaultContextMenusEnabled(1)",
                "Settings.put_AreDevToolsEnabled(0)",
                "Settings.put_IsStatusBarEnabled(0)",
                "Settings.put_IsZoomControlEnabled(0)",
                "GetAvailableCoreWebView2BrowserVersionString()",
                "Settings.QueryInterface(Settings3)",
                "Settings.put_AreBrowserAcceleratorKeysEnabled(0)",
                "Settings.QueryInterface(Settings6)",
                "Settings.put_IsSwipeNavigationEnabled(0)",
            }));
  w->Destroy();
  settle(w);
}

TEST_F(FakeRuntimeHost, LockDownDependsOnTheRuntimeVersionAndDebug) {
  // One row gives the runtime version and the debug flag, and the exact settings calls expected
  // for them, in order.
  struct Case {
    const wchar_t* version;
    bool debug;
    std::vector<std::string> puts;
  };
  // Version 99 gets the four basic settings, version 120 also the accelerator keys and swipe
  // navigation. With Debug set, LockDown has no effect even on version 120: only menus and
  // developer tools are set, both to 1.
  const std::vector<Case> cases = {
      {L"99.0.1150.30", false,
       {"Settings.put_AreDefaultContextMenusEnabled(0)", "Settings.put_AreDevToolsEnabled(0)",
        "Settings.put_IsStatusBarEnabled(0)", "Settings.put_IsZoomControlEnabled(0)"}},
      {L"120.0.2210.91", false,
       {"Settings.put_AreDefaultContextMenusEnabled(0)", "Settings.put_AreDevToolsEnabled(0)",
        "Settings.put_IsStatusBarEnabled(0)", "Settings.put_IsZoomControlEnabled(0)",
        "Settings.put_AreBrowserAcceleratorKeysEnabled(0)", "Settings.put_IsSwipeNavigationEnabled(0)"}},
      {L"120.0.2210.91", true, {"Settings.put_AreDefaultContextMenusEnabled(1)", "Settings.put_AreDevToolsEnabled(1)"}},
  };
  for (const Case& c : cases) {
    fake().reset();
    // The version is read while the window is being created, so it has to be set before
    // NewWithOptions and after the reset.
    fake().setVersion(c.version, S_OK);
    WebView* w = NewWithOptions(WebViewOptions{.Debug = c.debug, .LockDown = true});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(fake().only("Settings.put_"), c.puts);
    w->Destroy();
    // The loop runs once more so that this window's teardown is finished before the next case
    // resets the shared fake.
    settle(w);
  }
}

TEST_F(FakeRuntimeHost, ClipboardReadIsAllowedAndCameraLeftToTheEngine) {
  WebView* w = NewWithOptions(WebViewOptions{});
  ASSERT_NE(w, nullptr);
  // In WebView2's numbering 6 is reading the clipboard, 2 the camera and 1 the microphone. Only
  // the first is answered with state 1, allow; the other two get 0, the default, which leaves the
  // decision to the engine.
  fake().requestPermission(6);
  fake().requestPermission(2);
  fake().requestPermission(1);
  settle(w);
  EXPECT_EQ(fake().only("PermissionRequestedEventArgs.put_State"),
            (std::vector<std::string>{"PermissionRequestedEventArgs.put_State(1)", "PermissionRequestedEventArgs.put_State(0)",
                                      "PermissionRequestedEventArgs.put_State(0)"}));
  w->Destroy();
  settle(w);
}

TEST_F(FakeRuntimeHost, PageMessagesReachTheBridgeAndAreEchoedOnce) {
  WebView* w = NewWithOptions(WebViewOptions{});
  ASSERT_NE(w, nullptr);
  // Bind returns something that tests true when it fails, hence ASSERT_FALSE. The function hands
  // back its argument, so the reply shows how the text survived both directions.
  ASSERT_FALSE(w->Bind("yanki", [](std::string s) { return s; }));
  const std::wstring call = L"{\"id\":1,\"method\":\"yanki\",\"params\":[\"çay\"]}";
  std::wstring lone = L"{\"id\":2,\"method\":\"yanki\",\"params\":[\"a";
  // Appended as a single code unit, because a universal character name in a literal may not name a
  // surrogate.
  lone += static_cast<wchar_t>(0xD800);  // an unpaired surrogate from the page
  lone += L"b\"]}";
  fake().postWebMessage(call, true);
  fake().postWebMessage(lone, true);
  fake().postWebMessage(L"{\"id\":3}", false);  // not a string: the bridge sees the empty text
  // The capture starts before the loop runs because the posted messages are handled in there, not
  // in postWebMessage.
  testing::internal::CaptureStderr();
  settle(w);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("invalid RPC message: "), std::string::npos) << err;

  // The unpaired surrogate comes back as U+FFFD, the bytes EF BF BD. The literal is split before
  // the b because a hex escape would otherwise take it in as one more digit. The third message has
  // no call in it, so it gets no script.
  EXPECT_EQ(fake().only("WebView.ExecuteScript"),
            (std::vector<std::string>{"WebView.ExecuteScript(" + resolveScript(1, "\"çay\"") + ")",
                                      "WebView.ExecuteScript(" + resolveScript(2, "\"a\xEF\xBF\xBD" "b\"") + ")"}));
  std::vector<std::string> echoes = fake().only("WebView.PostWebMessageAsString");
  // Each message is echoed once, the rejected one included, which gives three echoes against two
  // scripts. The third echo is empty because a message that is not a string arrives as empty text.
  ASSERT_EQ(echoes.size(), 3u);
  EXPECT_EQ(echoes[0], "WebView.PostWebMessageAsString({\"id\":1,\"method\":\"yanki\",\"params\":[\"çay\"]})");
  EXPECT_EQ(echoes[2], "WebView.PostWebMessageAsString()");
  w->Destroy();
  settle(w);
}

// A long result goes back as one web message for the listener added with the first
// function, not as a script around a long literal; a short one stays a script.
TEST_F(FakeRuntimeHost, ALongResultIsPostedAsAMessageForTheListenerAddedWithTheFirstFunction) {
  WebView* w = NewWithOptions(WebViewOptions{});
  ASSERT_NE(w, nullptr);
  // kIletiyleYanit characters, and two more once the result is quoted as JSON, so the answer is
  // long enough to go as a message.
  const std::string uzun(kIletiyleYanit, 'x');
  ASSERT_FALSE(w->Bind("uzun", [uzun] { return uzun; }));
  ASSERT_FALSE(w->Bind("kisa", [] { return 7; }));
  const auto scripts = fake().only("WebView.AddScriptToExecuteOnDocumentCreated(");
  // One script comes from the window's creation, one is the listener added by the first Bind, and
  // then each function has its own. The second Bind adds no second listener.
  ASSERT_EQ(scripts.size(), 4u);
  EXPECT_EQ(scripts[1], "WebView.AddScriptToExecuteOnDocumentCreated(" + std::string(yanitDinleyiciBetigi()) + ")");
  EXPECT_NE(scripts[2].find("var name = \"uzun\""), std::string::npos);
  EXPECT_NE(scripts[3].find("var name = \"kisa\""), std::string::npos);
  fake().postWebMessage(L"{\"id\":1,\"method\":\"uzun\"}", true);
  fake().postWebMessage(L"{\"id\":2,\"method\":\"kisa\"}", true);
  settle(w);
  EXPECT_EQ(fake().only("WebView.ExecuteScript"),
            (std::vector<std::string>{"WebView.ExecuteScript(" + resolveScript(2, "7") + ")"}));
  const auto posted = fake().only("WebView.PostWebMessageAsString");
  ASSERT_EQ(posted.size(), 3u);  // two echoes, one answer
  // The message carries the call's id and then the result as JSON. It stands behind both echoes,
  // so the answer to the first call is posted after the second message was taken in.
  EXPECT_EQ(posted[2], "WebView.PostWebMessageAsString(vn-yanit 1 \"" + uzun + "\")");
  w->Destroy();
  settle(w);
}

// Keeps the window the hook was given, since NewWithOptions has not returned yet at that moment
// and the test has no other handle to compare.
HWND g_activated = nullptr;
// SendMessageW returns only after the window procedure has handled the activation, so the request
// for focus is certain to come while the controller is still missing.
void __stdcall activateDuringStart(HWND parent) {
  g_activated = parent;
  SendMessageW(parent, WM_ACTIVATE, WA_ACTIVE, 0);
}

TEST_F(FakeRuntimeHost, FocusAskedForBeforeTheControllerIsCarriedOutWhenItArrives) {
  // Has to be set before the window is created: the hook fires inside NewWithOptions.
  fake().setControllerHook(&activateDuringStart);
  WebView* w = NewWithOptions(WebViewOptions{.AutoFocus = true});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(reinterpret_cast<win::Hwnd>(g_activated), w->Window());
  std::vector<std::string> calls = fake().calls();
  auto registered = std::find(calls.begin(), calls.end(), "Controller.add_AcceleratorKeyPressed");
  auto focus = std::find(calls.begin(), calls.end(), "Controller.MoveFocus(0)");
  ASSERT_NE(focus, calls.end());
  // A missing registration would leave `registered` at the end of the list, and this comparison
  // would fail then too.
  EXPECT_GT(focus, registered);
  w->Destroy();
  settle(w);
}

TEST_F(FakeRuntimeHost, DefaultDataFolderIsAppDataAndTheProgramName) {
  WebView* w = NewWithOptions(WebViewOptions{});
  ASSERT_NE(w, nullptr);
  wchar_t appData[MAX_PATH];
  // With a large enough buffer the call returns the length without the closing NUL, which is why n
  // serves directly as the length of the view below.
  DWORD n = GetEnvironmentVariableW(L"AppData", appData, MAX_PATH);
  ASSERT_GT(n, 0u);
  std::string want = "CreateCoreWebView2EnvironmentWithOptions(," +
                     utf8Metin(std::u16string_view(reinterpret_cast<const char16_t*>(appData), n)) +
                     "\\webhost_wv2_test.exe,)";
  // Creating the environment has to be the very first engine call, so the entry is taken by
  // position and not searched for.
  EXPECT_EQ(fake().calls().at(0), want);
  w->Destroy();
  settle(w);
}

TEST_F(FakeRuntimeHost, WindowSizesHintsAndLimitsOnRealWindows) {
  WebView* w = NewWithOptions(WebViewOptions{.Title = "Pencere"});
  ASSERT_NE(w, nullptr);
  HWND h = reinterpret_cast<HWND>(w->Window());
  wchar_t cls[32];
  GetClassNameW(h, cls, 32);
  EXPECT_STREQ(cls, L"webview");
  RECT r;
  GetWindowRect(h, &r);
  // Without Width and Height the whole window, frame included, is 640 by 480. SetSize below counts
  // differently: its sizes are those of the client area.
  EXPECT_EQ(r.right - r.left, 640);
  EXPECT_EQ(r.bottom - r.top, 480);
  EXPECT_TRUE(IsWindowVisible(h));

  // Drops the bounds recorded during creation, so the last one found below can only come from
  // SetSize. The window itself lives on.
  fake().reset();
  // HintFixed gives the page exactly 800 by 600 and takes away the sizing border and the maximize
  // button; HintNone further down has to bring both back.
  w->SetSize(800, 600, HintFixed);
  GetClientRect(h, &r);
  EXPECT_EQ(r.right, 800);
  EXPECT_EQ(r.bottom, 600);
  EXPECT_EQ(GetWindowLongPtrW(h, GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
  EXPECT_EQ(fake().only("Controller.put_Bounds").back(), "Controller.put_Bounds(0,0,800,600)");

  w->SetSize(700, 500, HintNone);
  EXPECT_EQ(GetWindowLongPtrW(h, GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX), WS_THICKFRAME | WS_MAXIMIZEBOX);
  GetClientRect(h, &r);
  EXPECT_EQ(r.right, 700);
  EXPECT_EQ(r.bottom, 500);

  GetWindowRect(h, &r);
  // The window is smaller than this minimum at the moment, yet setting a limit must not resize it.
  // That happens only at the next size change.
  w->SetSize(900, 650, HintMin);
  w->SetSize(1300, 950, HintMax);
  RECT after;
  GetWindowRect(h, &after);
  EXPECT_EQ(after.right - after.left, r.right - r.left);  // limits only, no resize
  // Zeroed first, so a value found in it afterwards was written by the window procedure.
  MINMAXINFO mmi{};
  SendMessageW(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.x, 900);
  EXPECT_EQ(mmi.ptMinTrackSize.y, 650);
  EXPECT_EQ(mmi.ptMaxTrackSize.x, 1300);
  // The upper limit is also given as the maximized size, not only as the largest size reached by
  // dragging.
  EXPECT_EQ(mmi.ptMaxSize.y, 950);
  // The system itself applies them: asking for a smaller window gives the minimum.
  SetWindowPos(h, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right - r.left, 900);
  EXPECT_EQ(r.bottom - r.top, 650);
  w->Destroy();
  settle(w);
}

TEST_F(FakeRuntimeHost, WorkFromOtherThreadsRunsInOrderAndOnlyQueuedTerminateEndsTheLoop) {
  WebView* w = NewWithOptions(WebViewOptions{});
  ASSERT_NE(w, nullptr);
  const DWORD ui = GetCurrentThreadId();
  std::vector<int> ran;
  // Atomic because a callback on the wrong thread, the very thing being looked for, would write it
  // from there. `ran` needs no lock: it is read only after the loop has ended and the thread is
  // joined.
  std::atomic<bool> wrongThread{false};
  std::thread t([&] {
    w->Terminate();  // on this thread: ends nothing of the UI thread
    for (int i = 0; i < 5; ++i) {
      w->Dispatch([&, i] {
        if (GetCurrentThreadId() != ui) wrongThread = true;
        ran.push_back(i);
      });
    }
    // Gives the loop time to empty its queue, so the last Dispatch also has to wake a waiting
    // loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    w->Dispatch([w] { w->Terminate(); });
  });
  w->Run();
  t.join();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(wrongThread);
  // Terminate ends the loop and leaves the window standing, which is what makes the second Run
  // possible.
  EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(w->Window())));
  // Closing the window ends the loop without Terminate.
  std::thread closer([w] { w->Destroy(); });
  w->Run();
  closer.join();
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(w->Window())));
}

TEST_F(FakeRuntimeHost, RefusedEnvironmentClosesTheWindowAndEndsNoLoop) {
  // The first of the four results is the one that fails here, with 80070005, access denied. The
  // test of failed starts below sets the second one instead and gets a different message.
  fake().setResults(static_cast<HRESULT>(0x80070005u), S_OK, S_OK, S_OK);
  testing::internal::CaptureStderr();
  EXPECT_EQ(NewWithOptions(WebViewOptions{.Title = "olmaz"}), nullptr);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(" Result: 80070005\n"), std::string::npos) << err;
  // The window still exists after NewWithOptions has returned null; its close is only queued and
  // takes effect in the loop below.
  HWND h = FindWindowW(L"webview", L"olmaz");
  ASSERT_NE(h, nullptr);
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    // A quit left in this thread's queue would end the next window's Run at once, so the failed
    // start must not post one.
    EXPECT_NE(m.message, static_cast<UINT>(WM_QUIT));
    DispatchMessageW(&m);
  }
  EXPECT_FALSE(IsWindow(h));
}

// Drains what is queued for this thread (the close the host posted to a failed window).
void drain() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

TEST_F(FakeRuntimeHost, FailedStartsEndTheWaitWithTheirMessageAndReleaseEverything) {
  struct Case {
    const wchar_t* mode;
    HRESULT environment;
    const char* message;
  };
  // In the first row the environment's own result fails. In the other three it succeeds and the
  // mode decides how the controller goes wrong. A controller reported without an error but null
  // has to end as 80004003, the null pointer error.
  const std::vector<Case> cases = {
      {L"normal", static_cast<HRESULT>(0x80004005u), " Creating environment failed with 80004005\n"},
      {L"controller-refused", S_OK, " Creating controller failed with 8007139f\n"},
      {L"controller-fails", S_OK, " Creating controller failed with 80004005\n"},
      {L"controller-null", S_OK, " Creating controller failed with 80004003\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8Metin(std::u16string_view(reinterpret_cast<const char16_t*>(c.mode))));
    fake().reset();
    fake().setMode(c.mode);
    fake().setResults(S_OK, c.environment, S_OK, S_OK);
    testing::internal::CaptureStderr();
    EXPECT_EQ(NewWithOptions(WebViewOptions{.Title = "baslamadi"}), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    drain();
    // The title is used by no other test, so a window found here could only be left over from this
    // one.
    EXPECT_EQ(FindWindowW(L"webview", L"baslamadi"), nullptr);
    // live() counts the fake's objects that still hold references; a failed start must leave none,
    // although no caller ever got a WebView to destroy.
    EXPECT_EQ(fake().live(), 0);
  }
}

TEST_F(FakeRuntimeHost, ObjectsThatAreTheirInterfaceOnlyWhenAskedAreAsked) {
  // In this mode the fake hands over proxies, and the usable interface has to be asked for with
  // QueryInterface.
  fake().setMode(L"query-first");
  WebView* w = NewWithOptions(WebViewOptions{.LockDown = true});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(fake().only("EnvironmentProxy.QueryInterface"),
            std::vector<std::string>{"EnvironmentProxy.QueryInterface(Environment)"});
  EXPECT_EQ(fake().only("ControllerProxy.QueryInterface"),
            std::vector<std::string>{"ControllerProxy.QueryInterface(Controller)"});
  // Shows that the object obtained by the query is the one used afterwards: the start went on as
  // far as adding scripts.
  EXPECT_FALSE(fake().only("WebView.AddScriptToExecuteOnDocumentCreated").empty());
  w->Destroy();
  settle(w);
  EXPECT_EQ(fake().live(), 0);
}

TEST_F(FakeRuntimeHost, EveryReferenceIsReleasedOnceWhenTheWindowIsDestroyed) {
  WebView* w = NewWithOptions(WebViewOptions{.LockDown = true});
  ASSERT_NE(w, nullptr);
  // A message and a permission request each bring event objects of their own. They are sent before
  // counting, so one that was not released would raise the count above four.
  fake().postWebMessage(L"{}", true);
  fake().requestPermission(6);
  settle(w);
  // Engine, controller, web view and settings are held while the window lives.
  EXPECT_EQ(fake().live(), 4);
  w->Destroy();
  settle(w);
  EXPECT_EQ(fake().live(), 0);
  // Destroying the window closes the controller, and must do so exactly once.
  EXPECT_EQ(fake().only("Controller.Close"), std::vector<std::string>{"Controller.Close"});
  // Calls after the window is gone reach no engine.
  w->Eval("1");
  EXPECT_TRUE(fake().only("WebView.ExecuteScript(1)").empty());
}

// Runs the loop until `done` holds: work queued by the host's own timers included.
template <class F>
void settleUntil(WebView* w, F done) {
  // At most 3000 rounds with a pause of 5 ms, about fifteen seconds of waiting. Running out is not
  // reported here, so the caller has to check the condition again itself.
  for (int i = 0; i < 3000 && !done(); ++i) {
    w->Dispatch([w] { w->Dispatch([w] { w->Terminate(); }); });
    w->Run();
    if (!done()) Sleep(5);
  }
}

// Counts entries equal to the whole text, while only() is also given just the beginning of one.
size_t countOf(const std::vector<std::string>& calls, const std::string& c) {
  return static_cast<size_t>(std::count(calls.begin(), calls.end(), c));
}

TEST_F(FakeRuntimeHost, RenderProcessFailuresLoadThePageAgainAndOthersOnlyLog) {
  // The wait before an unresponsive page is loaded again is cut to 100 ms to keep the test short.
  WebView* w = NewWithOptions(WebViewOptions{.Kurtarma = {.yanitsizBekleme = std::chrono::milliseconds(100)}});
  ASSERT_NE(w, nullptr);
  w->SetHtml("<p>sayfa</p>");
  testing::internal::CaptureStderr();
  fake().failProcess(1);
  settle(w);
  // One load is SetHtml's own, the second comes from the recovery.
  EXPECT_EQ(fake().only("WebView.NavigateToString(<p>sayfa</p>)").size(), 2u);

  // Still unresponsive after the wait: loaded again, after a probe the page never answered.
  fake().failProcess(2);
  settleUntil(w, [] { return fake().only("WebView.NavigateToString(<p>sayfa</p>)").size() == 3; });
  EXPECT_EQ(fake().only("WebView.NavigateToString(<p>sayfa</p>)").size(), 3u);
  EXPECT_EQ(fake().only("WebView.ExecuteScript((function(){var w=window.chrome").size(), 1u);

  // A web product's page is reloaded by the engine.
  w->Navigate("https://urun.example/");
  fake().failProcess(1);
  settle(w);
  EXPECT_EQ(fake().only("WebView.Reload").size(), 1u);

  // The engine restarts these itself: nothing but the log line.
  const size_t before = fake().calls().size();
  for (int k : {3, 4, 5, 6, 7, 8, 9}) fake().failProcess(k);
  settle(w);
  std::vector<std::string> after = fake().calls();
  // Cuts off everything recorded before these failures. What remains may hold only the failure
  // events themselves and the reading of their kind.
  after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(before));
  EXPECT_EQ(without(after, {"ProcessFailed(", "ProcessFailedEventArgs.get_ProcessFailedKind"}), std::vector<std::string>{});
  const std::string err = testing::internal::GetCapturedStderr();
  for (const char* line : {"Engine: render process exited\n", "Recovery: render process exited; page loaded again\n",
                           "Recovery: render process unresponsive; page loaded again\n",
                           "Engine: GPU process exited; the engine restarts it\n",
                           "Engine: sandbox helper process exited; the engine restarts it\n"})
    EXPECT_NE(err.find(line), std::string::npos) << line << err;
  w->Destroy();
  settle(w);
  EXPECT_EQ(fake().live(), 0);
}

TEST_F(FakeRuntimeHost, ADeadBrowserProcessGivesANewEngineAndTheDeadOneIsReleasedWhole) {
  // engines() counts over the whole program and is not set back by reset(), so the expected
  // numbers are relative to the engines earlier tests have used.
  const int first = fake().engines() + 1;
  WebView* w = NewWithOptions(WebViewOptions{.LockDown = true, .DataPath = "C:\\vn\\yeniden"});
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(w->Bind("topla", [](int a, int b) { return a + b; }));
  w->Init("window.ekBetik = 1");
  w->SetHtml("<p>sayfa</p>");
  ASSERT_EQ(fake().engines(), first);
  const std::vector<std::string> scripts = fake().only("WebView.AddScriptToExecuteOnDocumentCreated");
  const std::vector<std::string> settings = fake().only("Settings.put_");
  // Scripts, settings and the number of held references are noted before the reset, as the measure
  // the second engine has to meet exactly.
  const long held = fake().liveOf(first);
  EXPECT_EQ(held, 4);

  fake().reset();
  fake().failProcess(0);
  // Waits for the page too and not only for the engine, because the page is loaded after the new
  // engine has been set up.
  settleUntil(w, [&] { return fake().engines() == first + 1 && !fake().only("WebView.NavigateToString").empty(); });
  ASSERT_EQ(fake().engines(), first + 1);
  EXPECT_EQ(fake().liveOf(first), 0);  // every reference of the dead engine given back
  EXPECT_EQ(fake().liveOf(first + 1), held);
  const std::vector<std::string> calls = fake().calls();
  // Position of an entry in the record; one that is missing counts as standing behind all others.
  // That the environment call is really there is proved by the count below.
  auto at = [&](const std::string& c) { return std::find(calls.begin(), calls.end(), c) - calls.begin(); };
  // The order matters: handlers come off before the controller is closed, and the old controller
  // is closed before an engine starts on the same data folder.
  EXPECT_LT(at("WebView.remove_ProcessFailed"), at("Controller.Close"));
  EXPECT_LT(at("Controller.Close"), at("CreateCoreWebView2EnvironmentWithOptions(,C:\\vn\\yeniden,)"));
  EXPECT_EQ(countOf(calls, "CreateCoreWebView2EnvironmentWithOptions(,C:\\vn\\yeniden,)"), 1u);
  // The built-in script, the listener, the bound function and the Init script all have to return,
  // in their old order, and before that the caller does nothing for it.
  EXPECT_EQ(fake().only("WebView.AddScriptToExecuteOnDocumentCreated"), scripts);
  EXPECT_EQ(fake().only("Settings.put_"), settings);
  EXPECT_EQ(fake().only("WebView.NavigateToString"), std::vector<std::string>{"WebView.NavigateToString(<p>sayfa</p>)"});
  EXPECT_EQ(countOf(calls, "WebView.add_ProcessFailed"), 1u);

  // The bound function answers again through the new engine.
  fake().postWebMessage(L"{\"id\":3,\"method\":\"topla\",\"params\":[2,3]}", true);
  settle(w);
  std::vector<std::string> evals = fake().only("WebView.ExecuteScript(window._rpc[3].resolve(5)");
  EXPECT_EQ(evals.size(), 1u);

  // And it is recovered again the same way, from its own handler.
  fake().failProcess(0);
  // Two loads since the reset, one for each recovery.
  settleUntil(w, [&] { return fake().engines() == first + 2 && fake().only("WebView.NavigateToString").size() == 2; });
  EXPECT_EQ(fake().liveOf(first + 1), 0);
  w->Destroy();
  settle(w);
  EXPECT_EQ(fake().live(), 0);
}

TEST_F(FakeRuntimeHost, PastThreeRecoveriesTheTurkishMessageShowsWithItsTwoButtons) {
  WebView* w = NewWithOptions(WebViewOptions{.Title = "sinir"});
  ASSERT_NE(w, nullptr);
  w->SetHtml("P");
  // The first three exits each load the page again, which with SetHtml's own load makes four. The
  // fourth exit brings the message instead.
  for (int i = 0; i < 4; ++i) {
    fake().failProcess(1);
    settle(w);
  }
  EXPECT_EQ(fake().only("WebView.NavigateToString(P)").size(), 4u);
  ASSERT_EQ(fake().only("WebView.NavigateToString(<!doctype html>").size(), 1u);
  std::string record;  // the message's lines are lines of the record
  for (const auto& c : fake().calls()) record += c + "\n";
  for (const char* t : {"Sayfa yeniden açılamıyor", ">Yeniden dene<", ">Kapat<"}) EXPECT_NE(record.find(t), std::string::npos) << t;

  // The message's buttons post to the host: "Yeniden dene" brings the page back...
  fake().postWebMessage(L"vn-kurtarma yeniden-dene", true);
  settle(w);
  EXPECT_EQ(fake().only("WebView.NavigateToString(P)").size(), 5u);
  // ...and, shown again, "Kapat" closes the window.
  for (int i = 0; i < 3; ++i) {
    fake().failProcess(1);
    settle(w);
  }
  EXPECT_EQ(fake().only("WebView.NavigateToString(<!doctype html>").size(), 2u);
  fake().postWebMessage(L"vn-kurtarma kapat", true);
  settle(w);
  // The button alone has closed the window; the test never calls Destroy.
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(w->Window())));
  EXPECT_EQ(fake().live(), 0);
}

TEST_F(FakeRuntimeHost, InstalledVersionFromTheSystemLoader) {
  EXPECT_EQ(wv2::GetInstalledVersion().surum, "120.0.2210.91");
  EXPECT_EQ(GetInstalledVersion().surum, "120.0.2210.91");
  // 80070002, file not found, means that no runtime is installed. That is a normal answer, an
  // empty version without an error, while the failure below is reported with its code.
  fake().setVersion(L"", static_cast<HRESULT>(0x80070002u));
  KuruluSurum none = wv2::GetInstalledVersion();
  EXPECT_FALSE(none.hataVar);
  EXPECT_EQ(none.surum, "");
  fake().setVersion(L"", static_cast<HRESULT>(0x80004005u));
  KuruluSurum bad = wv2::GetInstalledVersion();
  EXPECT_TRUE(bad.hataVar);
  EXPECT_EQ(bad.hata, "GetAvailableCoreWebView2BrowserVersionString returned HRESULT 0x80004005");
}

}  // namespace
}  // namespace vn
