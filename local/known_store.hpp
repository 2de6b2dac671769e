#pragma once
// The versioned read and the conditional write the pages use, keeping what they read
// or wrote as the document's known text (local/known_text.hpp).
#include <memory>
#include <string>
#include <string_view>

#include "local/store_versions.hpp"

namespace vn {

// depoOkuSurumlu; a text read (not empty) becomes the known text at its version.
SurumluMetin depoOkuTaban(const std::string& veriKlasoru, std::string_view ad);
// depoYazKosullu; a text written becomes the known text at the version the write gave.
KosulluYazim depoYazKosulluTaban(const std::string& veriKlasoru, std::string_view ad,
                                 std::shared_ptr<const std::string> metin, std::string_view surum);

// The same over the running user's data folder (the page functions).
SurumluMetin veriOkuTaban(std::string_view ad);
KosulluYazim veriYazKosulluTaban(std::string_view ad, std::shared_ptr<const std::string> metin,
                                 std::string_view surum);

}  // namespace vn
