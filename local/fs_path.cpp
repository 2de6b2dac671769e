#include "local/fs_path.hpp"

#include <string>

namespace vn {

std::optional<std::filesystem::path> dosyaYolu(std::string_view utf8) {
  try {
    return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string yolEkle(const std::string& klasor, std::string_view ad) {
#ifdef _WIN32
  constexpr char ayirac = '\\';
  auto ayiracMi = [](char c) { return c == '\\' || c == '/'; };
#else
  constexpr char ayirac = '/';
  auto ayiracMi = [](char c) { return c == '/'; };
#endif
  if (klasor.empty()) return std::string(ad);
  std::string sonuc = klasor;
  if (!ayiracMi(sonuc.back())) sonuc += ayirac;
  sonuc += ad;
  return sonuc;
}

}  // namespace vn
