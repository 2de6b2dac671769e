#pragma once
#include <string>
#include <string_view>

#include "core/startup.hpp"
#include "webhost/browser.hpp"

namespace vn {

// Opens one program window for one key and runs it until it closes: the shell's engine
// settings, minimum size, title bar, icons, the page functions, the integration script,
// the caller's extra bindings, placement memory. Nothing is shown but a message when
// the engine cannot start.
void pencere(const std::string& anahtar, const std::string& adres, const std::string& baslik,
             unsigned genislik, unsigned yukseklik, bool buyutulmus, const ekBaglamalar& ek);
// The same with a given engine (tests, the development host).
void pencere(const Motor& motor, const std::string& anahtar, const std::string& adres,
             const std::string& baslik, unsigned genislik, unsigned yukseklik, bool buyutulmus,
             const ekBaglamalar& ek);

// The integration script with the suite's home domain filled in.
std::string entegrasyonBetigi();

// Text pages get from olvarSurum.
std::string surumYazisi();

}  // namespace vn
