/*
 * Finds the byte range of each element of a JSON array text in one pass from left to right,
 * without building any values.
 */
#include "local/array_scan.hpp"

#include <string>

namespace vn {
namespace {

bool bosluk(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::optional<std::vector<OgeAraligi>> diziOgeleri(std::string_view m) {
  const std::size_t n = m.size();
  std::size_t i = 0;
  auto atla = [&] {
    while (i < n && bosluk(m[i])) ++i;
  };
  atla();
  if (i >= n || m[i] != '[') return std::nullopt;
  ++i;
  std::vector<OgeAraligi> ogeler;
  atla();
  if (i < n && m[i] == ']') {
    ++i;
  } else {
    std::string acik;  // the closing bracket each open one inside the element waits for
    for (;;) {
      atla();
      const std::size_t bas = i;
      // One element: up to a comma or the array's own closing bracket outside any nesting.
      for (;;) {
        if (i >= n) return std::nullopt;
        const char c = m[i];
        if (c == '"') {
          for (++i;; ++i) {
            if (i >= n) return std::nullopt;
            // The escaped character is stepped over, so \" does not end the string; when the text
            // stops right after the backslash, the next bound check catches it.
            if (m[i] == '\\') ++i;
            else if (m[i] == '"') break;
          }
        } else if (c == '{' || c == '[') {
          acik.push_back(c == '{' ? '}' : ']');
        } else if (c == '}' || c == ']') {
          if (acik.empty()) {
            if (c == ']') break;
            return std::nullopt;
          }
          if (acik.back() != c) return std::nullopt;
          acik.pop_back();
        } else if (c == ',' && acik.empty()) {
          break;
        }
        ++i;
      }
      std::size_t son = i;
      while (son > bas && bosluk(m[son - 1])) --son;
      if (son == bas) return std::nullopt;
      // In [1, {"a":2}] the ranges are [1, 2) and [4, 11): the space after the comma belongs to
      // neither.
      ogeler.push_back({bas, son});
      // The inner loop stopped at a comma or at the array's own bracket; either one is consumed
      // here, and only the bracket ends the list.
      if (m[i++] == ']') break;
    }
  }
  atla();
  if (i != n) return std::nullopt;
  return ogeler;
}

}  // namespace vn
