// The Windows tier's own ground: the programs really run on Wine's Win32, they have a
// display to open windows on, and an address handed to the desktop ends in the runner's
// browser stub, never in a real browser.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::wstring environment(const wchar_t* name) {
  wchar_t buffer[4096];
  DWORD n = GetEnvironmentVariableW(name, buffer, 4096);
  return n > 0 && n < 4096 ? std::wstring(buffer, n) : std::wstring();
}

std::string readAll(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WineHarness, RunsOnWinesWin32) {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  ASSERT_NE(ntdll, nullptr);
  EXPECT_NE(GetProcAddress(ntdll, "wine_get_version"), nullptr);
}

TEST(WineHarness, HasAPrivateDisplayForWindows) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  HWND window = CreateWindowExW(0, L"STATIC", L"vn-harness-window", WS_OVERLAPPEDWINDOW,
                                10, 10, 300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(FindWindowW(L"STATIC", L"vn-harness-window"), window);
  DestroyWindow(window);
}

TEST(WineHarness, AddressesHandedToTheDesktopReachOnlyTheStub) {
  std::wstring log = environment(L"VN_BROWSER_LOG_WIN");
  ASSERT_FALSE(log.empty()) << "run through tests/windows/wine-run.sh";
  std::string address = "http://127.0.0.1:9/vn-harness-" + std::to_string(GetCurrentProcessId());
  std::wstring command = L"rundll32.exe url.dll,FileProtocolHandler " + std::wstring(address.begin(), address.end());

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  WaitForSingleObject(process.hProcess, 30000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  // The handler starts the stub on its own; give it time to write.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (readAll(log).find(address) == std::string::npos && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_NE(readAll(log).find(address), std::string::npos);
}

}  // namespace
