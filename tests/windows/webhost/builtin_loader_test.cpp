// The built-in loader under Wine: no WebView2Loader.dll anywhere, the fake runtime
// installed into the Evergreen folder layout with its registry value (the real runtime
// cannot run here). Run one case per process: the outcome is held per process.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "fake_control.hpp"
#include "webhost/com_init.hpp"
#include "webhost/webview.hpp"
#include "webhost/webview2/loader.hpp"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vn {
namespace {

const std::wstring kUserKey = L"Software\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
const std::wstring kMachineKey =
    L"SOFTWARE\\WOW6432Node\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";

std::wstring folderOfProgram() {
  wchar_t p[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, p, MAX_PATH);
  std::wstring s(p, n);
  return s.substr(0, s.find_last_of(L'\\'));
}

void setPv(HKEY root, const std::wstring& key, const std::wstring& pv) {
  RegSetKeyValueW(root, key.c_str(), L"pv", REG_SZ, pv.c_str(), static_cast<DWORD>((pv.size() + 1) * sizeof(wchar_t)));
}

void createFolders(const std::wstring& path) {
  for (std::size_t i = path.find(L'\\', 3); i != std::wstring::npos; i = path.find(L'\\', i + 1)) {
    CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
  }
  CreateDirectoryW(path.c_str(), nullptr);
}

class BuiltInLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    comBaslat();
    ASSERT_EQ(GetModuleHandleW(L"WebView2Loader.dll"), nullptr);
    // ctest runs this program in a folder that does hold a WebView2Loader.dll (the other
    // test's); the loader must not take it from the current folder.
    ASSERT_EQ(LoadLibraryExW(L"WebView2Loader.dll", nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS), nullptr);
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    local = std::wstring(tmp) + L"vn-builtin-" + std::to_wstring(GetCurrentProcessId());
    std::error_code ec;
    std::filesystem::remove_all(local, ec);  // process numbers come round again under Wine
    createFolders(local);
    SetEnvironmentVariableW(L"LOCALAPPDATA", local.c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, kUserKey.c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kMachineKey.c_str());
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kUserKey.c_str());
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kMachineKey.c_str());
    std::error_code ec;
    std::filesystem::remove_all(local, ec);
  }
  std::wstring engineFolder(const std::wstring& version) const {
    return local + L"\\Microsoft\\EdgeWebView\\Application\\" + version + L"\\EBWebView\\x64";
  }
  void installEngine(const std::wstring& version) const {
    createFolders(engineFolder(version));
    ASSERT_TRUE(CopyFileW((folderOfProgram() + L"\\fake_runtime.dll").c_str(),
                          (engineFolder(version) + L"\\EmbeddedBrowserWebView.dll").c_str(), FALSE));
  }
  std::wstring local;
};

TEST_F(BuiltInLoader, NoRuntimeGivesTheEmptyVersionAndFileNotFound) {
  KuruluSurum v = wv2::GetInstalledVersion();
  EXPECT_FALSE(v.hataVar) << v.hata;
  EXPECT_EQ(v.surum, "");
  wv2::OrtamSonucu r = wv2::CreateCoreWebView2EnvironmentWithOptions(nullptr, L"C:\\x", nullptr, nullptr);
  EXPECT_FALSE(r.hataVar);
  EXPECT_EQ(static_cast<unsigned>(r.sonuc), 0x80070002u);
}

TEST_F(BuiltInLoader, FindsTheRuntimeFromTheRegistryAndItsFolder) {
  // The machine-wide entry says "not installed"; the per-user one holds the version.
  setPv(HKEY_LOCAL_MACHINE, kMachineKey, L"0.0.0.0");
  setPv(HKEY_CURRENT_USER, kUserKey, L"120.0.2210.91");
  installEngine(L"120.0.2210.91");

  KuruluSurum v = wv2::GetInstalledVersion();
  EXPECT_FALSE(v.hataVar) << v.hata;
  EXPECT_EQ(v.surum, "120.0.2210.91");

  WebView* w = NewWithOptions(WebViewOptions{.LockDown = true, .DataPath = "C:\\vn\\wv2"});
  ASSERT_NE(w, nullptr);
  test::FakeRuntime fake(L"EmbeddedBrowserWebView.dll");
  ASSERT_NE(fake.module, nullptr);
  std::vector<std::string> calls = fake.calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0], "CreateWebViewEnvironmentWithOptionsInternal(1,0,C:\\vn\\wv2,)");
  // The version gate reads the registry's version: the lock-down reaches Settings6.
  EXPECT_EQ(fake.only("Settings.put_IsSwipeNavigationEnabled"),
            (std::vector<std::string>{"Settings.put_IsSwipeNavigationEnabled(0)"}));
  EXPECT_TRUE(fake.only("GetAvailableCoreWebView2BrowserVersionString").empty());
}

TEST_F(BuiltInLoader, HeldFailureIsReportedAgainWithoutTryingAgain) {
  setPv(HKEY_CURRENT_USER, kUserKey, L"99.0.1150.30");
  // The file is there but is no library: the start-up check finds the runtime, the engine
  // cannot load it.
  createFolders(engineFolder(L"99.0.1150.30"));
  HANDLE f = CreateFileW((engineFolder(L"99.0.1150.30") + L"\\EmbeddedBrowserWebView.dll").c_str(), GENERIC_WRITE, 0,
                         nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(f, "not a library", 13, &written, nullptr);
  CloseHandle(f);
  EXPECT_EQ(wv2::GetInstalledVersion().surum, "99.0.1150.30");

  wv2::OrtamSonucu first = wv2::CreateCoreWebView2EnvironmentWithOptions(nullptr, L"C:\\x", nullptr, nullptr);
  ASSERT_TRUE(first.hataVar);
  EXPECT_EQ(first.hata.rfind("Unable to load WebView2Loader.dll from disk: LoadLibrary(WebView2Loader) failed with "
                             "Win32 error 126 -- or from memory: LoadLibrary(",
                             0),
            0u)
      << first.hata;
  EXPECT_NE(first.hata.find("EmbeddedBrowserWebView.dll) failed with Win32 error"), std::string::npos) << first.hata;

  // A usable library put there now changes nothing for this process: the outcome is held.
  ASSERT_TRUE(CopyFileW((folderOfProgram() + L"\\fake_runtime.dll").c_str(),
                        (engineFolder(L"99.0.1150.30") + L"\\EmbeddedBrowserWebView.dll").c_str(), FALSE));
  testing::internal::CaptureStderr();
  EXPECT_EQ(NewWithOptions(WebViewOptions{}), nullptr);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(" Error calling Webview2Loader: " + first.hata + "\n"), std::string::npos) << err;
  EXPECT_EQ(GetModuleHandleW(L"EmbeddedBrowserWebView.dll"), nullptr);
}

// Microsoft's loader asks what the runtime hands over for the environment interface
// before the program sees it, and starts once more after a failed creation.
TEST_F(BuiltInLoader, WrapperQueriesAndRetriesOnce) {
  struct Case {
    const wchar_t* mode;
    int starts;
    const char* query;
  };
  setPv(HKEY_CURRENT_USER, kUserKey, L"120.0.2210.91");
  installEngine(L"120.0.2210.91");
  ASSERT_NE(LoadLibraryW((engineFolder(L"120.0.2210.91") + L"\\EmbeddedBrowserWebView.dll").c_str()), nullptr);
  test::FakeRuntime fake(L"EmbeddedBrowserWebView.dll");
  for (const Case& c : {Case{L"environment-fails-once", 2, nullptr},
                        Case{L"query-first", 1, "EnvironmentProxy.QueryInterface(Environment)"}}) {
    SCOPED_TRACE(utf8Metin(std::u16string_view(reinterpret_cast<const char16_t*>(c.mode))));
    fake.reset();
    fake.setMode(c.mode);

    WebView* w = NewWithOptions(WebViewOptions{.DataPath = "C:\\vn\\wv2"});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(fake.only("CreateWebViewEnvironmentWithOptionsInternal").size(), static_cast<std::size_t>(c.starts));
    if (c.query) {
      // Asked once, by our wrapper; the engine's handler then asks the environment itself.
      EXPECT_EQ(fake.only("EnvironmentProxy.QueryInterface"), std::vector<std::string>{c.query});
      EXPECT_EQ(fake.only("ControllerProxy.QueryInterface(Controller)").size(), 1u);
    }
    EXPECT_FALSE(fake.only("WebView.AddScriptToExecuteOnDocumentCreated").empty());
    w->Destroy();
    MSG m;
    while (IsWindow(reinterpret_cast<HWND>(w->Window())) && GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
    EXPECT_EQ(fake.live(), 0);
    for (const auto& call : fake.calls()) EXPECT_EQ(call.find("not expected"), std::string::npos) << call;
  }
}

}  // namespace
}  // namespace vn
