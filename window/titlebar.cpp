/*
 * Gives a window its dark title bar and its icons. Both are best effort: an attribute or icon that
 * is not available is skipped and the window still opens.
 */
#include "window/titlebar.hpp"

#include <cstdint>
#include <string>

#include "assets/embedded.hpp"
#include "core/folders.hpp"
#include "core/utf.hpp"

namespace vn {

void koyuBaslik(win::Hwnd hwnd) {
  if (!win::DwmSetWindowAttributeAvailable()) return;
  // Colours are stored as 0x00BBGGRR, blue first, so 0x0020110B is #0B1120.
  struct {
    std::uint32_t ozellik, deger;
  } const ayarlar[] = {
      {win::dwma::UseImmersiveDarkMode, 1},
      {win::dwma::UseImmersiveDarkModeOld, 1},  // Windows 10 before 20H1
      {win::dwma::CaptionColor, 0x0020110B},
      {win::dwma::TextColor, 0x00F5EBE6},
  };
  // Results are ignored, so an attribute this Windows does not know does not stop the rest.
  for (const auto& a : ayarlar) win::DwmSetWindowAttribute(hwnd, a.ozellik, &a.deger, 4);
}

void simgeAta(win::Hwnd hwnd, std::string_view anahtar) {
  std::string dosya = kurulumSimgesi(ortamOku(), anahtar);
  if (win::yolTuru(dosya) != win::YolTuru::dosya) {
    const std::string_view gomuluSimge = gomulu("simge/" + std::string(anahtar) + ".ico");
    if (gomuluSimge.empty()) return;
    // The icon is loaded from a path below, so the embedded bytes must first become a file.
    dosya = geciciSimgeDosyasi(ortamOku(), anahtar);
    win::dosyaYazKalici(dosya, gomuluSimge);
  }
  const struct {
    win::Wparam yuva;
    int boyut;
  } ciftler[] = {{win::icon::Big, 256}, {win::icon::Small, 32}};
  // Each size is loaded on its own; if one fails, the other slot can still be set.
  for (const auto& c : ciftler) {
    const win::Hicon simge = win::LoadImageW(nullptr, u16(dosya), win::image::Icon, c.boyut,
                                             c.boyut, win::lr::LoadFromFile);
    if (simge != nullptr)
      win::SendMessageW(hwnd, win::wm::SetIcon, c.yuva, reinterpret_cast<win::Lparam>(simge));
  }
}

}  // namespace vn
