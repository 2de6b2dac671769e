/*
 * Wraps the versioned store so that a successful read or write also refreshes the known text that
 * planned writes build on.
 */
#include "local/known_store.hpp"

#include "core/folders.hpp"
#include "local/known_text.hpp"
#include "local/shared_folder.hpp"

namespace vn {

SurumluMetin depoOkuTaban(const std::string& veri, std::string_view ad) {
  SurumluMetin r = depoOkuSurumlu(veri, ad);
  // The caller moves the text into its answer: the known text is a copy of its own.
  if (r.okundu && !r.metin.empty() && !r.surum.empty())
    bilinenMetinKoy(ad, r.surum, std::make_shared<const std::string>(r.metin));
  return r;
}

KosulluYazim depoYazKosulluTaban(const std::string& veri, std::string_view ad,
                                 std::shared_ptr<const std::string> metin, std::string_view surum) {
  // Without a text the store is not touched and the default result goes back.
  if (!metin) return KosulluYazim{};
  KosulluYazim r = depoYazKosullu(veri, ad, *metin, surum);
  // A write that did not go through leaves the earlier known text alone. The pointer is moved, so
  // the text just written is kept without a copy.
  if (r.sonuc == YazimSonucu::yazildi && !r.surum.empty()) bilinenMetinKoy(ad, r.surum, std::move(metin));
  return r;
}

SurumluMetin veriOkuTaban(std::string_view ad) { return depoOkuTaban(veriKlasoru(), ad); }

KosulluYazim veriYazKosulluTaban(std::string_view ad, std::shared_ptr<const std::string> metin,
                                 std::string_view surum) {
  return depoYazKosulluTaban(veriKlasoru(), ad, std::move(metin), surum);
}

}  // namespace vn
