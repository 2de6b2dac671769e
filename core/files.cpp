#include <filesystem>
#include <system_error>

#include "folders.hpp"

namespace vn {
namespace {

std::filesystem::file_type tur(std::string_view yol) {
  // A NUL would silently shorten the name Windows sees; no such file can exist.
  if (yol.empty() || yol.find('\0') != std::string_view::npos) return std::filesystem::file_type::none;
  try {
    // On Windows the library converts the name to UTF-16 and throws on ill-formed UTF-8.
    std::error_code hata;
    const std::u8string u8(yol.begin(), yol.end());
    const auto durum = std::filesystem::status(std::filesystem::path(u8), hata);
    if (hata) return std::filesystem::file_type::none;
    return durum.type();
  } catch (...) {
    return std::filesystem::file_type::none;
  }
}

}  // namespace

bool dirVar(std::string_view yol) { return tur(yol) == std::filesystem::file_type::directory; }

bool fileVar(std::string_view yol) {
  const auto t = tur(yol);
  return t != std::filesystem::file_type::none && t != std::filesystem::file_type::not_found &&
         t != std::filesystem::file_type::directory;
}

}  // namespace vn
