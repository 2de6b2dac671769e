#pragma once
#include <optional>
#include <string>

namespace vn {

// Puts a copy of the running executable at `hedef` unless it is running from there
// (letter case aside): written beside it as ".yeni", then moved into place, so a
// half-written copy never stands at `hedef`. The error of the step that failed.
std::optional<std::string> exeKopyala(const std::string& hedef, const std::optional<std::string>& calisanExe);

// Whether two paths name the same file once letter case is set aside.
bool ayniYol(std::string_view a, std::string_view b);

// Writes an embedded file to `yol` (mode 0644); false when it could not.
bool dosyaBirak(const std::string& yol, std::string_view icerik);

// Creates a folder with its parents; the error text when it could not.
std::optional<std::string> klasorOlustur(const std::string& yol);

}  // namespace vn
