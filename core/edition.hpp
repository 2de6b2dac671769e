#pragma once
// What a variant is, fixed when it is built.
#include <string_view>

namespace vn {

// The edition key: empty for the suite shell, a catalog key for a single-program
// edition. Defined once per executable by its variant target (and by test programs).
std::string_view tekilAnahtar();

inline constexpr std::string_view surumMetni = VN_SURUM;
// Title of the launcher, caption of the shell's message boxes.
inline constexpr std::string_view kabukAdi = "VERNOK Masaüstü";

}  // namespace vn
