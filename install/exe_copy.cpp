#include "install/exe_copy.hpp"

#include <system_error>

#include "core/casemap.hpp"
#include "core/win/winapi.hpp"
#include "local/fs_path.hpp"

namespace vn {

bool ayniYol(std::string_view a, std::string_view b) { return harfsizEsit(a, b); }

std::optional<std::string> klasorOlustur(const std::string& yol) {
  auto p = dosyaYolu(yol);
  if (!p) return "geçersiz yol: " + yol;
  std::error_code ec;
  std::filesystem::create_directories(*p, ec);
  if (ec) return ec.message();
  if (!std::filesystem::is_directory(*p, ec)) return "klasör oluşturulamadı: " + yol;
  return std::nullopt;
}

bool dosyaBirak(const std::string& yol, std::string_view icerik) {
  auto p = dosyaYolu(yol);
  return p && win::dosyaYazKalici(*p, icerik).empty();
}

std::optional<std::string> exeKopyala(const std::string& hedef, const std::optional<std::string>& calisanExe) {
  if (calisanExe && ayniYol(*calisanExe, hedef)) return std::nullopt;
  if (!calisanExe) return std::string("çalışan programın yolu okunamadı");
  auto kaynak = dosyaYolu(*calisanExe);
  auto hedefYolu = dosyaYolu(hedef);
  if (!kaynak || !hedefYolu) return std::string("geçersiz yol");
  std::string bayt;
  std::string hata = win::dosyaOkuTamami(*kaynak, bayt);
  if (!hata.empty()) return hata;
  std::filesystem::path yeni = *hedefYolu;
  yeni += ".yeni";
  hata = win::dosyaYazKalici(yeni, bayt, true);
  if (!hata.empty()) return hata;
  std::error_code ec;
  std::filesystem::remove(*hedefYolu, ec);
  hata = win::dosyaYerineKoy(yeni, *hedefYolu);
  if (!hata.empty()) return hata;
  return std::nullopt;
}

}  // namespace vn
