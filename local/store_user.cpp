// The store and the export over the running user's folders.
#include "core/folders.hpp"
#include "core/utf.hpp"
#include "core/win/winapi.hpp"
#include "local/export.hpp"
#include "local/shared_folder.hpp"
#include "local/store.hpp"

namespace vn {

// This path is in the data folder even for the shared document, so with a shared folder set it
// names the local copy, not the list that reads and writes use.
BelgeYolu veriYolu(std::string_view ad) { return belgeYolu(veriKlasoru(), ad); }

// Goes through depoOku, not belgeOku, so that the shared folder setting applies to plain reads
// too.
std::string veriOku(std::string_view ad) { return depoOku(veriKlasoru(), ad); }

bool veriYaz(std::string_view ad, std::string_view metin) { return depoYaz(veriKlasoru(), ad, metin); }

SurumluMetin veriOkuSurumlu(std::string_view ad) { return depoOkuSurumlu(veriKlasoru(), ad); }

KosulluYazim veriYazNedenli(std::string_view ad, std::string_view metin) {
  return depoYazNedenli(veriKlasoru(), ad, metin);
}

SurumluMetin veriSurumu(std::string_view ad) { return depoSurumu(veriKlasoru(), ad); }

KosulluYazim veriYazKosullu(std::string_view ad, std::string_view metin, std::string_view surum) {
  return depoYazKosullu(veriKlasoru(), ad, metin, surum);
}

// Read from the setting file at each call, so a folder saved by ortakKlasorAyarla shows at once.
std::string ortakKlasor() { return ortakKlasorOku(veriKlasoru()); }

std::string ortakKlasorAyarla(std::string_view klasor) { return ortakKlasorKaydet(veriKlasoru(), klasor); }

std::string disaKaydet(std::string_view ad, std::string_view metin) {
  return disaKaydetKlasore(disaAktarimKlasoru(), ad, metin, [](const std::string& yol) {
    win::Komut komut;
    komut.program = u"explorer";
    // With /select, Explorer opens the containing folder with the file highlighted instead of
    // opening the file.
    komut.argumanlar = {u"/select,", utf16Metin(yol)};
    win::surecBaslat(komut);  // Explorer not starting changes nothing for the page
  });
}

}  // namespace vn
