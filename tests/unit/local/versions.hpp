#pragma once
// Document versions for the store's crash and concurrency tests: each is fully
// determined by (writer, number), so a reader can tell a whole version from a torn one.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace vn::deneme {

struct Surum {
  int yazar = 0;
  int sira = 0;
};

inline std::uint64_t karistir(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

inline std::string surum(int yazar, int sira, std::size_t enBuyuk) {
  std::uint64_t h = karistir((static_cast<std::uint64_t>(yazar) << 32) ^ static_cast<std::uint32_t>(sira));
  std::size_t boy = enBuyuk ? static_cast<std::size_t>(h % enBuyuk) : 0;
  std::string s = "{\"yazar\":" + std::to_string(yazar) + ",\"sira\":" + std::to_string(sira) +
                  ",\"boy\":" + std::to_string(boy) + ",\"dolgu\":\"";
  s.reserve(s.size() + boy + 16);
  for (std::size_t i = 0; i < boy; ++i) {
    h = h * 6364136223846793005ULL + 1442695040888963407ULL;
    s += static_cast<char>('a' + (h >> 59) % 26);
  }
  s += "\"}";
  return s;
}

// The version a text is, when it is one whole version made with the same limit.
inline std::optional<Surum> coz(std::string_view metin, std::size_t enBuyuk) {
  int yazar = 0, sira = 0;
  if (std::sscanf(std::string(metin.substr(0, 64)).c_str(), "{\"yazar\":%d,\"sira\":%d,", &yazar, &sira) != 2)
    return std::nullopt;
  if (surum(yazar, sira, enBuyuk) != metin) return std::nullopt;
  return Surum{yazar, sira};
}

}  // namespace vn::deneme
