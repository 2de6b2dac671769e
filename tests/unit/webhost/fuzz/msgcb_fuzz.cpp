// libFuzzer target for the bridge's page-message handling: whatever a page posts must
// end in a log line or a reply script, never a crash, a hang or a stack overflow.
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "webhost/bind.hpp"
#include "webhost/bridge.hpp"

namespace {

vn::BindingTable& table() {
  static vn::BindingTable* t = [] {
    auto* t = new vn::BindingTable;
    auto add = [&](const char* name, auto f) { (*t)[name] = vn::makeBound(std::move(f)).first; };
    add("text", [](std::string s) { return s; });
    add("flag", [](bool b) { return !b; });
    add("int8", [](std::int8_t v) { return static_cast<int>(v); });
    add("u64", [](std::uint64_t v) { return v; });
    add("real", [](float v) { return v; });
    add("list", [](std::vector<std::string> v) { return v; });
    add("object", [](std::map<std::string, std::string> m) { return m; });
    add("any", [](nlohmann::json j) { return j; });
    add("rest", [](std::string a, vn::Variadic<int> more) { return a + std::to_string(more.size()); });
    add("fails", [] { return vn::hata("no"); });
    add("pair", [](std::string s) { return std::pair<std::string, vn::Hata>{s, vn::Hata{}}; });
    return t;
  }();
  return *t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::mutex lock;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vn::MesajSonucu r = vn::mesajIsle(lock, table(), text);
  // Exactly one outcome per message.
  if (r.logSatiri.has_value() == r.betik.has_value()) __builtin_trap();
  // Where the engine posts messages, a long answer may be one instead of a script.
  r = vn::mesajIsle(lock, table(), text, nullptr, true);
  if (int(r.logSatiri.has_value()) + int(r.betik.has_value()) + int(r.ileti.has_value()) != 1) __builtin_trap();
  return 0;
}
