/*
 * Copies the running executable to an install path, with small file helpers that turn the win
 * layer's empty-text success into an empty optional or a bool.
 */
#include "install/exe_copy.hpp"

#include "core/casemap.hpp"
#include "core/win/winapi.hpp"

namespace vn {

bool ayniYol(std::string_view a, std::string_view b) { return harfsizEsit(a, b); }

std::optional<std::string> klasorOlustur(const std::string& yol) {
  std::string hata = win::klasorOlustur(yol);
  if (!hata.empty()) return hata;
  if (win::yolTuru(yol) != win::YolTuru::klasor) return "klasör oluşturulamadı: " + yol;
  return std::nullopt;
}

bool dosyaBirak(const std::string& yol, std::string_view icerik) {
  return win::dosyaYazKalici(yol, icerik).empty();
}

std::optional<std::string> exeKopyala(const std::string& hedef, const std::optional<std::string>& calisanExe) {
  // When the program already runs from hedef there is nothing to copy, and going on would try to
  // delete its own file.
  if (calisanExe && ayniYol(*calisanExe, hedef)) return std::nullopt;
  if (!calisanExe) return std::string("çalışan programın yolu okunamadı");
  std::string bayt;
  std::string hata = win::dosyaOkuTamami(*calisanExe, bayt);
  if (!hata.empty()) return hata;
  // The bytes go to a neighbouring file first (app.exe gives app.exe.yeni), so a failed write
  // leaves an existing hedef untouched.
  const std::string yeni = hedef + ".yeni";
  hata = win::dosyaYazKalici(yeni, bayt, true);
  if (!hata.empty()) return hata;
  win::yolSil(hedef);
  hata = win::dosyaYerineKoy(yeni, hedef);
  if (!hata.empty()) return hata;
  return std::nullopt;
}

}  // namespace vn
