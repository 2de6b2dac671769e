/*
 * Writes a JSON value by walking it recursively and appending to one shared string. Texts and keys
 * are checked as UTF-8, then copied in runs between the bytes that need escaping. Ill-formed text
 * falls back to the library's dump, whose handler throws or replaces; numbers, booleans and null
 * go to dump as well.
 */
#include "webhost/json_write.hpp"

#include <algorithm>
#include <array>

#include "core/utf.hpp"

namespace vn {
namespace {

// Bytes that cannot stand as they are inside a JSON string.
constexpr std::array<bool, 256> kacisli = [] {
  // Bytes from 0x80 up stay false, which keeps multi-byte UTF-8 sequences inside the bulk copies.
  std::array<bool, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[c] = true;
  t['"'] = true;
  t['\\'] = true;
  return t;
}();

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
      // A refusal has appended nothing, so the dump below can write the whole literal itself.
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
        // An ill-formed key is wrapped as a JSON string so that it takes the string case above,
        // with the same handler choice.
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
  if (!utf8Gecerli(text)) return false;
  // Room for a long text and a few escapes, growing geometrically so that many short
  // texts in a row still cost linear time.
  const std::size_t gerek = out.size() + text.size() + text.size() / 8 + 2;
  // With a capacity of 1000 and 1010 needed, this reserves 2000 rather than 1010.
  if (gerek > out.capacity()) out.reserve(std::max(gerek, 2 * out.capacity()));
  out += '"';
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t bas = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!kacisli[p[i]]) continue;
    // Copies the run before the escaped byte. For a"b the quote at index 1 flushes a, the escape
    // follows, and bas becomes 2, leaving b for the append after the loop.
    out.append(text.data() + bas, i - bas);
    kacir(out, p[i]);
    bas = i + 1;
  }
  out.append(text.data() + bas, text.size() - bas);
  out += '"';
  return true;
}

void jsonMetniYaz(std::string& out, std::string_view text) {
  if (!jsonMetniEkle(out, text)) {
    out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

// When the strict handler throws, the partly written text is dropped with the local string.
std::string jsonYaz(const nlohmann::json& j, bool degistir) {
  std::string out;
  yaz(out, j, degistir);
  return out;
}

}  // namespace vn
