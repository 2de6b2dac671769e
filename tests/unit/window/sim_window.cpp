#include "sim_window.hpp"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace vn::test {

SimPencere::SimPencere() {
  static std::atomic<int> sayac{0};
  win::sim::sifirla();
  // Taken once: the tests point TMPDIR into folders they remove again.
  static const std::filesystem::path taban = std::filesystem::temp_directory_path();
  kok = taban /
        ("vn-window-" + std::to_string(::getpid()) + "-" + std::to_string(sayac++));
  std::filesystem::create_directories(kok / "Local");
  ::setenv("LOCALAPPDATA", (kok / "Local").c_str(), 1);
  ::setenv("USERPROFILE", kok.c_str(), 1);
  ::setenv("TMPDIR", kok.c_str(), 1);
  ::setenv("TMP", kok.c_str(), 1);
  win::WindowClass wc;
  wc.lpfnWndProc = win::DefWindowProcW;
  wc.lpszClassName = u"test";
  win::RegisterClassExW(wc);
  hwnd = win::CreateWindowExW(0, u"test", u"", win::ws::OverlappedWindow, 100, 100, 1000, 700,
                              nullptr, nullptr, nullptr, nullptr);
}

SimPencere::~SimPencere() {
  std::error_code e;
  std::filesystem::remove_all(kok, e);
}

std::string SimPencere::oku(const std::filesystem::path& p) const {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void SimPencere::yaz(const std::filesystem::path& p, const std::string& metin) const {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << metin;
}

}  // namespace vn::test
