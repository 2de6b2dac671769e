#include "local/known_text.hpp"

#include <map>
#include <mutex>

namespace vn {
namespace {

struct Kayit {
  std::string surum;
  std::shared_ptr<const std::string> metin;
  std::mutex taramaKilidi;  // one scan, however many writes ask at once
  bool tarandi = false;
  std::shared_ptr<const std::vector<OgeAraligi>> ogeler;  // null: not one array
};

std::mutex kilit;
std::map<std::string, std::shared_ptr<Kayit>, std::less<>> kayitlar;

}  // namespace

void bilinenMetinKoy(std::string_view ad, std::string_view surum, std::shared_ptr<const std::string> metin) {
  std::shared_ptr<Kayit> eski;  // a 45 MB text is let go outside the lock
  std::lock_guard<std::mutex> g(kilit);
  auto it = kayitlar.find(ad);
  if (!metin) {
    if (it != kayitlar.end()) {
      eski = std::move(it->second);
      kayitlar.erase(it);
    }
    return;
  }
  auto k = std::make_shared<Kayit>();
  k->surum = std::string(surum);
  k->metin = std::move(metin);
  if (it == kayitlar.end()) {
    kayitlar.emplace(std::string(ad), std::move(k));
  } else {
    eski = std::move(it->second);
    it->second = std::move(k);
  }
}

std::optional<BilinenMetin> bilinenMetin(std::string_view ad, std::string_view surum) {
  std::shared_ptr<Kayit> k;
  {
    std::lock_guard<std::mutex> g(kilit);
    auto it = kayitlar.find(ad);
    if (it == kayitlar.end() || it->second->surum != surum) return std::nullopt;
    k = it->second;
  }
  // Scanned outside the store-wide lock: a kept text of another name stays reachable.
  std::lock_guard<std::mutex> g(k->taramaKilidi);
  if (!k->tarandi) {
    k->tarandi = true;
    if (auto o = diziOgeleri(*k->metin)) k->ogeler = std::make_shared<const std::vector<OgeAraligi>>(std::move(*o));
  }
  if (!k->ogeler) return std::nullopt;
  return BilinenMetin{k->metin, k->ogeler};
}

}  // namespace vn
