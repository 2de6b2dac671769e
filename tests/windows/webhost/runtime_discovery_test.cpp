// Finding the WebView2 runtime without WebView2Loader.dll, end to end under Wine: the
// NOLTE executable in its edition folder, the fake runtime (the real one cannot run
// under Wine) placed where each case needs it, the registry written in the 32-bit view
// as EdgeUpdate writes it. One row per case: which copy of the runtime was started and
// with which runtime type, or the runtime message with its exact text.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/message_box.hpp"

namespace {

namespace fs = std::filesystem;
using vn::e2e::utf8;

// Both are set in main from its two arguments before the tests run; install copies from the first
// and run copies from the second.
std::wstring gFake, gNolte;

// Stands above the two keys because globals in one file are initialised in order, and both keys
// are built from it.
const std::wstring kGuid = L"{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
const std::wstring kClientState = L"Software\\Microsoft\\EdgeUpdate\\ClientState\\" + kGuid;
const std::wstring kClients = L"Software\\Microsoft\\EdgeUpdate\\Clients\\" + kGuid;
const std::string kAddress = "https://go.microsoft.com/fwlink/p/?LinkId=2124703";
// The tests compare this text and the next one whole, so a changed word or line break in the
// program has to be changed here as well.
const std::string kRuntimeMissing =
    "Bu program Microsoft Edge WebView2 çalışma zamanını kullanır ve bilgisayarınızda bulunamadı.\n\n"
    "Windows 10/11'de genellikle kuruludur. Kurmak için:\n" + kAddress;
const std::string kWindowFailed =
    "Program penceresi açılamadı. Microsoft Edge WebView2 çalışma zamanı gerekli:\n" + kAddress;

// ASSERT_EQ may only be used in a function returning void. On failure it leaves this function
// alone: the calling row goes on with its setup, and the test is already marked as failed.
void setValue(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  HKEY k = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_WRITE | KEY_WOW64_32KEY, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  // REG_SZ data is sized in bytes with its terminating null: "118.0.2088.76" has 13 characters, so
  // (13 + 1) * 2 = 28 bytes.
  RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(k);
}

// Removes the keys with everything in them and restores nothing, so earlier entries of the same
// name are lost. It needs the same 32-bit view flag as setValue, or it would look in another
// place. Results are ignored because a case usually writes only some of the four keys.
void clearRegistry() {
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    for (const std::wstring& key : {kClientState, kClients}) RegDeleteKeyExW(root, key.c_str(), KEY_WOW64_32KEY, 0);
  }
}

// One case's private user profile plus its registry state. Clearing at both ends means a case
// starts clean even after an aborted run and leaves nothing for the next one.
struct Home {
  fs::path root;
  Home() {
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    // The process id keeps simultaneous runs apart, and the tick count separates the cases within
    // one run.
    root = fs::path(tmp) / (L"vn-discovery-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(GetTickCount64()));
    fs::create_directories(root / L"AppData" / L"Roaming");
    fs::create_directories(root / L"Desktop");
    clearRegistry();
  }
  ~Home() {
    clearRegistry();
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do; a folder still in use is simply left behind.
    std::error_code e;
    fs::remove_all(root, e);
  }
  // run passes this same path as LOCALAPPDATA, so a runtime installed below it lies where the
  // program sees its per-user data.
  fs::path local() const { return root / L"AppData" / L"Local"; }
  fs::path programFilesX86() const { return root / L"PF86"; }
  // The fake runtime as <folder>\EBWebView\x64\EmbeddedBrowserWebView.dll.
  fs::path install(const fs::path& folder) const {
    fs::create_directories(folder / L"EBWebView" / L"x64");
    fs::copy_file(gFake, folder / L"EBWebView" / L"x64" / L"EmbeddedBrowserWebView.dll",
                  fs::copy_options::overwrite_existing);
    // The rows hand this path on as the library expected to start, and the test looks for it in
    // the record.
    return folder / L"EBWebView" / L"x64" / L"EmbeddedBrowserWebView.dll";
  }
};

struct Outcome {
  bool window = false;
  std::string boxCaption, boxText;
  double boxAfterMs = 0;
  // A start value other than 0, so a program that never started cannot pass for one that ended
  // well.
  DWORD exitCode = 1234;
  bool ended = false;
  std::string record;
};

// A file that does not exist gives an empty string, which the missing-runtime rows rely on. Binary
// mode leaves line ends as written, since the tests search for text ending in "\n".
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs NOLTE from its edition folder with no WebView2Loader.dll beside it; closes its
// window, or presses OK on its box.
// With `boxOnly` the failed window (kept while its box shows) is not taken for a started one.
Outcome run(const Home& home, const std::wstring& fixedFolder, const std::wstring& mode, bool boxOnly = false) {
  Outcome r;
  const fs::path folder = home.local() / L"Programs" / L"VERNOK-nolte";
  fs::create_directories(folder);
  fs::copy_file(gNolte, folder / L"NOLTE.exe", fs::copy_options::overwrite_existing);
  // These are set in the test's own process and inherited, because CreateProcessW gets no
  // environment block. They outlast the call, so every run has to set all of them again.
  SetEnvironmentVariableW(L"USERPROFILE", home.root.c_str());
  SetEnvironmentVariableW(L"LOCALAPPDATA", home.local().c_str());
  SetEnvironmentVariableW(L"APPDATA", (home.root / L"AppData" / L"Roaming").c_str());
  SetEnvironmentVariableW(L"ProgramFiles(x86)", home.programFilesX86().c_str());
  SetEnvironmentVariableW(L"VN_FAKE_WV2_RECORD", (home.root / L"record.txt").c_str());
  // A null value deletes the variable, so a fixed folder from an earlier row cannot leak into a
  // row that has none. The mode below works the same way.
  SetEnvironmentVariableW(L"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", fixedFolder.empty() ? nullptr : fixedFolder.c_str());
  SetEnvironmentVariableW(L"VN_FAKE_WV2_MODE", mode.empty() ? nullptr : mode.c_str());

  // Quoted because the temporary path may contain spaces. It is a modifiable string because
  // CreateProcessW may write into its command line buffer.
  std::wstring command = L"\"" + (folder / L"NOLTE.exe").wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &process)) {
    ADD_FAILURE() << "could not start NOLTE";
    return r;
  }
  const auto started = std::chrono::steady_clock::now();
  const auto until = started + std::chrono::seconds(90);
  // Watches for a window and for a box in turn, until one is handled, the process ends by itself
  // or 90 seconds have passed.
  while (std::chrono::steady_clock::now() < until && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
    if (HWND h = boxOnly ? nullptr : vn::e2e::gorunurPencere(process.dwProcessId, L"webview")) {
      // A failed window is closed by the host itself: only a started engine keeps it.
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      // If the window vanished during the half second, the loop goes on and can still pick up the
      // message box that follows.
      if (IsWindow(h)) {
        r.window = true;
        PostMessageW(h, WM_CLOSE, 0, 0);
        break;
      }
    }
    vn::e2e::Kutu box = vn::e2e::kutuBekle(process.hProcess, process.dwProcessId, 100);
    if (box.pencere != nullptr) {
      r.boxAfterMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      r.boxCaption = utf8(box.baslik);
      r.boxText = utf8(box.metin);
      vn::e2e::tamamaBas(box);
      break;
    }
  }
  // A program still running after this minute is killed, which leaves ended false and an exit code
  // other than 0, so the case fails instead of hanging the whole test.
  r.ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
  if (!r.ended) TerminateProcess(process.hProcess, 99);
  GetExitCodeProcess(process.hProcess, &r.exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Read only after the process is over, so that lines written during shutdown, such as the count
  // of live references, are included.
  r.record = readFile(home.root / L"record.txt");
  return r;
}

std::string lower(std::string s) {
  // The cast matters because tolower is undefined for negative values, which UTF-8 bytes above 127
  // would be as plain char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct Row {
  const char* name;
  // Puts the runtime where the case has it; returns the library that must be started
  // (empty: the runtime message) and fills the fixed folder for the environment variable.
  std::function<fs::path(const Home&, std::wstring& fixedFolder)> setUp;
  // The second argument expected in the recorded creation call: 1 for the environment variable's
  // folder, 0 for a runtime found through the registry. It is not looked at when the runtime
  // message is expected.
  int runtimeType;
};

TEST(RuntimeDiscovery, EachLayoutStartsTheRightLibraryOrSaysTheRuntimeIsMissing) {
  const Row rows[] = {
      {"the environment variable's fixed folder first",
       [](const Home& h, std::wstring& fixed) {
         // A working decoy: the registry names an installed 120 copy, so the row passes only if
         // the variable wins over it.
         setValue(HKEY_CURRENT_USER, kClientState, L"EBWebView", (h.local() / L"EW" / L"120.0.2210.91").wstring());
         h.install(h.local() / L"EW" / L"120.0.2210.91");
         fixed = (h.root / L"Microsoft.WebView2.FixedVersionRuntime.121.0.2277.83.x64").wstring();
         return h.install(fixed);
       },
       1},
      {"the environment variable's folder without the library is passed over",
       [](const Home& h, std::wstring& fixed) {
         fixed = (h.root / L"Empty.121.0.2277.83").wstring();
         fs::create_directories(fixed);
         setValue(HKEY_CURRENT_USER, kClientState, L"EBWebView", (h.local() / L"EW" / L"120.0.2210.91").wstring());
         return h.install(h.local() / L"EW" / L"120.0.2210.91");
       },
       0},
      {"EBWebView machine-wide before per user",
       [](const Home& h, std::wstring&) {
         // The machine-wide copy is the older one, 119 against 120, so choosing the highest
         // version would fail here; only the order of the roots gives the right answer.
         setValue(HKEY_LOCAL_MACHINE, kClientState, L"EBWebView", (h.root / L"M" / L"119.0.2151.58").wstring());
         setValue(HKEY_CURRENT_USER, kClientState, L"EBWebView", (h.local() / L"U" / L"120.0.2210.91").wstring());
         h.install(h.local() / L"U" / L"120.0.2210.91");
         return h.install(h.root / L"M" / L"119.0.2151.58");
       },
       0},
      {"EBWebView per user when the machine-wide folder lacks the library",
       [](const Home& h, std::wstring&) {
         setValue(HKEY_LOCAL_MACHINE, kClientState, L"EBWebView", (h.root / L"M" / L"119.0.2151.58").wstring());
         fs::create_directories(h.root / L"M" / L"119.0.2151.58");
         setValue(HKEY_CURRENT_USER, kClientState, L"EBWebView", (h.local() / L"U" / L"120.0.2210.91").wstring());
         return h.install(h.local() / L"U" / L"120.0.2210.91");
       },
       0},
      {"pv only, machine-wide root",
       [](const Home& h, std::wstring&) {
         // This value holds just a version, so the program has to build the folder itself, ending
         // in Microsoft\EdgeWebView\Application\118.0.2088.76.
         setValue(HKEY_LOCAL_MACHINE, kClients, L"pv", L"118.0.2088.76");
         return h.install(h.programFilesX86() / L"Microsoft" / L"EdgeWebView" / L"Application" / L"118.0.2088.76");
       },
       0},
      {"pv only, machine-wide 0.0.0.0 and the real one per user",
       [](const Home& h, std::wstring&) {
         // The all-zero version must not count as installed, nor end the search before the
         // per-user key is read.
         setValue(HKEY_LOCAL_MACHINE, kClients, L"pv", L"0.0.0.0");
         setValue(HKEY_CURRENT_USER, kClients, L"pv", L"120.0.2210.91");
         return h.install(h.local() / L"Microsoft" / L"EdgeWebView" / L"Application" / L"120.0.2210.91");
       },
       0},
      {"a runtime below 86.0.616.0 counts as missing",
       [](const Home& h, std::wstring&) {
         setValue(HKEY_CURRENT_USER, kClientState, L"EBWebView", (h.local() / L"U" / L"85.0.564.44").wstring());
         h.install(h.local() / L"U" / L"85.0.564.44");
         setValue(HKEY_CURRENT_USER, kClients, L"pv", L"86.0.615.9");
         h.install(h.local() / L"Microsoft" / L"EdgeWebView" / L"Application" / L"86.0.615.9");
         return fs::path();
       },
       0},
      {"the folder named by the registry without its library",
       [](const Home& h, std::wstring&) {
         setValue(HKEY_CURRENT_USER, kClientState, L"EBWebView", (h.local() / L"U" / L"120.0.2210.91").wstring());
         // The whole folder tree is there and only the library file is absent, so checking for the
         // folder alone would not be enough.
         fs::create_directories(h.local() / L"U" / L"120.0.2210.91" / L"EBWebView" / L"x64");
         return fs::path();
       },
       0},
      {"nothing installed", [](const Home&, std::wstring&) { return fs::path(); }, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Created inside the loop so that each row's files and keys are gone before the next row,
    // including when the row leaves through continue.
    Home home;
    std::wstring fixed;
    const fs::path want = row.setUp(home, fixed);
    const Outcome r = run(home, fixed, L"");
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.exitCode, 0u);
    if (want.empty()) {
      EXPECT_FALSE(r.window);
      EXPECT_EQ(r.boxCaption, "VERNOK Masaüstü");
      EXPECT_EQ(r.boxText, kRuntimeMissing);
      EXPECT_EQ(r.record, "");  // no runtime library was loaded
      continue;
    }
    EXPECT_TRUE(r.window) << r.boxText;
    // Compared without regard to case, as Windows paths are. The closing line break stops a longer
    // path that merely begins with the expected one from matching.
    EXPECT_NE(lower(r.record).find(lower("Runtime library " + utf8(want.wstring()) + "\n")), std::string::npos)
        << r.record;
    EXPECT_NE(r.record.find("CreateWebViewEnvironmentWithOptionsInternal(1," + std::to_string(row.runtimeType) + ","),
              std::string::npos)
        << r.record;
    EXPECT_NE(r.record.find("Live references: 0\n"), std::string::npos) << r.record;
  }
}

TEST(RuntimeDiscovery, FailedStartsEndWithTheWindowMessageAtOnce) {
  for (const wchar_t* mode : {L"controller-refused", L"controller-fails", L"controller-null"}) {
    SCOPED_TRACE(utf8(mode));
    Home home;
    setValue(HKEY_CURRENT_USER, kClientState, L"EBWebView", (home.local() / L"U" / L"120.0.2210.91").wstring());
    home.install(home.local() / L"U" / L"120.0.2210.91");
    // The failed window stays up behind its box; without boxOnly it could be closed as a started
    // one before the message was read.
    const Outcome r = run(home, L"", mode, true);
    EXPECT_EQ(r.boxCaption, "VERNOK");
    EXPECT_EQ(r.boxText, kWindowFailed);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_NE(r.record.find("Live references: 0\n"), std::string::npos) << r.record;
    // The time is printed for the reader and not checked, so a slow machine does not fail the
    // test.
    std::printf("%s: the message after %.0f ms from the start\n", utf8(mode).c_str(), r.boxAfterMs);
  }
}

// A runtime slow to start (here: it never answers) and a user who closes the window
// meanwhile: the program ends at once, with no message about a window that failed.
TEST(RuntimeDiscovery, ClosingTheWindowWhileTheEngineStartsEndsTheProgram) {
  Home home;
  setValue(HKEY_CURRENT_USER, kClientState, L"EBWebView", (home.local() / L"U" / L"120.0.2210.91").wstring());
  home.install(home.local() / L"U" / L"120.0.2210.91");
  const Outcome r = run(home, L"", L"environment-held");
  EXPECT_TRUE(r.window);
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.exitCode, 0u);
  // Shows that no message came before the window was closed. The loop has ended by then, so a
  // later box would go unanswered and show up as a program that does not end.
  EXPECT_EQ(r.boxText, "");
  // Proves that the engine start had really been requested, so the window was closed during a
  // pending start and not before it.
  EXPECT_NE(r.record.find("CreateWebViewEnvironmentWithOptionsInternal(1,0,"), std::string::npos) << r.record;
  EXPECT_NE(r.record.find("Live references: 0\n"), std::string::npos) << r.record;
}

TEST(RuntimeDiscovery, ObjectsAskedForTheirInterfaceAndARetriedStartOpenTheWindow) {
  for (const wchar_t* mode : {L"query-first", L"environment-fails-once"}) {
    SCOPED_TRACE(utf8(mode));
    Home home;
    setValue(HKEY_CURRENT_USER, kClientState, L"EBWebView", (home.local() / L"U" / L"120.0.2210.91").wstring());
    home.install(home.local() / L"U" / L"120.0.2210.91");
    const Outcome r = run(home, L"", mode);
    EXPECT_TRUE(r.window) << r.boxText;
    EXPECT_EQ(r.exitCode, 0u);
    // The fake runtime's record must not contain this mark in either mode, even when the window
    // opened.
    EXPECT_EQ(r.record.find("(not expected)"), std::string::npos) << r.record;
    EXPECT_NE(r.record.find("Live references: 0\n"), std::string::npos) << r.record;
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Checked after InitGoogleTest because that call removes its own flags from argc, leaving the
  // program name and the two paths.
  if (argc != 3) {
    std::fprintf(stderr, "usage: webhost_runtime_discovery_test <fake runtime> <nolte>\n");
    return 2;
  }
  gFake = vn::e2e::windowsYolu(argv[1]);
  gNolte = vn::e2e::windowsYolu(argv[2]);
  return RUN_ALL_TESTS();
}
