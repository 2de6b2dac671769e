/*
 * Joins paths, adding a separator only where the folder does not end in one already; on Windows a
 * closing "/" counts too.
 */
#include "local/fs_path.hpp"

#include <string>

namespace vn {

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
