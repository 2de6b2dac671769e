#pragma once
// The text of a document this process last read for a page or wrote with a conditional
// write, at its version: a planned write names runs of its elements instead of sending
// them again.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "local/array_scan.hpp"

namespace vn {

struct BilinenMetin {
  std::shared_ptr<const std::string> metin;
  std::shared_ptr<const std::vector<OgeAraligi>> ogeler;  // of `metin`, never null
};

// Keeps `metin` as the known text of `ad` at `surum`, in place of the one kept before;
// a null text forgets it.
void bilinenMetinKoy(std::string_view ad, std::string_view surum, std::shared_ptr<const std::string> metin);

// The known text of `ad` when it is at exactly `surum` and is one array; its elements are
// found on the first ask and kept with it. Nothing otherwise. Safe from any thread.
std::optional<BilinenMetin> bilinenMetin(std::string_view ad, std::string_view surum);

}  // namespace vn
