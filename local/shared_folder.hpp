#pragma once
// A machine's shared folder for the shop's one product list: the document
// "urunler" is kept there (a UNC path or a mapped drive), every other document
// stays in the data folder. The data folder keeps a copy of the shared list
// from the last read or write that reached the share, and reads fall back to it
// while the share is away. With no shared folder chosen nothing changes.
#include <string>
#include <string_view>

#include "local/store_versions.hpp"

namespace vn {

// The one document that lives in the shared folder.
inline constexpr std::string_view ortakBelgeAdi = "urunler";

// The machine-local setting, a text file in the data folder (not a document:
// no page can write it through the store).
std::string ortakAyarDosyasi(const std::string& veriKlasoru);
// The chosen folder, or "" when none.
std::string ortakKlasorOku(const std::string& veriKlasoru);
// Whether the folder can be reached, read and written (a test file written, read
// back and removed): "" or the reason in Turkish.
std::string ortakKlasorDene(std::string_view klasor);
// Tries the folder and remembers it; "" or the reason (then nothing is changed).
// An empty or blank folder forgets the setting. A share that has no product list
// yet gets this machine's.
std::string ortakKlasorKaydet(const std::string& veriKlasoru, std::string_view klasor);

// The store routed by the setting, over a given data folder.
std::string depoOku(const std::string& veriKlasoru, std::string_view ad);
bool depoYaz(const std::string& veriKlasoru, std::string_view ad, std::string_view metin);
// The same with the reason of a failure (KosulluYazim::neden).
KosulluYazim depoYazNedenli(const std::string& veriKlasoru, std::string_view ad, std::string_view metin);
SurumluMetin depoOkuSurumlu(const std::string& veriKlasoru, std::string_view ad);
// The version alone (cheap: the list is not read), and whether it is the local copy's.
SurumluMetin depoSurumu(const std::string& veriKlasoru, std::string_view ad);
KosulluYazim depoYazKosullu(const std::string& veriKlasoru, std::string_view ad, std::string_view metin,
                            std::string_view surum);

// The same over the running user's data folder (the page functions).
SurumluMetin veriOkuSurumlu(std::string_view ad);
SurumluMetin veriSurumu(std::string_view ad);
KosulluYazim veriYazNedenli(std::string_view ad, std::string_view metin);
KosulluYazim veriYazKosullu(std::string_view ad, std::string_view metin, std::string_view surum);
std::string ortakKlasor();
std::string ortakKlasorAyarla(std::string_view klasor);

}  // namespace vn
