/*
 * Formats a log line in one function and writes it in another, so the format can be checked with a
 * fixed time.
 */
#include "log.hpp"

#include <cstdio>
#include <cstdlib>

namespace vn {

std::string logSatiri(const std::tm& z, std::string_view metin) {
  char zaman[80];
  // tm counts years from 1900 and months from 0: 126 and 11 print as 2026/12.
  std::snprintf(zaman, sizeof zaman, "%04d/%02d/%02d %02d:%02d:%02d ", z.tm_year + 1900, z.tm_mon + 1,
                z.tm_mday, z.tm_hour, z.tm_min, z.tm_sec);
  std::string satir = zaman;
  for (char c : metin) {
    if (c == '\n')
      satir += "\\n";
    else if (c == '\r')
      satir += "\\r";
    else
      satir.push_back(c);
  }
  satir.push_back('\n');
  return satir;
}

void logYaz(std::string_view metin) {
  const std::time_t simdi = std::time(nullptr);
  std::tm z{};
#ifdef _WIN32
  // The Windows function takes the destination first, the POSIX one below takes it last.
  localtime_s(&z, &simdi);
#else
  localtime_r(&simdi, &z);
#endif
  const std::string satir = logSatiri(z, metin);
  // One write per line, so lines from different threads do not interleave.
  std::fwrite(satir.data(), 1, satir.size(), stderr);
  std::fflush(stderr);
}

void logOlumcul(std::string_view metin) {
  logYaz(metin);
  std::exit(1);
}

std::string hataKodu(std::int32_t hresult) {
  // Ten characters and the closing NUL fit. The cast shows the bit pattern: -2147467259 prints as
  // 0x80004005.
  char metin[16];
  std::snprintf(metin, sizeof metin, "0x%08x", static_cast<unsigned>(hresult));
  return metin;
}

}  // namespace vn
