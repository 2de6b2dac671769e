/*
 * Collects long texts piece by piece under a caller's key until they are taken whole. The map
 * holds the pieces and the deque holds the keys by age, and one mutex guards both. A key stands in
 * both or in neither, so every removal has to touch the two together.
 */
#include "local/write_pieces.hpp"

#include <deque>
#include <map>
#include <mutex>

#include "local/store.hpp"

namespace vn {
namespace {

struct Metin {
  std::vector<std::string> parcalar;
  std::size_t boyut = 0;  // of all pieces together
};

constexpr std::size_t enCokMetin = 4;
constexpr std::size_t enUzunAnahtar = 64;

std::mutex kilit;
std::map<std::string, Metin, std::less<>> metinler;
std::deque<std::string> sira;  // names, oldest first

// Call with `kilit` held; the mutex is not recursive, so locking here would deadlock. An unknown
// key changes nothing.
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
    // Age counts from a key's first piece: with A, B, C and D kept, E drops A even if A got a
    // piece a moment ago.
    while (sira.size() >= enCokMetin) {
      metinler.erase(sira.front());
      sira.pop_front();
    }
    sira.push_back(anahtar);
    it = metinler.emplace(anahtar, Metin{}).first;
  }
  if (it->second.boyut + parca.size() > belgeSiniri) {
    birak(anahtar);
    return false;
  }
  it->second.parcalar.emplace_back(parca);
  it->second.boyut += parca.size();
  return true;
}

std::optional<std::vector<std::string>> parcalariAyriAl(const std::string& anahtar, std::size_t adet) {
  std::lock_guard<std::mutex> g(kilit);
  auto it = metinler.find(anahtar);
  if (it == metinler.end()) return std::nullopt;
  std::optional<std::vector<std::string>> sonuc;
  // The pieces are moved out before `birak` destroys their entry. With 3 pieces kept and `adet` 4,
  // the result stays empty and the text is gone.
  if (it->second.parcalar.size() == adet) sonuc = std::move(it->second.parcalar);
  birak(anahtar);
  return sonuc;
}

std::optional<std::string> parcalariAl(const std::string& anahtar, std::size_t adet) {
  // The lock is already released when this returns, so joining a long text does not hold up other
  // callers.
  std::optional<std::vector<std::string>> parcalar = parcalariAyriAl(anahtar, adet);
  if (!parcalar) return std::nullopt;
  std::size_t boyut = 0;
  for (const std::string& p : *parcalar) boyut += p.size();
  std::string metin;
  metin.reserve(boyut);
  for (std::string& p : *parcalar) {
    metin += p;
    std::string().swap(p);  // a 45 MB list is held once, not twice
  }
  return metin;
}

}  // namespace vn
