#pragma once
// The label program's printing functions: the installed printers and a print without the
// dialog that answers once the printer has the job.
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/win/winapi.hpp"
#include "webhost/browser.hpp"

namespace vn {

class WebView;

// The printers as the page reads them: [{"ad": name, "varsayilan": bool, "dpi": number}].
nlohmann::json yazicilarJson(const std::vector<win::Yazici>& yazicilar);

// Paper the host accepts, in millimetres (a label roll, an A4 sheet, a long banner).
inline constexpr double enKucukKagitMm = 5, enBuyukKagitMm = 2000;

// vnYazdir's arguments, {yazici, genislikMm, yukseklikMm}: the request, or the page's
// answer text ("hata: ...") when they are not usable.
std::variant<YazdirmaIstegi, std::string> yazdirmaIstegi(std::span<const nlohmann::json> argumanlar);

// Binds vnYazicilar and vnYazdir, in that order.
void yazdirmaBagla(WebView& w);

}  // namespace vn
