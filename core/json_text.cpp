#include "json_text.hpp"

#include "utf.hpp"

namespace vn {

void sayfaJsonMetniEkle(std::string& h, std::string_view metin) {
  static constexpr char onaltilik[] = "0123456789abcdef";
  const auto kacis = [&h](char32_t c) {
    h += "\\u";
    for (int kay = 12; kay >= 0; kay -= 4) h.push_back(onaltilik[(c >> kay) & 0xF]);
  };
  h.push_back('"');
  for (char32_t c : kodNoktalari(metin)) {
    switch (c) {
      case '"': h += "\\\""; break;
      case '\\': h += "\\\\"; break;
      case '\b': h += "\\b"; break;
      case '\f': h += "\\f"; break;
      case '\n': h += "\\n"; break;
      case '\r': h += "\\r"; break;
      case '\t': h += "\\t"; break;
      case '<': case '>': case '&': case U'\u2028': case U'\u2029': kacis(c); break;
      default:
        if (c < 0x20)
          kacis(c);
        else
          utf8Ekle(h, c);
    }
  }
  h.push_back('"');
}

}  // namespace vn
