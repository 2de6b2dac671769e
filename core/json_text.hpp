#pragma once
#include <string>
#include <string_view>

namespace vn {

// Appends `metin` as a JSON string literal (with its quotes). <, >, & and the line and
// paragraph separators are written as \u escapes so that the JSON can stand inside an
// HTML page or a script unchanged; ill-formed UTF-8 comes out as U+FFFD.
void jsonMetinEkle(std::string& hedef, std::string_view metin);

}  // namespace vn
