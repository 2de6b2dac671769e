// Registry texts of the in-memory Windows: what a test has put there (sim.hpp).
#include <map>
#include <mutex>
#include <tuple>

#include "core/win/sim/sim.hpp"

namespace vn::win {
namespace {

using Yer = std::tuple<KayitKoku, std::u16string, std::u16string>;

// Keeps registry texts in one map keyed by root, key path and value name: kayitMetniYaz adds,
// replaces or erases an entry and kayitMetni returns a copy, both under this mutex. The
// function-local statics are built on first use, so calls made during another file's static
// initialisation work too.
std::mutex& kilit() {
  static std::mutex m;
  return m;
}
std::map<Yer, std::u16string>& degerler() {
  static std::map<Yer, std::u16string> d;
  return d;
}

}  // namespace

std::optional<std::u16string> kayitMetni(KayitKoku kok, const std::u16string& anahtar, const std::u16string& ad) {
  std::lock_guard g(kilit());
  auto it = degerler().find(Yer{kok, anahtar, ad});
  if (it == degerler().end()) return std::nullopt;
  return it->second;
}

namespace sim {
void kayitMetniYaz(KayitKoku kok, const std::u16string& anahtar, const std::u16string& ad,
                   std::optional<std::u16string> deger) {
  std::lock_guard g(kilit());
  if (deger) {
    degerler()[Yer{kok, anahtar, ad}] = *deger;
  } else {
    // Erasing an entry that is not there does nothing, so a value can be removed twice.
    degerler().erase(Yer{kok, anahtar, ad});
  }
}
}  // namespace sim

}  // namespace vn::win
