#pragma once
#include <string_view>

namespace vn {

// The information box: no owner, OK button, information icon; returns when it is closed.
void mesaj(std::string_view baslik, std::string_view metin);

}  // namespace vn
