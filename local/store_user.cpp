// The store and the export over the running user's folders.
#include "core/folders.hpp"
#include "core/utf.hpp"
#include "core/win/winapi.hpp"
#include "local/export.hpp"
#include "local/store.hpp"

namespace vn {

BelgeYolu veriYolu(std::string_view ad) { return belgeYolu(veriKlasoru(), ad); }

std::string veriOku(std::string_view ad) { return belgeOku(veriKlasoru(), ad); }

bool veriYaz(std::string_view ad, std::string_view metin) { return belgeYaz(veriKlasoru(), ad, metin); }

std::string disaKaydet(std::string_view ad, std::string_view metin) {
  return disaKaydetKlasore(disaAktarimKlasoru(), ad, metin, [](const std::string& yol) {
    win::Komut komut;
    komut.program = u"explorer";
    komut.argumanlar = {u"/select,", utf16Metin(yol)};
    win::surecBaslat(komut);  // Explorer not starting changes nothing for the page
  });
}

}  // namespace vn
