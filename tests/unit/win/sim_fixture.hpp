#pragma once
// A fresh simulated system per test and a window class whose procedure records
// every message it receives.
#include "core/win/sim/sim.hpp"

#include <functional>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

namespace vn::win::test {

struct Kayit {
  Hwnd hwnd;
  std::uint32_t msg;
  Wparam w;
  Lparam l;
};

// Everything the recording procedure saw, and an optional handler run before the
// default handling (return a value to stop there).
struct Kayitci {
  std::mutex m;
  std::vector<Kayit> kayitlar;
  std::function<std::optional<Lresult>(Hwnd, std::uint32_t, Wparam, Lparam)> isleyici;
  std::vector<std::uint32_t> mesajlar(std::uint32_t yalniz = 0);
  void temizle();
};
Kayitci& kayitci();

Lresult kaydedenProc(Hwnd h, std::uint32_t msg, Wparam w, Lparam l);

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // A "webview" window as the host creates it: overlapped, hidden, at (x, y).
  Hwnd pencereAc(int x = 100, int y = 100, int w = 800, int h = 600, std::uint32_t stil = ws::OverlappedWindow);
};

}  // namespace vn::win::test
