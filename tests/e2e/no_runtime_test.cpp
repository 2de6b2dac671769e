// End to end under Wine, which has no WebView2 runtime: each built executable says so in
// its message box, hands the download address to the desktop (here the runner's browser
// stub) and exits with 0 once the box is closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "message_box.hpp"

namespace {

std::vector<std::string> gVariants;  // executables under test, from the command line

const char* const kCaption = "VERNOK Masaüstü";
const char* const kAddress = "https://go.microsoft.com/fwlink/p/?LinkId=2124703";
const std::string kText =
    "Bu program Microsoft Edge WebView2 çalışma zamanını kullanır ve bilgisayarınızda bulunamadı.\n\n"
    "Windows 10/11'de genellikle kuruludur. Kurmak için:\n" + std::string(kAddress);

std::string browserLog() {
  wchar_t path[4096];
  DWORD n = GetEnvironmentVariableW(L"VN_BROWSER_LOG_WIN", path, 4096);
  if (n == 0 || n >= 4096) return {};
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// Starts `exe` with `arguments` (a command-line tail), checks the box, closes it and
// checks what follows.
void expectRuntimeMessageThenExitZero(const std::string& exe, const std::wstring& arguments) {
  std::size_t handedBefore = occurrences(browserLog(), kAddress);
  std::wstring command = L"\"" + vn::e2e::windowsYolu(exe) + L"\"" + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process));

  vn::e2e::Kutu box = vn::e2e::kutuBekle(process.hProcess, process.dwProcessId, 60000);
  if (!box.pencere) TerminateProcess(process.hProcess, 99);
  ASSERT_NE(box.pencere, nullptr) << "no message box appeared";
  EXPECT_EQ(vn::e2e::utf8(box.baslik), kCaption);
  EXPECT_EQ(vn::e2e::utf8(box.metin), kText);
  EXPECT_TRUE(box.bilgiSimgesi || vn::e2e::bilgiSimgesiBekle(box, 60000)) << "information icon";
  EXPECT_TRUE(box.yalnizTamam) << "OK as the only button";
  // Still open: the program waits for the user, and nothing was handed over yet.
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 500), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(occurrences(browserLog(), kAddress), handedBefore);

  vn::e2e::tamamaBas(box);
  DWORD ended = WaitForSingleObject(process.hProcess, 60000);
  if (ended != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 99);
  EXPECT_EQ(ended, WAIT_OBJECT_0) << "did not end after the box was closed";
  DWORD code = 1234;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  // rundll32 runs detached; waited for until it reaches the stub. The bound only ends a wait
  // for a page that never opens: a loaded CI machine once needed more than 30 s under Wine.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (occurrences(browserLog(), kAddress) == handedBefore && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(occurrences(browserLog(), kAddress), handedBefore + 1) << "the download page was not opened once";
}

TEST(NoRuntime, EveryVariantShowsTheRuntimeMessageAndExitsZeroWhenClosed) {
  ASSERT_FALSE(gVariants.empty()) << "pass the executables to test, NOLTE first";
  for (const auto& exe : gVariants) {
    SCOPED_TRACE(exe);
    expectRuntimeMessageThenExitZero(exe, L"");
  }
}

// The runtime check comes before the edition and before any argument is looked at.
TEST(NoRuntime, ArgumentsChangeNothingBeforeTheRuntimeIsThere) {
  ASSERT_FALSE(gVariants.empty());
  for (const wchar_t* arguments : {L" --uygulama NOLTE", L" --kaldir", L" \"\" \"a b\" \xFC\x0131 \xD800"}) {
    SCOPED_TRACE(vn::e2e::utf8(arguments));
    expectRuntimeMessageThenExitZero(gVariants.front(), arguments);
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) gVariants.emplace_back(argv[i]);
  return RUN_ALL_TESTS();
}
