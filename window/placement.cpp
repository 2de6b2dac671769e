#include "window/placement.hpp"

#include <optional>

#include "core/folders.hpp"
#include "window/fullscreen.hpp"
#include "window/placement_file.hpp"

namespace vn {
namespace {

// A valid file is a few dozen bytes; anything far larger is not ours to parse.
constexpr std::uint64_t enBuyukDosya = 64 * 1024;

std::optional<std::string> dosyaOku(const std::string& ad) {
  std::uint64_t boyut = 0;
  if (!win::dosyaBoyutu(ad, boyut).empty() || boyut > enBuyukDosya) return std::nullopt;
  std::string icerik;
  if (!win::dosyaOkuTamami(ad, icerik).empty()) return std::nullopt;
  return icerik;
}

void dosyaYaz(const std::string& ad, const std::string& metin) {
  win::klasorOlustur(ustKlasor(ad, ortamOku().windows));
  win::dosyaYazKalici(ad, metin);
}

}  // namespace

bool yerlesimYukle(std::string_view anahtar, win::Hwnd hwnd) {
  const auto metin = dosyaOku(yerlesimDosyasi(anahtar));
  if (!metin) return false;
  const auto kayit = yerlesimMetniCoz(*metin);
  if (!kayit) return false;
  const win::Rect r{kayit->L, kayit->T, kayit->R, kayit->B};
  if (win::MonitorFromRect(&r, win::monitorflag::DefaultToNull) == nullptr) return false;
  win::yerlesim y;
  y.ShowCmd = kayit->Durum == 3 ? 3 : 1;
  y.L = kayit->L;
  y.T = kayit->T;
  y.R = kayit->R;
  y.B = kayit->B;
  return win::SetWindowPlacement(hwnd, &y);
}

bool yerlesimTiki(std::string_view anahtar, win::Hwnd hwnd, std::string& sonYazilan) {
  if (!win::IsWindow(hwnd) || tamEkranda) return false;
  win::yerlesim y;
  if (!win::GetWindowPlacement(hwnd, &y) || y.ShowCmd == 2) return false;
  const std::string metin = yerlesimMetni({y.ShowCmd == 3 ? 3 : 1, y.L, y.T, y.R, y.B});
  if (metin == sonYazilan) return false;
  dosyaYaz(yerlesimDosyasi(anahtar), metin);
  sonYazilan = metin;  // even after a failed write: it is tried again only on a change
  return true;
}

void yerlesimIzle(std::string anahtar, win::Hwnd hwnd, DurdurmaSinyali& dur,
                  std::chrono::milliseconds aralik) {
  std::string sonYazilan;
  auto sonraki = std::chrono::steady_clock::now() + aralik;
  while (!dur.bekle(sonraki)) {
    // Counted from now, so a machine waking from sleep does not fire a burst of ticks.
    sonraki = std::chrono::steady_clock::now() + aralik;
    yerlesimTiki(anahtar, hwnd, sonYazilan);
  }
}

}  // namespace vn
