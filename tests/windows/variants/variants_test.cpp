// Each built variant under Wine, with the fake WebView2 runtime beside it as
// WebView2Loader.dll (the real runtime cannot run under Wine): it starts, embeds the
// engine, binds its page functions in order, sets its page or goes to its address, and
// ends with exit code 0 when its window is closed the way a user closes it.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/message_box.hpp"

namespace {

namespace fs = std::filesystem;
using vn::e2e::utf8;
using vn::e2e::windowsYolu;

std::wstring gFake;                         // the fake runtime with its record on exit
std::wstring gSuite, gNolte, gGanel, gIrves;  // the variants

const std::vector<std::string> kStandard = {"vnDisAc", "vnBaslik", "vnTamEkran", "olvarTamEkran", "olvarTamEkranMi",
                                            "vnKucult", "olvarKucult", "olvarTema", "olvarSurum"};

struct Home {
  fs::path root;
  Home() {
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    root = fs::path(tmp) / (L"vn-variant-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(GetTickCount64()));
    fs::create_directories(root / L"AppData" / L"Local");
    fs::create_directories(root / L"AppData" / L"Roaming");
    fs::create_directories(root / L"Desktop");
    fs::create_directories(root / L"Downloads");
    SetEnvironmentVariableW(L"USERPROFILE", root.c_str());
    SetEnvironmentVariableW(L"LOCALAPPDATA", (root / L"AppData" / L"Local").c_str());
    SetEnvironmentVariableW(L"APPDATA", (root / L"AppData" / L"Roaming").c_str());
    SetEnvironmentVariableW(L"VN_FAKE_WV2_RECORD", (root / L"record.txt").c_str());
  }
  ~Home() {
    std::error_code e;
    fs::remove_all(root, e);
  }
  // A copy of `exe` as `folder`\`name` with the fake beside it.
  fs::path place(const std::wstring& exe, const fs::path& folder, const std::wstring& name) const {
    fs::create_directories(folder);
    fs::copy_file(exe, folder / name, fs::copy_options::overwrite_existing);
    fs::copy_file(gFake, folder / L"WebView2Loader.dll", fs::copy_options::overwrite_existing);
    return folder / name;
  }
  std::string record() const {
    std::ifstream in(root / L"record.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

struct Outcome {
  std::wstring title;
  bool fullScreenAtClose = false;
  std::string monitorBounds;  // the engine's bounds over the whole monitor, as the record writes them
  DWORD exitCode = 1234;
  bool ended = false;
  std::string record;
};

// Starts the program, waits for its window, lets it run for `settle`, closes it with
// WM_CLOSE (the close button's message) and waits for the process to end.
Outcome runAndClose(const Home& home, const fs::path& exe, std::chrono::milliseconds settle) {
  Outcome r;
  std::wstring command = L"\"" + exe.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, exe.parent_path().c_str(),
                      &startup, &process)) {
    ADD_FAILURE() << "could not start " << exe.string();
    return r;
  }
  HWND h = nullptr;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (!(h = vn::e2e::gorunurPencere(process.dwProcessId, L"webview")) && std::chrono::steady_clock::now() < until &&
         WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT) {
  }
  if (h != nullptr) {
    std::this_thread::sleep_for(settle);
    wchar_t title[256] = {};
    GetWindowTextW(h, title, 256);
    r.title = title;
    RECT wr{};
    GetWindowRect(h, &wr);
    HMONITOR m = MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(m, &mi);
    r.fullScreenAtClose = (GetWindowLongPtrW(h, GWL_STYLE) & WS_CAPTION) == 0 && EqualRect(&wr, &mi.rcMonitor);
    r.monitorBounds = "Controller.put_Bounds(0,0," + std::to_string(mi.rcMonitor.right - mi.rcMonitor.left) + "," +
                      std::to_string(mi.rcMonitor.bottom - mi.rcMonitor.top) + ")";
    PostMessageW(h, WM_CLOSE, 0, 0);
  } else {
    ADD_FAILURE() << "no window appeared for " << exe.string();
  }
  r.ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
  if (!r.ended) TerminateProcess(process.hProcess, 99);
  GetExitCodeProcess(process.hProcess, &r.exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  r.record = home.record();
  return r;
}

// Each recorded call starting with `prefix`, up to the next call: pages and scripts span
// several lines of the record.
std::vector<std::string> calls(const std::string& record, const std::string& prefix) {
  std::vector<std::string> out;
  const std::string text = "\n" + record;
  for (size_t at = text.find("\n" + prefix); at != std::string::npos; at = text.find("\n" + prefix, at + 1)) {
    size_t end = text.size();
    for (const char* next : {"\nWebView.", "\nController.", "\nEnvironment.", "\nSettings", "\nGetAvailable",
                             "\nCreateCore"}) {
      const size_t n = text.find(next, at + 1);
      if (n < end) end = n;
    }
    std::string call = text.substr(at + 1, end - at - 1);
    while (!call.empty() && (call.back() == '\n' || call.back() == '\r')) call.pop_back();
    out.push_back(call);
  }
  return out;
}

// The page functions in the order they were bound.
std::vector<std::string> bound(const std::string& record) {
  std::vector<std::string> names;
  for (const auto& c : calls(record, "WebView.AddScriptToExecuteOnDocumentCreated(")) {
    const auto at = c.find("var name = \"");
    if (at != std::string::npos) names.push_back(c.substr(at + 12, c.find('"', at + 12) - at - 12));
  }
  return names;
}

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void expectCommon(const Outcome& r) {
  EXPECT_TRUE(r.ended) << "did not end after its window was closed";
  EXPECT_EQ(r.exitCode, 0u);
  // Asked by start-up and again by the host before it embeds.
  EXPECT_GE(calls(r.record, "GetAvailableCoreWebView2BrowserVersionString").size(), 1u) << r.record;
  EXPECT_EQ(calls(r.record, "Environment.CreateCoreWebView2Controller(window)").size(), 1u) << r.record;
  EXPECT_EQ(r.record.find("(not expected)"), std::string::npos) << r.record;
}

TEST(Variants, SuiteOpensTheLauncherPage) {
  Home home;
  const Outcome r = runAndClose(home, home.place(gSuite, home.root / L"Downloads", L"VERNOK-Masaustu.exe"),
                            std::chrono::milliseconds(1000));
  expectCommon(r);
  EXPECT_EQ(utf8(r.title), "VERNOK Masaüstü");
  EXPECT_EQ(bound(r.record), plus(kStandard, {"vnUygulamaAc", "vnKur", "vnDurum"}));
  const auto pages = calls(r.record, "WebView.NavigateToString(");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("VERNOK Masaüstü"), std::string::npos);
  EXPECT_NE(pages[0].find("data:image/png;base64,"), std::string::npos);
  EXPECT_EQ(pages[0].find("{{"), std::string::npos);
  EXPECT_TRUE(calls(r.record, "WebView.Navigate(").empty());
}

TEST(Variants, NolteOpensItsAddressFromTheEditionFolder) {
  Home home;
  // From its own edition folder there is no offer to install.
  const Outcome r = runAndClose(
      home, home.place(gNolte, home.root / L"AppData" / L"Local" / L"Programs" / L"VERNOK-nolte", L"NOLTE.exe"),
      std::chrono::milliseconds(1000));
  expectCommon(r);
  EXPECT_EQ(utf8(r.title), "NOLTE Satış");
  EXPECT_EQ(bound(r.record), kStandard);
  EXPECT_EQ(calls(r.record, "WebView.Navigate("),
            std::vector<std::string>{"WebView.Navigate(https://nolte.vernok.com.tr/)"});
  EXPECT_TRUE(calls(r.record, "WebView.NavigateToString(").empty());
}

void expectLocal(const Outcome& r, const std::string& marker, bool etiket) {
  expectCommon(r);
  // The label program also prints through the host; the shared list's eight and the last
  // failed write's reason come last.
  std::vector<std::string> yerel{"vnVeri", "vnVeriYaz", "vnDisaKaydet", "vnSurum", "vnKapat"};
  if (etiket) yerel.insert(yerel.end(), {"vnYazicilar", "vnYazdir"});
  yerel.insert(yerel.end(), {"vnVeriSurumlu", "vnVeriSurumu", "vnVeriYazKosullu", "vnOrtakKlasor", "vnOrtakKlasorKaydet",
                             "vnVeriParca", "vnVeriYazKosulluParcali", "vnVeriYazKosulluPlanli", "vnYazimHatasi"});
  EXPECT_EQ(bound(r.record), plus(kStandard, yerel));
  const auto pages = calls(r.record, "WebView.NavigateToString(");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find(marker), std::string::npos);
  EXPECT_EQ(pages[0].find("<!--ORTAK-->"), std::string::npos);
  EXPECT_NE(pages[0].find("window.VN = {"), std::string::npos);
  EXPECT_TRUE(calls(r.record, "WebView.Navigate(").empty());
  // The close was held for the page: it was asked to write what is pending.
  bool asked = false;
  for (const auto& l : calls(r.record, "WebView.ExecuteScript("))
    asked = asked || l.find("bekleyenleriYaz") != std::string::npos;
  EXPECT_TRUE(asked) << r.record;
}

TEST(Variants, GanelOpensTheLabelProgramAndStaysInItsWindow) {
  Home home;
  const Outcome r = runAndClose(
      home, home.place(gGanel, home.root / L"AppData" / L"Local" / L"Programs" / L"VERNOK-ganel", L"GANEL.exe"),
      std::chrono::milliseconds(1500));
  expectLocal(r, "Etiket", true);
  EXPECT_EQ(utf8(r.title), "GANEL");
  EXPECT_FALSE(r.fullScreenAtClose);
  EXPECT_TRUE(calls(r.record, r.monitorBounds).empty()) << "went full screen by itself";
}

TEST(Variants, IrvesOpensTheKioskInFullScreen) {
  Home home;
  const Outcome r = runAndClose(
      home, home.place(gIrves, home.root / L"AppData" / L"Local" / L"Programs" / L"VERNOK-irves", L"IRVES.exe"),
      std::chrono::milliseconds(2500));
  expectLocal(r, "pbkdf2-sha256$", false);
  // The engine was sized to the whole monitor: the window went full screen by itself.
  // (Whether Wine's driver keeps a borderless window there is Wine's; the state at close is
  // not checked.)
  EXPECT_FALSE(calls(r.record, r.monitorBounds).empty()) << r.monitorBounds;
  EXPECT_EQ(r.record.find("__IRVES_VARSAYILAN_PIN_OZETI__"), std::string::npos);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 6) {
    fprintf(stderr, "usage: vn_variants_test <fake runtime> <suite> <nolte> <ganel> <irves>\n");
    return 2;
  }
  gFake = windowsYolu(argv[1]);
  gSuite = windowsYolu(argv[2]);
  gNolte = windowsYolu(argv[3]);
  gGanel = windowsYolu(argv[4]);
  gIrves = windowsYolu(argv[5]);
  return RUN_ALL_TESTS();
}
