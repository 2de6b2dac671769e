#include "webhost/json_write.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vn {
namespace {

// Bytes that cannot stand as they are inside a JSON string.
constexpr std::array<bool, 256> kacisli = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[c] = true;
  t['"'] = true;
  t['\\'] = true;
  return t;
}();

}  // namespace

bool gecerliUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* son = p + s.size();
  while (p < son) {
    // ASCII eight bytes at a time
    while (son - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      if (w & 0x8080808080808080ull) break;
      p += 8;
    }
    if (p >= son) break;
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int n;
    unsigned char alt = 0x80, ust = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      if (c == 0xE0) alt = 0xA0;
      if (c == 0xED) ust = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      if (c == 0xF0) alt = 0x90;
      if (c == 0xF4) ust = 0x8F;
    } else {
      return false;
    }
    if (son - p <= n) return false;
    if (p[1] < alt || p[1] > ust) return false;
    for (int i = 2; i <= n; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
    }
    p += n + 1;
  }
  return true;
}

namespace {

void kacir(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\f': out += "\\f"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: {
      static constexpr char hex[] = "0123456789abcdef";
      const char u[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
      out.append(u, sizeof u);
    }
  }
}

void yaz(std::string& out, const nlohmann::json& j, bool degistir) {
  switch (j.type()) {
    case nlohmann::json::value_t::string: {
      const auto& s = j.get_ref<const std::string&>();
      if (!jsonMetniEkle(out, s)) {
        out += j.dump(-1, ' ', false,
                      degistir ? nlohmann::json::error_handler_t::replace : nlohmann::json::error_handler_t::strict);
      }
      return;
    }
    case nlohmann::json::value_t::object: {
      out += '{';
      bool ilk = true;
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!ilk) out += ',';
        ilk = false;
        if (!jsonMetniEkle(out, it.key())) yaz(out, nlohmann::json(it.key()), degistir);
        out += ':';
        yaz(out, it.value(), degistir);
      }
      out += '}';
      return;
    }
    case nlohmann::json::value_t::array: {
      out += '[';
      bool ilk = true;
      for (const auto& e : j) {
        if (!ilk) out += ',';
        ilk = false;
        yaz(out, e, degistir);
      }
      out += ']';
      return;
    }
    default:
      out += j.dump();
  }
}

}  // namespace

bool jsonMetniEkle(std::string& out, std::string_view text) {
  if (!gecerliUtf8(text)) return false;
  // Room for a long text and a few escapes, growing geometrically so that many short
  // texts in a row still cost linear time.
  const std::size_t gerek = out.size() + text.size() + text.size() / 8 + 2;
  if (gerek > out.capacity()) out.reserve(std::max(gerek, 2 * out.capacity()));
  out += '"';
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t bas = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!kacisli[p[i]]) continue;
    out.append(text.data() + bas, i - bas);
    kacir(out, p[i]);
    bas = i + 1;
  }
  out.append(text.data() + bas, text.size() - bas);
  out += '"';
  return true;
}

std::string jsonYaz(const nlohmann::json& j, bool degistir) {
  std::string out;
  yaz(out, j, degistir);
  return out;
}

}  // namespace vn
