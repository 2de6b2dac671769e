/*
 * Answers the page's two printing calls: one lists the printers, the other checks the paper and
 * printer settings and hands a finished request to the window's engine. A refusal and a print's
 * outcome go back the same way, as a text answer, so the page tells them apart by the "hata: "
 * prefix that refusals carry. Checking comes first and the busy flag second, so a bad request
 * neither reaches the engine nor blocks the next one.
 */
#include "local/print_bindings.hpp"

#include <cmath>
#include <memory>

#include "core/utf.hpp"
#include "webhost/webview.hpp"

namespace vn {

using json = nlohmann::json;

json yazicilarJson(const std::vector<win::Yazici>& yazicilar) {
  json out = json::array();
  for (const win::Yazici& y : yazicilar) {
    // A dpi of zero or below goes out as 0, so the page has one value to test for an unusable
    // resolution.
    out.push_back({{"ad", utf8Metin(y.ad)}, {"varsayilan", y.varsayilan}, {"dpi", y.dpi > 0 ? y.dpi : 0}});
  }
  return out;
}

namespace {

// A paper side in millimetres, or the reason it is refused.
std::variant<double, std::string> kenar(const json& ayar, const char* ad, const char* turkce) {
  auto it = ayar.find(ad);
  if (it == ayar.end() || it->is_null()) return std::string("hata: ") + turkce + " verilmedi";
  if (!it->is_number()) return std::string("hata: ") + turkce + " bir sayı değil";
  const double mm = it->get<double>();
  // NaN is false in both comparisons and would pass the range alone, hence isfinite. Both ends are
  // allowed: 5 and 2000 pass, 4.9 does not.
  if (!std::isfinite(mm) || mm < enKucukKagitMm || mm > enBuyukKagitMm) {
    return std::string("hata: ") + turkce + " " + std::to_string(static_cast<long long>(enKucukKagitMm)) + " ile " +
           std::to_string(static_cast<long long>(enBuyukKagitMm)) + " mm arasında olmalı";
  }
  return mm;
}

}  // namespace

std::variant<YazdirmaIstegi, std::string> yazdirmaIstegi(std::span<const json> argumanlar) {
  if (argumanlar.size() != 1 || !argumanlar[0].is_object()) {
    return std::string("hata: yazdırma ayarı {yazici, genislikMm, yukseklikMm} olmalı");
  }
  const json& ayar = argumanlar[0];
  YazdirmaIstegi istek;
  if (auto it = ayar.find("yazici"); it != ayar.end() && !it->is_null()) {
    if (!it->is_string()) return std::string("hata: yazıcı adı bir metin değil");
    istek.yazici = it->get<std::string>();
    if (istek.yazici.find('\0') != std::string::npos) return std::string("hata: yazıcı adı geçersiz");
  }
  auto g = kenar(ayar, "genislikMm", "sayfa genişliği");
  if (auto* e = std::get_if<std::string>(&g)) return *e;
  auto y = kenar(ayar, "yukseklikMm", "sayfa yüksekliği");
  if (auto* e = std::get_if<std::string>(&y)) return *e;
  istek.genislikMm = std::get<double>(g);
  istek.yukseklikMm = std::get<double>(y);
  return istek;
}

void yazdirmaBagla(WebView& w) {
  WebView* web = &w;
  w.Bind("vnYazicilar", [] { return yazicilarJson(win::yazicilar()); });
  // One print at a time: a second press while the first is with the printer would print
  // the sheet twice. Both the call and the answer run on the window's thread.
  auto suruyor = std::make_shared<bool>(false);
  w.BindLater("vnYazdir", [web, suruyor](std::span<const json> argumanlar, Yanitla yanitla) {
    auto metin = [](std::string s) { return Yanit{true, jsString(s)}; };
    auto istek = yazdirmaIstegi(argumanlar);
    if (auto* e = std::get_if<std::string>(&istek)) return yanitla(metin(*e));
    if (*suruyor) return yanitla(metin("hata: önceki yazdırma henüz bitmedi"));
    *suruyor = true;
    // The flag drops before the answer goes out, so a page that prints again on hearing it is not
    // refused.
    web->Yazdir(std::get<YazdirmaIstegi>(istek), [suruyor, yanitla, metin](std::string sonuc) {
      *suruyor = false;
      yanitla(metin(std::move(sonuc)));
    });
  });
}

}  // namespace vn
