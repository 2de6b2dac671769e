/*
 * Finds the running program's path and compares its folder with the install folder; without a path
 * the answer is no.
 */
#include "core/win/winapi.hpp"
#include "folders.hpp"
#include "utf.hpp"

namespace vn {

std::optional<std::string> calisanExeYolu() {
  const auto yol = win::GetModuleFileNameW(nullptr);
  if (!yol || yol->empty()) return std::nullopt;
  return utf8Metin(*yol);
}

bool kuruluMu() {
  const auto yol = calisanExeYolu();
  return yol && kuruluMu(ortamOku(), *yol);
}

}  // namespace vn
