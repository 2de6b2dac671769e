// Registry texts for the WebView2 runtime discovery; advapi32 is loaded on first use.
#include "core/win/win32/convert.hpp"
#include "core/win/win32/resolve.hpp"

namespace vn::win {
using namespace donustur;

// Reads one REG_SZ value from the machine or user root: it opens the key, asks for type and size,
// then reads the text into a buffer of that size. A missing key or value, another type or 64 KiB
// and more gives nullopt, while an empty stored text is a result. The opened key is closed whether
// or not the read succeeds.
std::optional<std::u16string> kayitMetni(KayitKoku kok, const std::u16string& anahtar, const std::u16string& ad) {
  VN_ISLEV(ac, L"advapi32.dll", RegOpenKeyExW);
  VN_ISLEV(oku, L"advapi32.dll", RegQueryValueExW);
  VN_ISLEV(kapat, L"advapi32.dll", RegCloseKey);
  auto acP = ac();
  auto okuP = oku();
  auto kapatP = kapat();
  if (!acP || !okuP || !kapatP) return std::nullopt;
  HKEY k = nullptr;
  // KEY_WOW64_32KEY selects the 32-bit view even in a 64-bit process.
  if (acP(kok == KayitKoku::makine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, w(anahtar.c_str()), 0,
          KEY_READ | KEY_WOW64_32KEY, &k) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::optional<std::u16string> sonuc;
  DWORD tur = 0;
  DWORD boyut = 0;
  if (okuP(k, w(ad.c_str()), nullptr, &tur, nullptr, &boyut) == ERROR_SUCCESS && tur == REG_SZ &&
      boyut < 64 * 1024) {
    // Sizes are in bytes: "abc" with its NUL is 8, giving 8 / 2 + 1 = 5 units.
    std::u16string tampon(boyut / sizeof(char16_t) + 1, u'\0');
    DWORD n = static_cast<DWORD>(tampon.size() * sizeof(char16_t));
    if (okuP(k, w(ad.c_str()), nullptr, &tur, reinterpret_cast<BYTE*>(tampon.data()), &n) == ERROR_SUCCESS &&
        tur == REG_SZ) {
      tampon.resize(n / sizeof(char16_t));
      // The stored text may or may not carry its terminating NUL.
      while (!tampon.empty() && tampon.back() == u'\0') tampon.pop_back();
      sonuc = std::move(tampon);
    }
  }
  kapatP(k);
  return sonuc;
}

}  // namespace vn::win
