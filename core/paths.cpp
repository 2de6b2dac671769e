/*
 * Cleans, joins and splits paths purely as text, without asking the disk. A path is cut into a
 * volume prefix, an optional root separator and its elements; the prefix is set aside first so
 * that ".." can never remove it. Joining and taking the parent folder both end in the same
 * cleaning.
 */
#include <string>
#include <vector>

#include "folders.hpp"

namespace vn {
namespace {

bool ayiriciMi(char c, bool windows) { return c == '/' || (windows && c == '\\'); }

bool harfMi(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Length of the volume prefix: "C:" or "\\host\share".
std::size_t birimUzunlugu(std::string_view y, bool windows) {
  if (!windows) return 0;
  if (y.size() >= 2 && harfMi(y[0]) && y[1] == ':') return 2;
  // A third separator in a row rules out a host name, so such a path is treated as an ordinary
  // rooted one.
  if (y.size() >= 3 && ayiriciMi(y[0], true) && ayiriciMi(y[1], true) && !ayiriciMi(y[2], true)) {
    std::size_t i = 2;
    while (i < y.size() && !ayiriciMi(y[i], true)) ++i;  // host
    if (i == y.size()) return i;
    ++i;
    // For "\\host\" the prefix is "\\host", length 6, and the last separator is left to the rest
    // of the path as its root.
    if (i == y.size() || ayiriciMi(y[i], true)) return i - 1;  // no share name
    while (i < y.size() && !ayiriciMi(y[i], true)) ++i;  // share
    return i;
  }
  return 0;
}

}  // namespace

std::string yolTemizle(std::string_view yol, bool windows) {
  const char ayirici = windows ? '\\' : '/';
  const std::size_t bu = birimUzunlugu(yol, windows);
  std::string birim(yol.substr(0, bu));
  for (char& c : birim)
    if (ayiriciMi(c, windows)) c = ayirici;
  const std::string_view kalan = yol.substr(bu);
  // Keeps "C:\a" apart from "C:a", which is relative to the drive's current folder and must not
  // gain a separator.
  const bool kok = !kalan.empty() && ayiriciMi(kalan[0], windows);

  std::vector<std::string_view> ogeler;
  std::size_t i = 0;
  while (i < kalan.size()) {
    while (i < kalan.size() && ayiriciMi(kalan[i], windows)) ++i;
    std::size_t j = i;
    while (j < kalan.size() && !ayiriciMi(kalan[j], windows)) ++j;
    const std::string_view oge = kalan.substr(i, j - i);
    i = j;
    // A trailing separator leaves an empty last element, which is dropped here too.
    if (oge.empty() || oge == ".") continue;
    // "a/../../b" removes "a", keeps the second ".." and gives "../b"; the rooted "/../b" gives
    // "/b".
    if (oge == "..") {
      if (!ogeler.empty() && ogeler.back() != "..")
        ogeler.pop_back();
      else if (!kok)
        ogeler.push_back(oge);  // a relative path may climb above its start
      continue;
    }
    ogeler.push_back(oge);
  }

  std::string out = birim;
  if (kok) out.push_back(ayirici);
  for (std::size_t k = 0; k < ogeler.size(); ++k) {
    if (k) out.push_back(ayirici);
    out += ogeler[k];
  }
  if (out.empty()) return ".";
  return out;
}

std::string yolBirlestir(const Ortam& o, std::initializer_list<std::string_view> parcalar) {
  std::string birlesik;
  for (auto p : parcalar) {
    if (p.empty()) continue;
    if (!birlesik.empty()) birlesik.push_back(o.windows ? '\\' : '/');
    birlesik += p;
  }
  // Cleaning would turn an empty string into ".", the current folder, so it is returned before
  // that.
  if (birlesik.empty()) return {};
  return yolTemizle(birlesik, o.windows);
}

std::string ustKlasor(std::string_view yol, bool windows) {
  const std::size_t bu = birimUzunlugu(yol, windows);
  std::size_t son = yol.size();
  while (son > bu && !ayiriciMi(yol[son - 1], windows)) --son;
  const std::string_view klasor = yol.substr(bu, son - bu);
  const std::string temiz = yolTemizle(klasor, windows);
  // Without Windows rules the prefix is always empty, so everything below may assume the
  // backslash.
  if (bu == 0) return temiz;
  // A bare volume ("C:" + "." ) stays the volume itself.
  std::string birim(yol.substr(0, bu));
  for (char& c : birim)
    if (ayiriciMi(c, windows)) c = '\\';
  return temiz == "." ? birim : birim + temiz;
}

}  // namespace vn
