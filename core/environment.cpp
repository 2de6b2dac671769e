#include <cstdlib>

#include "folders.hpp"
#include "utf.hpp"

namespace vn {
namespace {

std::optional<std::string> oku([[maybe_unused]] const char* ad, [[maybe_unused]] const wchar_t* genisAd) {
#ifdef _WIN32
  // The narrow environment is in the ANSI code page; the wide one is exact.
  const wchar_t* d = _wgetenv(genisAd);
  if (!d) return std::nullopt;
  std::u16string s;
  for (; *d; ++d) s.push_back(static_cast<char16_t>(*d));
  return utf8Metin(s);
#else
  const char* d = std::getenv(ad);
  if (!d) return std::nullopt;
  return std::string(d);
#endif
}

}  // namespace

Ortam ortamOku() {
  Ortam o;
  o.LOCALAPPDATA = oku("LOCALAPPDATA", L"LOCALAPPDATA");
  o.USERPROFILE = oku("USERPROFILE", L"USERPROFILE");
  o.APPDATA = oku("APPDATA", L"APPDATA");
  o.TMP = oku("TMP", L"TMP");
  o.TEMP = oku("TEMP", L"TEMP");
  o.SystemRoot = oku("SystemRoot", L"SystemRoot");
  o.TMPDIR = oku("TMPDIR", L"TMPDIR");
  return o;
}

}  // namespace vn
