#include "local/export.hpp"

#include <system_error>

#include "core/win/winapi.hpp"
#include "local/export_name.hpp"
#include "local/fs_path.hpp"

namespace vn {

std::string disaKaydetKlasore(const std::string& klasor, std::string_view ad, std::string_view metin,
                              const std::function<void(const std::string&)>& goster) {
  auto temiz = disaAdTemizle(ad);
  if (!temiz) return {};
  auto klasorYolu = dosyaYolu(klasor);
  std::string hedef = yolEkle(klasor, *temiz);
  auto hedefYolu = dosyaYolu(hedef);
  if (!klasorYolu || !hedefYolu) return {};
  std::error_code ec;
  if (!klasor.empty()) std::filesystem::create_directories(*klasorYolu, ec);

  std::string bayt;
  bool bom = disaBomGerekir(*temiz);
  bayt.reserve(metin.size() + (bom ? 3 : 0));
  if (bom) bayt += "\xEF\xBB\xBF";
  bayt += metin;
  if (!win::dosyaYazKalici(*hedefYolu, bayt).empty()) return {};
  if (goster) goster(hedef);
  return hedef;
}

}  // namespace vn
