#pragma once
#include <string>
#include <string_view>

namespace vn {

// Appends `metin` as a JSON string literal (with its quotes) that can stand inside an
// HTML page or a script unchanged: <, >, & and the line and paragraph separators are
// written as \u escapes; ill-formed UTF-8 comes out as U+FFFD. (webhost's jsonMetniEkle
// is the bulk writer for the bridge, which escapes only what JSON needs.)
void sayfaJsonMetniEkle(std::string& hedef, std::string_view metin);

}  // namespace vn
