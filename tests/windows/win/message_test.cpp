// The real message loop: cross-thread wake-up, quit, dispatch and the close path.
#include "core/win/winapi.hpp"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace vn::win {
namespace {

// The window procedure is a plain function without state of its own, so its counts are kept here.
// A test that reads them has to clear them first.
std::atomic<int> kapatma{0}, yokEtme{0}, kullanici{0};
std::uint32_t procThreadi = 0;

// Close is counted and passed on: DefWindowProcW destroys the window, which brings Destroy, and
// the quit posted there ends the loop.
Lresult proc(Hwnd h, std::uint32_t msg, Wparam w, Lparam l) {
  switch (msg) {
    case wm::Close: ++kapatma; break;
    case wm::Destroy:
      ++yokEtme;
      PostQuitMessage(0);
      return 0;
    case wm::User:
      ++kullanici;
      procThreadi = GetCurrentThreadId();
      return 0;
    default: break;
  }
  return DefWindowProcW(h, msg, w, l);
}

Hwnd pencere() {
  WindowClass wc;
  wc.lpfnWndProc = &proc;
  wc.hInstance = GetModuleHandleExW(0, nullptr);
  wc.lpszClassName = u"vn-dongu";
  // The second test to call this registers a name that already exists. That call fails, and the
  // window is made from the first registration.
  RegisterClassExW(wc);
  return CreateWindowExW(0, u"vn-dongu", u"", ws::OverlappedWindow, 0, 0, 300, 200, nullptr, nullptr,
                         wc.hInstance, nullptr);
}

TEST(Win32Dongu, BaskaThreadUyandirirSirayla) {
  Hwnd h = pencere();  // gives this thread its queue
  ASSERT_NE(h, nullptr);
  const std::uint32_t ui = GetCurrentThreadId();
  std::thread arka([ui] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the loop is already waiting
    PostThreadMessageW(ui, wm::App, 1, 0);
    PostThreadMessageW(ui, wm::App, 2, 0);
  });
  std::vector<Wparam> gelen;
  Msg m;
  while (gelen.size() < 2) {
    ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
    if (m.message == wm::App) {
      // A message posted to a thread has no window, so the dialog check below has to cope with a
      // null one.
      EXPECT_EQ(m.hwnd, nullptr);
      EXPECT_FALSE(IsDialogMessageW(GetAncestor(m.hwnd, ga::Root), &m));
      gelen.push_back(m.wParam);
    } else {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }
  arka.join();
  EXPECT_EQ(gelen, (std::vector<Wparam>{1, 2}));
  DestroyWindow(h);
  while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);  // takes the quit it posted
}

TEST(Win32Dongu, KapatmaYokEderVeDonguyuBitirir) {
  Hwnd h = pencere();
  ASSERT_NE(h, nullptr);
  kapatma = yokEtme = kullanici = 0;
  std::thread([h] {
    PostMessageW(h, wm::User, 0, 0);
    PostMessageW(h, wm::Close, 0, 0);
  }).join();
  // The posting thread is joined already, so both messages are waiting in order: User is handled
  // before Close destroys the window.
  Msg m;
  int donus = 0;
  while ((donus = GetMessageW(&m, nullptr, 0, 0)) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  // GetMessageW gives 0 for quit and -1 for an error; both end the loop above, only 0 is right.
  EXPECT_EQ(donus, 0);
  EXPECT_EQ(m.message, wm::Quit);
  EXPECT_EQ(kullanici.load(), 1);
  EXPECT_EQ(procThreadi, GetCurrentThreadId());  // procedures run on the window's thread
  EXPECT_EQ(kapatma.load(), 1);
  EXPECT_EQ(yokEtme.load(), 1);
  EXPECT_FALSE(IsWindow(h));
}

TEST(Win32Dongu, CikisKodu) {
  PostQuitMessage(7);
  Msg m;
  EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), 0);
  EXPECT_EQ(m.wParam, 7u);
}

TEST(Win32Dongu, ComIlklendirme) {
  Hresult sonuc = hr::Fail;
  // COM is initialised per thread. A new thread has no earlier initialisation, which would give a
  // different success code.
  std::thread([&] { sonuc = CoInitializeEx(nullptr, coinit::ApartmentThreaded); }).join();
  EXPECT_EQ(sonuc, hr::Ok);
}

}  // namespace
}  // namespace vn::win
