// The process environment, for the engine that reads it when it starts.
#include "core/win/win32/convert.hpp"
#include "core/win/win32/resolve.hpp"

namespace vn::win {
using namespace donustur;

bool SetEnvironmentVariableW(const char16_t* name, const char16_t* value) {
  VN_ISLEV(f, L"kernel32.dll", SetEnvironmentVariableW);
  auto p = f();
  return p && p(w(name), w(value));
}

}  // namespace vn::win
