#pragma once
// UTF-8 inside the system, UTF-16 at every Windows and engine call.
#include <string>
#include <string_view>

namespace vn {

inline constexpr char32_t yerineKonan = U'\uFFFD';

// Every ill-formed sequence (stray byte, overlong form, surrogate, beyond U+10FFFF,
// cut-off sequence) becomes one U+FFFD per maximal bad subpart, as Unicode recommends.
std::u32string kodNoktalari(std::string_view utf8);
// Whether the text is well-formed UTF-8 (none of the ill-formed sequences above);
// ASCII is checked eight bytes at a time.
bool utf8Gecerli(std::string_view utf8);
void utf8Ekle(std::string& hedef, char32_t kod);
std::string utf8Metin(std::u32string_view kodlar);

// Unpaired surrogates become U+FFFD.
std::string utf8Metin(std::u16string_view utf16);
std::u16string utf16Metin(std::string_view utf8);

// A NUL-terminated UTF-16 copy for one Windows call. A text that holds a NUL would be
// cut short by Windows, so it gives a null pointer instead. The pointer lives as long
// as the record: pass u16(x) straight into the call, do not keep the pointer.
struct GenisMetin {
  std::u16string metin;
  bool nulVar = false;
  const char16_t* isaret() const { return nulVar ? nullptr : metin.c_str(); }
  operator const char16_t*() const { return isaret(); }
};
GenisMetin u16(std::string_view utf8);

}  // namespace vn
