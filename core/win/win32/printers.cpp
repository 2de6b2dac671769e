// The installed printers through winspool: names from EnumPrintersW (level 4, which asks
// no remote server), the default from GetDefaultPrinterW, the resolution from the
// driver's default settings, or else from the resolutions it lists.
#include "core/win/win32/convert.hpp"
#include "core/win/win32/resolve.hpp"

#include <winspool.h>

namespace vn::win {
using namespace donustur;

namespace {

std::u16string varsayilanYazici() {
  VN_ISLEV(f, L"winspool.drv", GetDefaultPrinterW);
  auto p = f();
  if (!p) return {};
  DWORD n = 0;
  p(nullptr, &n);  // no default printer: fails with no size
  if (n == 0) return {};
  std::u16string ad(n, u'\0');
  if (!p(reinterpret_cast<wchar_t*>(ad.data()), &n)) return {};
  ad.resize(n > 0 ? n - 1 : 0);
  return ad;
}

// The dpi the driver prints at by default: its DEVMODE's print quality when that is a
// number of dots (not one of the negative draft/high codes).
std::int32_t varsayilanCozunurluk(const std::u16string& ad) {
  VN_ISLEV(ac, L"winspool.drv", OpenPrinterW);
  VN_ISLEV(kapat, L"winspool.drv", ClosePrinter);
  VN_ISLEV(belge, L"winspool.drv", DocumentPropertiesW);
  auto pAc = ac();
  auto pKapat = kapat();
  auto pBelge = belge();
  if (!pAc || !pKapat || !pBelge) return 0;
  HANDLE yazici = nullptr;
  std::u16string adKopya = ad;  // OpenPrinterW takes a non-const name
  if (!pAc(reinterpret_cast<wchar_t*>(adKopya.data()), &yazici, nullptr) || yazici == nullptr) return 0;
  std::int32_t dpi = 0;
  const LONG boyut = pBelge(nullptr, yazici, reinterpret_cast<wchar_t*>(adKopya.data()), nullptr, nullptr, 0);
  if (boyut >= static_cast<LONG>(sizeof(DEVMODEW))) {
    std::vector<unsigned char> tampon(static_cast<std::size_t>(boyut));
    auto* dm = reinterpret_cast<DEVMODEW*>(tampon.data());
    if (pBelge(nullptr, yazici, reinterpret_cast<wchar_t*>(adKopya.data()), dm, nullptr, DM_OUT_BUFFER) == IDOK) {
      if ((dm->dmFields & DM_PRINTQUALITY) && dm->dmPrintQuality > 0) {
        dpi = dm->dmPrintQuality;
      } else if ((dm->dmFields & DM_YRESOLUTION) && dm->dmYResolution > 0 && dm->dmPrintQuality > 0) {
        dpi = dm->dmYResolution;
      }
    }
  }
  pKapat(yazici);
  return dpi;
}

// A driver that keeps its default to itself: its resolution when it lists only one.
std::int32_t tekCozunurluk(const wchar_t* ad, const wchar_t* port) {
  VN_ISLEV(f, L"winspool.drv", DeviceCapabilitiesW);
  auto p = f();
  if (!p) return 0;
  const int n = p(ad, port, DC_ENUMRESOLUTIONS, nullptr, nullptr);
  if (n != 1) return 0;
  LONG cift[2] = {0, 0};  // x and y dots per inch
  if (p(ad, port, DC_ENUMRESOLUTIONS, reinterpret_cast<wchar_t*>(cift), nullptr) != 1) return 0;
  return cift[0] > 0 ? static_cast<std::int32_t>(cift[0]) : 0;
}

}  // namespace

std::vector<Yazici> yazicilar() {
  VN_ISLEV(f, L"winspool.drv", EnumPrintersW);
  auto p = f();
  if (!p) return {};
  const DWORD bayrak = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD gerekli = 0, sayi = 0;
  std::vector<unsigned char> tampon;
  // The list can grow between the two calls: ask again with the new size.
  for (int deneme = 0; deneme < 3; ++deneme) {
    tampon.resize(gerekli);
    if (p(bayrak, nullptr, 4, tampon.empty() ? nullptr : tampon.data(), static_cast<DWORD>(tampon.size()), &gerekli,
          &sayi)) {
      break;
    }
    sayi = 0;
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || gerekli == 0) return {};
  }
  const std::u16string varsayilan = varsayilanYazici();
  std::vector<Yazici> out;
  const auto* bilgi = reinterpret_cast<const PRINTER_INFO_4W*>(tampon.data());
  for (DWORD k = 0; k < sayi; ++k) {
    if (bilgi[k].pPrinterName == nullptr) continue;
    Yazici y;
    y.ad = u(bilgi[k].pPrinterName);
    y.varsayilan = !varsayilan.empty() && y.ad == varsayilan;
    y.dpi = varsayilanCozunurluk(y.ad);
    if (y.dpi == 0) y.dpi = tekCozunurluk(bilgi[k].pPrinterName, nullptr);
    out.push_back(std::move(y));
  }
  return out;
}

}  // namespace vn::win
