#include "local/write_pieces.hpp"

#include <deque>
#include <map>
#include <mutex>

#include "local/store.hpp"

namespace vn {
namespace {

struct Metin {
  std::string metin;
  std::size_t adet = 0;
};

constexpr std::size_t enCokMetin = 4;
constexpr std::size_t enUzunAnahtar = 64;

std::mutex kilit;
std::map<std::string, Metin, std::less<>> metinler;
std::deque<std::string> sira;  // names, oldest first

void birak(const std::string& anahtar) {
  metinler.erase(anahtar);
  for (auto it = sira.begin(); it != sira.end(); ++it) {
    if (*it == anahtar) {
      sira.erase(it);
      break;
    }
  }
}

}  // namespace

bool parcaEkle(const std::string& anahtar, std::string_view parca) {
  if (anahtar.empty() || anahtar.size() > enUzunAnahtar) return false;
  std::lock_guard<std::mutex> g(kilit);
  auto it = metinler.find(anahtar);
  if (it == metinler.end()) {
    while (sira.size() >= enCokMetin) {
      metinler.erase(sira.front());
      sira.pop_front();
    }
    sira.push_back(anahtar);
    it = metinler.emplace(anahtar, Metin{}).first;
  }
  if (it->second.metin.size() + parca.size() > belgeSiniri) {
    birak(anahtar);
    return false;
  }
  it->second.metin.append(parca);
  ++it->second.adet;
  return true;
}

std::optional<std::string> parcalariAl(const std::string& anahtar, std::size_t adet) {
  std::lock_guard<std::mutex> g(kilit);
  auto it = metinler.find(anahtar);
  if (it == metinler.end()) return std::nullopt;
  std::optional<std::string> sonuc;
  if (it->second.adet == adet) sonuc = std::move(it->second.metin);
  birak(anahtar);
  return sonuc;
}

}  // namespace vn
