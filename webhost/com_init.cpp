/*
 * Initialises COM for the calling thread and logs a failure code as eight hex digits.
 */
#include "webhost/com_init.hpp"

#include <cstdio>

#include "core/log.hpp"
#include "core/win/winapi.hpp"

namespace vn {

void comBaslat() {
  const win::Hresult hr = win::CoInitializeEx(nullptr, win::coinit::ApartmentThreaded);
  // Only negative codes are failures; S_FALSE, for a thread already initialised, passes quietly.
  if (hr < 0) {
    char code[9];
    std::snprintf(code, sizeof code, "%08x", static_cast<unsigned>(hr));
    logYaz(std::string("Warning: CoInitializeEx call failed: E=") + code);
  }
}

}  // namespace vn
