/*
 * Reads the leading number of a runtime's version text and tests it against 100, answering false
 * when no version can be had.
 */
#include <limits>

#include "webhost/webview.hpp"

namespace vn {

std::uint64_t anaSurum(std::string_view version) {
  std::uint64_t n = 0;
  for (char c : version) {
    if (c < '0' || c > '9') break;
    const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so n cannot wrap: a longer number gives the maximum.
    if (n > (std::numeric_limits<std::uint64_t>::max() - d) / 10) return std::numeric_limits<std::uint64_t>::max();
    n = n * 10 + d;
  }
  return n;
}

bool calismaZamaniYeniMi(const Motor& motor) {
  if (!motor.GetInstalledVersion) return false;
  KuruluSurum v = motor.GetInstalledVersion();
  if (v.hataVar || v.surum.empty()) return false;
  return anaSurum(v.surum) >= 100;
}

}  // namespace vn
