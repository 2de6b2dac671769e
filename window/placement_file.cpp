/*
 * Converts a window placement to and from a JSON array of five integers, refusing text of the
 * wrong shape, range or size.
 */
#include "window/placement_file.hpp"

#include <limits>
#include <nlohmann/json.hpp>

namespace vn {
namespace {

// Differences wrap like 32-bit machine arithmetic, so a rectangle spanning the whole
// coordinate range comes out negative and is refused instead of overflowing.
int32_t fark(int32_t a, int32_t b) {
  // For example 2147483647 minus -2147483648 gives 0xFFFFFFFF, which reads back as -1 and fails
  // both size limits.
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

std::optional<KayitliYerlesim> yerlesimMetniCoz(std::string_view metin) {
  // With exceptions off, broken JSON yields a discarded value, which is not an array and is
  // refused below.
  const auto j = nlohmann::json::parse(metin, nullptr, /*allow_exceptions=*/false);
  if (!j.is_array() || j.size() != 5) return std::nullopt;
  int32_t n[5];
  for (size_t i = 0; i < 5; ++i) {
    const auto& e = j[i];
    // Must come before the signed test, which is true for unsigned numbers as well; a huge
    // unsigned value would be misread as int64_t.
    if (e.is_number_unsigned()) {
      const auto v = e.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
      n[i] = static_cast<int32_t>(v);
    } else if (e.is_number_integer()) {
      const auto v = e.get<int64_t>();
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
      n[i] = static_cast<int32_t>(v);
    } else {
      return std::nullopt;
    }
  }
  KayitliYerlesim y{n[0], n[1], n[2], n[3], n[4]};
  if (fark(y.R, y.L) < 500 || fark(y.B, y.T) < 350) return std::nullopt;
  return y;
}

std::string yerlesimMetni(const KayitliYerlesim& y) {
  return "[" + std::to_string(y.Durum) + "," + std::to_string(y.L) + "," + std::to_string(y.T) +
         "," + std::to_string(y.R) + "," + std::to_string(y.B) + "]";
}

}  // namespace vn
