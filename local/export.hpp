#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace vn {

// Saves the text in the export folder under the cleaned name and shows it in
// Explorer; gives the saved file's path, or the empty text when nothing was saved.
std::string disaKaydet(std::string_view ad, std::string_view metin);

// The same into a given folder, handing the saved path to `goster` (disaKaydet
// passes the export folder and the Explorer start).
std::string disaKaydetKlasore(const std::string& klasor, std::string_view ad, std::string_view metin,
                              const std::function<void(const std::string&)>& goster);

}  // namespace vn
