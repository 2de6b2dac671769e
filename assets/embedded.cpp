// Lookup over the table that the build generates (embedded_files.inc): one entry per
// file, bytes placed by the assembler's .incbin, so no host tool runs in the cross build.
#include "assets/embedded.hpp"

#include <algorithm>

#include "embedded_files.inc"

namespace vn {

std::string_view gomulu(std::string_view ad) {
  auto files = gomuluDosyalar();
  auto it = std::lower_bound(files.begin(), files.end(), ad,
                             [](const GomuluDosya& f, std::string_view name) { return f.ad < name; });
  return it != files.end() && it->ad == ad ? it->icerik : std::string_view();
}

std::span<const GomuluDosya> gomuluDosyalar() {
  static const auto table = [] {
    auto files = gomuluTablo();
    std::sort(files.begin(), files.end(), [](const GomuluDosya& a, const GomuluDosya& b) { return a.ad < b.ad; });
    return files;
  }();
  return table;
}

}  // namespace vn
