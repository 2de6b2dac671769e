/*
 * Gives each test a folder of its own for as long as a GeciciKlasor lives, with small helpers that
 * read, write and count files without going through the store under test.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its contents.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vn::deneme {

struct GeciciKlasor {
  std::filesystem::path yol;
  GeciciKlasor() {
    // The counter separates folders made within one clock tick.
    static std::atomic<int> sayac{0};
    auto zaman = std::chrono::steady_clock::now().time_since_epoch().count();
    yol = std::filesystem::temp_directory_path() /
          ("vn-i-" + std::to_string(zaman) + "-" + std::to_string(sayac++));
    std::filesystem::create_directories(yol);
  }
  ~GeciciKlasor() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(yol, ec);
  }
  std::string metin() const { return utf8(yol); }
  std::string metin(const std::string& ad) const { return utf8(yol / ad); }
  std::filesystem::path operator/(const std::string& ad) const { return yol / ad; }
  static std::string utf8(const std::filesystem::path& p) {
    auto u8 = p.u8string();
    return std::string(u8.begin(), u8.end());
  }
};

inline std::string dosyaIcerigi(const std::filesystem::path& p) {
  // Binary mode keeps line endings as stored; a file that cannot be opened reads as empty.
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void dosyaYaz(const std::filesystem::path& p, const std::string& s) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << s;
}

inline int ogeSayisi(const std::filesystem::path& p) {
  // A folder that cannot be opened counts as 0, and subfolders are not entered.
  std::error_code ec;
  int n = 0;
  for (auto it = std::filesystem::directory_iterator(p, ec); !ec && it != std::filesystem::directory_iterator(); ++it) ++n;
  return n;
}

}  // namespace vn::deneme
