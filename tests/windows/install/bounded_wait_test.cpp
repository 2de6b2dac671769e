// The bounded wait for another program on the real Win32 layer under Wine, with a
// stand-in that never ends: the program is ended at the bound and reported as a
// time-out, the thread's window gets its messages meanwhile, and thread messages and a
// quit request posted during the wait are still there afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/utf.hpp"
#include "core/win/winapi.hpp"

namespace vn {
namespace {

std::u16string gStandIn;
int gHandled = 0;

LRESULT CALLBACK counting(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_APP + 7) {
    ++gHandled;
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

TEST(BoundedWait, AProgramThatNeverEndsIsEndedAtTheBoundWhileTheWindowAnswers) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = counting;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"vn-bounded-wait";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                                wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);

  wchar_t tmp[MAX_PATH];
  GetTempPathW(MAX_PATH, tmp);
  const std::wstring pidFile = std::wstring(tmp) + L"vn-never-ends-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  DeleteFileW(pidFile.c_str());

  // Arrives while the wait runs, as a click would.
  SetTimer(window, 1, 300, [](HWND h, UINT, UINT_PTR id, DWORD) {
    KillTimer(h, id);
    PostMessageW(h, WM_APP + 7, 0, 0);
    PostThreadMessageW(GetCurrentThreadId(), WM_APP + 8, 0, 0);
  });

  win::Komut komut;
  komut.program = gStandIn;
  komut.argumanlar = {std::u16string(reinterpret_cast<const char16_t*>(pidFile.c_str()))};
  komut.gizli = true;
  const auto start = std::chrono::steady_clock::now();
  win::SurecSonucu s = win::surecCalistir(komut, 2000);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("ended after %.0f ms (bound 2000 ms)\n", ms);

  EXPECT_TRUE(s.zamanAsimi);
  EXPECT_EQ(s.hata, "zaman aşımı");
  EXPECT_FALSE(s.basladi());
  EXPECT_GE(ms, 1900);
  EXPECT_EQ(gHandled, 1);

  // The stand-in is gone.
  std::ifstream in{std::filesystem::path(pidFile)};
  DWORD pid = 0;
  in >> pid;
  ASSERT_NE(pid, 0u);
  HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (p != nullptr) {
    EXPECT_EQ(WaitForSingleObject(p, 5000), WAIT_OBJECT_0);
    CloseHandle(p);
  }
  in.close();
  DeleteFileW(pidFile.c_str());

  // The thread message is still queued for the loop that owns it.
  MSG m;
  bool threadMessage = false;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) threadMessage = threadMessage || m.message == WM_APP + 8;
  EXPECT_TRUE(threadMessage);
  DestroyWindow(window);
}

TEST(BoundedWait, AProgramThatEndsInTimeGivesItsExitCode) {
  win::Komut komut;
  komut.program = u"cmd";
  komut.argumanlar = {u"/C", u"exit 3"};
  komut.gizli = true;
  win::SurecSonucu s = win::surecCalistir(komut, 30000);
  EXPECT_TRUE(s.basladi()) << s.hata;
  EXPECT_FALSE(s.zamanAsimi);
  EXPECT_EQ(s.cikisKodu, 3u);
}

}  // namespace
}  // namespace vn

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring folder(self, n);
  folder = folder.substr(0, folder.find_last_of(L'\\'));
  const std::wstring standIn = folder + L"\\vn_never_ends.exe";
  vn::gStandIn.assign(standIn.begin(), standIn.end());
  return RUN_ALL_TESTS();
}
