#pragma once
// Files built into the executable (pages, scripts, icons), reached by their path under
// assets/, e.g. "simge/nolte.png" or "pages/helpers.js".
#include <span>
#include <string_view>

namespace vn {

struct GomuluDosya {
  std::string_view ad;      // path under assets/, with forward slashes
  std::string_view icerik;  // the file's bytes; a NUL byte follows them
};

// The file's bytes, or an empty view when nothing of that name is built in.
std::string_view gomulu(std::string_view ad);

// Every built-in file, sorted by name (e.g. to copy all of "simge/").
std::span<const GomuluDosya> gomuluDosyalar();

}  // namespace vn
