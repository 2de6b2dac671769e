#pragma once
#include <string>
#include <string_view>

namespace vn {

// The window title for a page title: trimmed page title, the product name when it is
// empty, and " — " + product name appended unless the page already names the product.
std::string pencereBasligi(std::string_view sayfaBasligi, std::string_view urunAdi);

// UTF-8 text without leading and trailing Unicode white space.
std::string_view bosluklariKirp(std::string_view metin);

}  // namespace vn
