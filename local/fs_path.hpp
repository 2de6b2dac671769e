#pragma once
#include <string>
#include <string_view>

namespace vn {

// Joins a folder and a file name with the platform's separator; an empty
// folder adds nothing.
std::string yolEkle(const std::string& klasor, std::string_view ad);

}  // namespace vn
