/*
 * Turns both strings into UTF-16 for MessageBoxW, which takes text before caption.
 */
#include "message.hpp"

#include "core/win/winapi.hpp"
#include "utf.hpp"

namespace vn {

void mesaj(std::string_view baslik, std::string_view metin) {
  win::MessageBoxW(nullptr, u16(metin), u16(baslik), win::mb::Ok | win::mb::IconInformation);
}

}  // namespace vn
