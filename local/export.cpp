/*
 * Cleans the name, creates the folder, writes the bytes, and calls goster only after the write has
 * succeeded.
 */
#include "local/export.hpp"

#include "core/win/winapi.hpp"
#include "local/export_name.hpp"
#include "local/fs_path.hpp"

namespace vn {

std::string disaKaydetKlasore(const std::string& klasor, std::string_view ad, std::string_view metin,
                              const std::function<void(const std::string&)>& goster) {
  auto temiz = disaAdTemizle(ad);
  if (!temiz) return {};
  std::string hedef = yolEkle(klasor, *temiz);
  if (!klasor.empty()) win::klasorOlustur(klasor);

  std::string bayt;
  bool bom = disaBomGerekir(*temiz);
  // The three extra bytes are for the mark, so appending the text needs no second allocation.
  bayt.reserve(metin.size() + (bom ? 3 : 0));
  if (bom) bayt += "\xEF\xBB\xBF";
  bayt += metin;
  if (!win::dosyaYazKalici(hedef, bayt).empty()) return {};
  if (goster) goster(hedef);
  return hedef;
}

}  // namespace vn
