#pragma once
// JSON text as nlohmann's dump writes it (compact, UTF-8 kept), written with bulk
// copies: a whole product list travels as one string, and the library's byte-by-byte
// escaping took most of a second for it.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vn {

// Appends `text` as a JSON string literal, quotes included. False, with nothing
// appended, when the text is not valid UTF-8.
bool jsonMetniEkle(std::string& out, std::string_view text);

// The same, and a text that is not UTF-8 written as dump's replacing handler does
// (U+FFFD for what is ill-formed).
void jsonMetniYaz(std::string& out, std::string_view text);

// j.dump(-1, ' ', false, handler): invalid UTF-8 in a string throws as dump does with
// the strict handler, or becomes U+FFFD with `degistir`.
std::string jsonYaz(const nlohmann::json& j, bool degistir = false);

}  // namespace vn
