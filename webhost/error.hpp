#pragma once
#include <string>
#include <utility>

namespace vn {

// What a bound function hands back as its error: no error, or one carrying a message
// (which may itself be empty text: the flag, not the text, says whether it failed).
struct Hata {
  std::string mesaj;
  bool var = false;

  explicit operator bool() const { return var; }
};

inline Hata hata(std::string mesaj) { return Hata{std::move(mesaj), true}; }

}  // namespace vn
