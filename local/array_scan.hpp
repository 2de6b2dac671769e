#pragma once
// Where the elements of a JSON array text lie, found without parsing them: a planned
// write copies runs of a known list's elements byte for byte.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vn {

// An element's bytes [bas, son) in the text, the whitespace around it left out.
struct OgeAraligi {
  std::size_t bas = 0;
  std::size_t son = 0;
  bool operator==(const OgeAraligi&) const = default;
};

// The top-level elements of `metin` when it is one array ("[]" has none). The scan
// follows strings (with backslash escapes) and the nesting of {} and [], and checks no
// more of JSON than that. Nothing when the text is not an array, a string or a nesting
// does not close, an element is empty ("[1,,2]", "[1,]"), or anything but whitespace
// follows the closing bracket.
std::optional<std::vector<OgeAraligi>> diziOgeleri(std::string_view metin);

}  // namespace vn
