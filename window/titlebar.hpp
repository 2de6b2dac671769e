#pragma once
#include <string_view>

#include "core/win/winapi.hpp"

namespace vn {

// Dark title bar in the pages' colours (#0B1120, text #E6EBF5) where Windows offers it.
void koyuBaslik(win::Hwnd hwnd);

// The window's big and small icons from the installed icon of the key, else from the
// embedded one copied to the temporary folder; untouched when neither exists.
void simgeAta(win::Hwnd hwnd, std::string_view anahtar);

}  // namespace vn
