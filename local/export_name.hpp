#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vn {

// The file name an export is saved under: the trimmed name's last element as a
// Windows path, or nothing when that is not a plain file name.
std::optional<std::string> disaAdTemizle(std::string_view ad);

// Whether the exported bytes start with the UTF-8 byte-order mark (names ending in
// ".csv", any case), which spreadsheet programs need to read Turkish letters.
bool disaBomGerekir(std::string_view ad);

}  // namespace vn
