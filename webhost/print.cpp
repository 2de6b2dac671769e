/*
 * Supplies the printing answer for engines without their own, and turns a print's result code and
 * status into answer text.
 */
#include "webhost/print.hpp"

#include "webhost/browser.hpp"
#include "core/log.hpp"

namespace vn {

void browser::Yazdir(const YazdirmaIstegi&, YazdirmaBitti bitti) {
  if (bitti) bitti(std::string(yazdirma::Desteklenmiyor));
}

std::string yazdirmaSonucu(std::int32_t hresult, std::int32_t durum) {
  // A negative code means the call failed, so the status is not consulted.
  if (hresult < 0) return "hata: yazdırma tamamlanamadı (" + hataKodu(hresult) + ")";
  switch (durum) {
    case baskiDurumu::Succeeded: return std::string(yazdirma::Tamam);
    case baskiDurumu::PrinterUnavailable: return std::string(yazdirma::YaziciYok);
    case baskiDurumu::OtherError: return "hata: yazıcı işi tamamlayamadı";
    default: return "hata: bilinmeyen yazdırma durumu " + std::to_string(durum);
  }
}

}  // namespace vn
