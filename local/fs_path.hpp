#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vn {

// A UTF-8 path text as a file-system path (wide on Windows); nothing when the
// text cannot be converted.
std::optional<std::filesystem::path> dosyaYolu(std::string_view utf8);

// Joins a folder and a file name with the platform's separator; an empty
// folder adds nothing.
std::string yolEkle(const std::string& klasor, std::string_view ad);

}  // namespace vn
