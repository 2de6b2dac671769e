#pragma once
// A long text a page sends in pieces ahead of the write that names it: no single
// message, and no single task in the page, then carries a whole product list.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vn {

// Adds a piece to the text kept under `anahtar` (a name the page chose). False when the
// name is empty or longer than 64 bytes, or the text would pass the store's document
// limit; the text is dropped then. A few texts are kept at once; a new name beyond
// them drops the one added to longest ago.
bool parcaEkle(const std::string& anahtar, std::string_view parca);

// Takes the text kept under `anahtar` when exactly `adet` pieces were added to it;
// nothing otherwise (a piece lost, a name unknown). The text is dropped either way.
std::optional<std::string> parcalariAl(const std::string& anahtar, std::size_t adet);

// The same with the pieces apart, in the order they were added (a planned write names
// them one by one).
std::optional<std::vector<std::string>> parcalariAyriAl(const std::string& anahtar, std::size_t adet);

}  // namespace vn
