#pragma once
// The diagnostic log on standard error: one line per event, starting with the local
// date and time ("2026/12/15 02:14:53 ").
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace vn {

// The line as written, newline included. Line breaks inside `metin` are written as \n
// and \r so that every line of the log starts with its time.
std::string logSatiri(const std::tm& yerelZaman, std::string_view metin);
void logYaz(std::string_view metin);
// Writes the line and ends the process with exit status 1.
[[noreturn]] void logOlumcul(std::string_view metin);
// COM and WebView2 results as they are logged: "0x80004005".
std::string hataKodu(std::int32_t hresult);

}  // namespace vn
