/*
 * Gives the simulator a module path and the process a LOCALAPPDATA, then checks the installed-copy
 * test and the path of the running executable. Simulator state is global, so it is reset at both
 * ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/folders.hpp"
#include "core/win/sim/sim.hpp"

namespace vn {
namespace {

namespace sim = win::sim;

// kuruluMu for the running program: its path from the module, the folders from the
// process's environment.
TEST(InstalledCopy, RunningExecutableInTheInstallFolder) {
  sim::sifirla();
  ::setenv("LOCALAPPDATA", "/home/a/.local/", 1);
  struct Durum {
    std::optional<std::u16string> exe;
    bool kurulu;
  };
  // The folder matches in any case, but VERNOK-nolte only shares a prefix with VERNOK and counts
  // as not installed.
  const std::vector<Durum> tablo = {
      {u"/home/a/.local/Programs/VERNOK/VERNOK.exe", true},
      {u"/HOME/A/.LOCAL/programs/vernok/vernok.exe", true},
      {u"/home/a/.local/Programs/VERNOK-nolte/NOLTE.exe", false},
      {u"/home/a/Downloads/VERNOK.exe", false},
      {std::nullopt, false},
  };
  for (const auto& d : tablo) {
    sim::modulDosyaAdi(d.exe);
    EXPECT_EQ(kuruluMu(), d.kurulu);
  }
  sim::modulDosyaAdi(u"/x/y.exe");
  EXPECT_EQ(calisanExeYolu(), "/x/y.exe");
  sim::modulDosyaAdi(std::nullopt);
  EXPECT_EQ(calisanExeYolu(), std::nullopt);
  ::unsetenv("LOCALAPPDATA");
  sim::sifirla();
}

}  // namespace
}  // namespace vn
