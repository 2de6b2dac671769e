#pragma once
// A conditional write of a long list that sends only what changed: the page sends the
// changed records in pieces and a plan that names the rest as runs of elements of the
// text it was last given or wrote (the known text), which the host copies byte for byte.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "local/array_scan.hpp"
#include "local/store.hpp"
#include "local/store_versions.hpp"

namespace vn {

enum class PlanDurumu {
  tamam,
  tabansiz,  // the plan cannot be built on what the host knows: the page sends the whole text
  cokBuyuk,  // the text would pass the document limit
};

struct PlanliMetin {
  PlanDurumu durum = PlanDurumu::tabansiz;
  std::string metin;  // with tamam
};

// The text a plan makes. `plan` is a JSON array of items: a number k is piece k of
// `parcalar` (whole elements joined by commas, no brackets, maybe empty); [a, b] is
// elements a..b-1 of `bilinen`, whose elements are `ogeler`. The text is "[" + the
// items joined by "," + "]", an empty item adding nothing; a run's elements are copied
// as they are, joined by single commas. tabansiz for a plan of another shape, a piece
// that is not there or a run outside the elements (a > b, b past the last);
// cokBuyuk when the text would be longer than `sinir`.
PlanliMetin planliMetin(std::string_view bilinen, std::span<const OgeAraligi> ogeler,
                        std::span<const std::string> parcalar, std::string_view plan,
                        std::size_t sinir = belgeSiniri);

struct PlanliYazim {
  bool tabansiz = false;  // refused before writing: nothing to build on
  KosulluYazim yazim;     // otherwise, the conditional write's outcome
};

// The planned write of `ad` at `surum`: builds the text on the known text at exactly
// that version and writes it as depoYazKosulluTaban does. tabansiz when the pieces did
// not all come (nothing), no known text is at `surum` or the plan does not fit it; a text
// over the document limit fails as the store's write does (cokBuyukNedeni).
PlanliYazim depoYazPlanli(const std::string& veriKlasoru, std::string_view ad,
                          std::optional<std::vector<std::string>> parcalar, std::string_view plan,
                          std::string_view surum);
PlanliYazim veriYazPlanli(std::string_view ad, std::optional<std::vector<std::string>> parcalar,
                          std::string_view plan, std::string_view surum);

}  // namespace vn
