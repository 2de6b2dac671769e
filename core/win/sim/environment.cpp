// The process environment: the simulated Windows uses the real one of this process.
#include "core/win/winapi.hpp"

#include <cstdlib>
#include <string>

namespace vn::win {
namespace {

std::string dar(const char16_t* s) {
  std::string out;
  for (; *s; ++s) {
    const char32_t c = *s;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {  // surrogates are not expected in variable names or values here
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

bool SetEnvironmentVariableW(const char16_t* name, const char16_t* value) {
  if (name == nullptr || *name == 0) return false;
  if (value == nullptr) return ::unsetenv(dar(name).c_str()) == 0;
  return ::setenv(dar(name).c_str(), dar(value).c_str(), 1) == 0;
}

}  // namespace vn::win
