#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vn {

// What a placement file holds: the state (3 maximised, 1 otherwise) and the normal rectangle.
struct KayitliYerlesim {
  int32_t Durum = 1;
  int32_t L = 0, T = 0, R = 0, B = 0;
};

// A placement file's text when it is exactly five signed 32-bit integers and the rectangle
// is at least 500 x 350; none otherwise. The monitor test is the caller's.
std::optional<KayitliYerlesim> yerlesimMetniCoz(std::string_view metin);

// The compact form written to the file, e.g. "[3,100,80,1540,980]".
std::string yerlesimMetni(const KayitliYerlesim& y);

}  // namespace vn
