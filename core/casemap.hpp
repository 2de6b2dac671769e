#pragma once
// Full Unicode case mapping (the default, language-independent one), from a table that
// tools/casemap generates out of the Unicode Character Database.
#include <string>
#include <string_view>

namespace vn {

// "RAVİK" becomes "ravi̇k" (the dotted capital I keeps its dot as U+0307), the Kelvin
// sign becomes "k", and a capital sigma at the end of a word becomes "ς". Ill-formed
// UTF-8 comes out as U+FFFD.
std::string kucukHarf(std::string_view utf8);
// "ß" becomes "SS", "ŉ" becomes "ʼN".
std::string buyukHarf(std::string_view utf8);
// Equal once both sides are lower-cased.
bool harfsizEsit(std::string_view a, std::string_view b);

}  // namespace vn
