#pragma once
#include <filesystem>
#include <string>

#include "core/win/sim/sim.hpp"

namespace vn::test {

// A fresh simulated Windows with one overlapped window, and LOCALAPPDATA, TMP and
// USERPROFILE pointing into a new temp folder that is removed afterwards.
struct SimPencere {
  SimPencere();
  ~SimPencere();
  win::Hwnd hwnd = nullptr;
  std::filesystem::path kok;
  std::filesystem::path veri() const { return kok / "Local" / "VERNOK" / "Veri"; }
  std::string oku(const std::filesystem::path& p) const;
  void yaz(const std::filesystem::path& p, const std::string& metin) const;
};

}  // namespace vn::test
