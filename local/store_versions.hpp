#pragma once
// Documents with versions: a read gives a version with its text, and a conditional
// write replaces the text only while the stored version is still the one given, so
// two programs saving one document never overwrite each other's changes unseen.
#include <string>
#include <string_view>

namespace vn {

// A text as read, with the version it was read at. `yerelKopya` is true when the
// shared folder could not be reached and the text is the local copy's.
struct SurumluMetin {
  std::string metin;
  std::string surum;
  bool yerelKopya = false;
  bool okundu = false;  // false: nothing could be read (bad name, folder or lock away)
};

enum class YazimSonucu { yazildi, yeniSurumVar, basarisiz };

struct KosulluYazim {
  YazimSonucu sonuc = YazimSonucu::basarisiz;
  std::string surum;  // the stored version after a write, or the newer one found
  std::string neden;  // a failed write's reason, short and in Turkish ("disk dolu")
};

// The reason of a write refused for a text over the store's document limit.
inline constexpr std::string_view cokBuyukNedeni = "belge çok büyük";

// The answer texts the pages see: "yazildi", "yeni", "hata".
std::string_view yazimSonucuMetni(YazimSonucu s);

// Over a given folder. The version is a token kept beside the document in
// "<ad>.json.surum"; it changes with every write (plain writes too, once a token
// exists) and is read and compared under the store's lock. The token file also holds
// the document's size and last-write time as the store wrote it; a document written
// by anything else (a plain file copy, an older program) shows another version, the
// token with its size and time, so it is taken in like another machine's change.
SurumluMetin belgeOkuSurumlu(const std::string& klasor, std::string_view ad);
KosulluYazim belgeYazKosullu(const std::string& klasor, std::string_view ad, std::string_view metin,
                             std::string_view surum);
// Writes the text with a version chosen by the caller (the local copy of a shared
// document keeps the shared version it copies).
bool belgeYazSurumle(const std::string& klasor, std::string_view ad, std::string_view metin,
                     std::string_view surum);
// A write's outcome with its reason, for the plain writes (a page shows the reason).
KosulluYazim belgeYazNedenli(const std::string& klasor, std::string_view ad, std::string_view metin);
// Only the version (the text is not read); "" when none is stored or it cannot be read.
std::string belgeSurumu(const std::string& klasor, std::string_view ad);
// The version file of a document file.
std::string surumYolu(const std::string& belgeYolu);
// A fresh version token.
std::string yeniSurum();

}  // namespace vn
