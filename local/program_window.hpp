#pragma once
// The window of an embedded offline program (the label program, the price kiosk).
#include <chrono>
#include <string>
#include <string_view>

#include "core/catalog.hpp"
#include "webhost/browser.hpp"

namespace vn {

// The page for a key (the kiosk's for "irves", else the label program's) with the shared
// helpers put in at its first "<!--ORTAK-->" marker.
std::string yerelSayfa(std::string_view anahtar);

// How long a closing window waits for its page to write what is pending.
inline constexpr std::chrono::milliseconds kapanisSiniri{1000};
// The kiosk goes full screen this long after its window opens.
inline constexpr std::chrono::milliseconds kioskTamEkranGecikmesi{900};

// While its page cannot be recovered, the kiosk tries again by itself this often.
inline constexpr std::chrono::milliseconds kioskYenidenDeneme{std::chrono::minutes(5)};

// The page's answer to a close request: it writes every pending document, then calls
// vnKapat (whatever the writes gave).
inline constexpr std::string_view kapanisBetigi =
    "(function(){var k=function(){if(typeof window.vnKapat==='function')window.vnKapat();};"
    "try{Promise.resolve(window.VN&&typeof window.VN.bekleyenleriYaz==='function'?"
    "window.VN.bekleyenleriYaz():null).then(k,k);}catch(e){k();}})();";

// Opens the program's window with its host services and returns when it has closed.
void yerelPencere(const uygulama& kayit, const std::string& baslik);
// The same with a given engine (tests, the development host).
void yerelPencere(const Motor& motor, const uygulama& kayit, const std::string& baslik);

}  // namespace vn
