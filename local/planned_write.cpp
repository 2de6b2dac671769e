/*
 * Builds a new array text from elements of a known one and from new pieces, as a JSON plan
 * directs, and writes it under a version condition. depoYazPlanli looks up the known text at
 * surum, adimlar checks the whole plan against the counts before any text is built, planliMetin
 * joins the parts within the limit, and depoYazKosulluTaban writes the result and makes it the new
 * known text. An answer with tabansiz set means nothing was written, for want of pieces, a known
 * text or a usable plan.
 */
#include "local/planned_write.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/folders.hpp"
#include "local/known_store.hpp"
#include "local/known_text.hpp"

namespace vn {
namespace {

// A plan item: piece `a`, or the run of elements [a, b).
struct Adim {
  bool aralik = false;
  std::size_t a = 0, b = 0;
};

bool sayi(const nlohmann::json& j, std::size_t& out) {
  if (!j.is_number_unsigned()) return false;  // negatives and fractions are not indexes
  const std::uint64_t v = j.get<std::uint64_t>();
  if (v > SIZE_MAX) return false;
  out = static_cast<std::size_t>(v);
  return true;
}

std::optional<std::vector<Adim>> adimlar(std::string_view plan, std::size_t ogeSayisi, std::size_t parcaSayisi) {
  // With exceptions off, unreadable text gives a discarded value, which is not an array and so
  // fails the next test.
  const nlohmann::json j = nlohmann::json::parse(plan, nullptr, false);
  if (!j.is_array()) return std::nullopt;
  std::vector<Adim> out;
  out.reserve(j.size());
  for (const nlohmann::json& o : j) {
    Adim a;
    if (o.is_array()) {
      if (o.size() != 2 || !sayi(o[0], a.a) || !sayi(o[1], a.b)) return std::nullopt;
      // The end is exclusive, so it may equal the number of elements; equal ends make an empty
      // run, which is allowed.
      if (a.a > a.b || a.b > ogeSayisi) return std::nullopt;
      a.aralik = true;
    } else if (!sayi(o, a.a) || a.a >= parcaSayisi) {
      return std::nullopt;
    }
    out.push_back(a);
  }
  return out;
}

}  // namespace

PlanliMetin planliMetin(std::string_view bilinen, std::span<const OgeAraligi> ogeler,
                        std::span<const std::string> parcalar, std::string_view plan, std::size_t sinir) {
  PlanliMetin r;
  const std::optional<std::vector<Adim>> plani = adimlar(plan, ogeler.size(), parcalar.size());
  if (!plani) return r;
  // Room for the text, never more than the limit: a plan may name one run many times.
  std::uint64_t enFazla = 2;
  for (const Adim& a : *plani) {
    if (!a.aralik) enFazla += parcalar[a.a].size() + 1;
    else if (a.b > a.a) enFazla += ogeler[a.b - 1].son - ogeler[a.a].bas + 1;
  }
  std::string m;
  m.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(enFazla, sinir)));
  bool tasti = false;
  auto ekle = [&](std::string_view s) {
    if (tasti || m.size() + s.size() > sinir) {
      // Once set this stays set, so a shorter part cannot slip in after one that was left out.
      tasti = true;
      return;
    }
    m.append(s);
  };
  m += '[';
  bool ilk = true;  // no item written yet: an empty item adds no comma
  for (const Adim& a : *plani) {
    if (tasti) break;
    if (!a.aralik) {
      const std::string& p = parcalar[a.a];
      if (p.empty()) continue;
      if (!ilk) ekle(",");
      ekle(p);
      ilk = false;
      continue;
    }
    if (a.a == a.b) continue;
    if (!ilk) ekle(",");
    ilk = false;
    // Elements one comma apart in the known text go as one copy.
    for (std::size_t i = a.a; i < a.b && !tasti;) {
      // Take "[1,2, 3]" and the run [0, 3): elements 0 and 1 go as "1,2", but the third starts two
      // bytes after the second ends, so a comma is added and it is copied by itself, giving
      // "1,2,3".
      std::size_t k = i;
      while (k + 1 < a.b && ogeler[k + 1].bas == ogeler[k].son + 1) ++k;
      ekle(bilinen.substr(ogeler[i].bas, ogeler[k].son - ogeler[i].bas));
      if (k + 1 < a.b) ekle(",");
      i = k + 1;
    }
  }
  ekle("]");
  if (tasti) {
    r.durum = PlanDurumu::cokBuyuk;
    return r;
  }
  r.durum = PlanDurumu::tamam;
  r.metin = std::move(m);
  return r;
}

PlanliYazim depoYazPlanli(const std::string& veri, std::string_view ad,
                          std::optional<std::vector<std::string>> parcalar, std::string_view plan,
                          std::string_view surum) {
  PlanliYazim r;
  r.tabansiz = true;
  if (!parcalar) return r;
  // The answer shares ownership of the text and its ranges, so both stay valid here if another
  // thread replaces the known text meanwhile.
  const std::optional<BilinenMetin> taban = bilinenMetin(ad, surum);
  if (!taban) return r;
  PlanliMetin p = planliMetin(*taban->metin, *taban->ogeler, *parcalar, plan);
  if (p.durum == PlanDurumu::tabansiz) return r;
  r.tabansiz = false;
  if (p.durum == PlanDurumu::cokBuyuk) {
    r.yazim.neden = std::string(cokBuyukNedeni);
    return r;
  }
  parcalar.reset();  // the pieces are in the text now
  // The version whose elements the plan counted is also the condition of the write.
  r.yazim = depoYazKosulluTaban(veri, ad, std::make_shared<const std::string>(std::move(p.metin)), surum);
  return r;
}

PlanliYazim veriYazPlanli(std::string_view ad, std::optional<std::vector<std::string>> parcalar,
                          std::string_view plan, std::string_view surum) {
  return depoYazPlanli(veriKlasoru(), ad, std::move(parcalar), plan, surum);
}

}  // namespace vn
