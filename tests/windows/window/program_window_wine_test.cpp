// pencere on the real Win32 layer under Wine, with our fake WebView2 runtime (the real
// runtime cannot run here) found as WebView2Loader.dll beside the test program.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>

#include "tests/windows/webhost/fake_beside.hpp"
#include "webhost/webview.hpp"
#include "window/program_window.hpp"

namespace vn {
namespace {

using test::fake;

class ProgramWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(fake().module, nullptr) << "WebView2Loader.dll (the fake runtime) is not beside the test";
    fake().reset();
    kok = std::filesystem::temp_directory_path() / ("vn-pencere-" + std::to_string(::_getpid()));
    std::filesystem::create_directories(kok);
    _wputenv_s(L"LOCALAPPDATA", kok.wstring().c_str());
  }
  void TearDown() override {
    std::error_code e;
    std::filesystem::remove_all(kok, e);
  }
  std::filesystem::path kok;
};

TEST_F(ProgramWindow, OpensBindsNavigatesAndKeepsItsMinimumSize) {
  RECT pencereRect{};
  MINMAXINFO mm{};
  bool gorunur = false, buyuk = true;
  {
    std::filesystem::create_directories(kok / "VERNOK" / "Veri");
    std::ofstream(kok / "VERNOK" / "Veri" / "pencere-nolte.json") << "[1,60,40,1260,840]";
  }
  pencere(varsayilanMotor(), "nolte", "https://nolte.vernok.com.tr/", "NOLTE", 1440, 900, true,
          [&](WebView& w, win::Hwnd h) {
            const HWND hwnd = reinterpret_cast<HWND>(h);
            gorunur = IsWindowVisible(hwnd);
            buyuk = IsZoomed(hwnd);
            GetWindowRect(hwnd, &pencereRect);
            SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
            w.Dispatch([&w] { w.Terminate(); });
          });
  // The saved placement was applied instead of the maximised default.
  EXPECT_TRUE(gorunur);
  EXPECT_FALSE(buyuk);
  EXPECT_EQ(pencereRect.left, 60);
  EXPECT_EQ(pencereRect.top, 40);
  EXPECT_EQ(pencereRect.right, 1260);
  EXPECT_EQ(pencereRect.bottom, 840);
  EXPECT_EQ(mm.ptMinTrackSize.x, 900);
  EXPECT_EQ(mm.ptMinTrackSize.y, 600);

  const auto scripts = fake().only("WebView.AddScriptToExecuteOnDocumentCreated(");
  // window.external, the long answers' listener, nine bindings, the integration script
  ASSERT_GE(scripts.size(), 12u);
  EXPECT_EQ(scripts[1], "WebView.AddScriptToExecuteOnDocumentCreated(" + std::string(yanitDinleyiciBetigi()) + ")");
  EXPECT_NE(scripts[2].find("var name = \"vnDisAc\""), std::string::npos);
  EXPECT_NE(scripts[10].find("var name = \"olvarSurum\""), std::string::npos);
  // The fake's record is split at line breaks: the integration script's later lines
  // follow as records of their own.
  EXPECT_EQ(scripts[11], "WebView.AddScriptToExecuteOnDocumentCreated(" + entegrasyonBetigi().substr(0, entegrasyonBetigi().find('\n')));
  const auto calls = fake().calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "  window.VERNOK_MASAUSTU = true;"), calls.end());
  EXPECT_EQ(fake().only("WebView.Navigate("),
            (std::vector<std::string>{"WebView.Navigate(https://nolte.vernok.com.tr/)"}));
  // The engine reads the process environment block, not the C runtime's copy.
  wchar_t renk[32] = {};
  EXPECT_EQ(GetEnvironmentVariableW(L"WEBVIEW2_DEFAULT_BACKGROUND_COLOR", renk, 32), 8u);
  EXPECT_EQ(std::wstring(renk), L"FF0B1120");
}

}  // namespace
}  // namespace vn
