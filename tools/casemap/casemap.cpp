// Writes the case-mapping table that core/casemap.cpp compiles in, from the Unicode
// Character Database as Debian's unicode-data package installs it.
//
//   vn_casemap <unicode folder, e.g. /usr/share/unicode> <output file>
//
// The table holds the full lower- and upper-case mappings (UnicodeData's simple
// mappings overridden by SpecialCasing's unconditional ones) and the Cased and
// Case_Ignorable properties that the final-sigma rule needs. Single-code-point
// mappings are packed into runs with a common offset, so the table stays small.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Hedef = std::vector<char32_t>;
using Eslemler = std::map<char32_t, Hedef>;

struct Aralik {
  char32_t ilk;
  char32_t son;
};

std::string kirp(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> alanlar(const std::string& satir) {
  std::vector<std::string> sonuc;
  std::string veri = satir.substr(0, satir.find('#'));
  std::size_t bas = 0;
  for (;;) {
    const auto nokta = veri.find(';', bas);
    sonuc.push_back(kirp(veri.substr(bas, nokta - bas)));
    if (nokta == std::string::npos) break;
    bas = nokta + 1;
  }
  return sonuc;
}

Hedef kodlar(const std::string& alan) {
  Hedef h;
  std::istringstream in(alan);
  std::string parca;
  while (in >> parca) h.push_back(static_cast<char32_t>(std::stoul(parca, nullptr, 16)));
  return h;
}

bool satirlar(const std::string& dosya, std::vector<std::string>& cikti, std::string& ilkSatir) {
  std::ifstream in(dosya);
  if (!in) return false;
  std::string satir;
  bool ilk = true;
  while (std::getline(in, satir)) {
    if (ilk) ilkSatir = kirp(satir), ilk = false;
    if (kirp(satir).empty() || kirp(satir)[0] == '#') continue;
    cikti.push_back(satir);
  }
  return true;
}

std::vector<Aralik> ozellik(const std::vector<std::string>& satirlar, const std::string& ad) {
  std::vector<Aralik> sonuc;
  for (const auto& satir : satirlar) {
    const auto a = alanlar(satir);
    if (a.size() < 2 || a[1] != ad) continue;
    const auto iki = a[0].find("..");
    const char32_t ilk = static_cast<char32_t>(std::stoul(a[0].substr(0, iki), nullptr, 16));
    const char32_t son =
        iki == std::string::npos ? ilk : static_cast<char32_t>(std::stoul(a[0].substr(iki + 2), nullptr, 16));
    if (!sonuc.empty() && sonuc.back().son + 1 == ilk)
      sonuc.back().son = son;
    else
      sonuc.push_back({ilk, son});
  }
  return sonuc;
}

std::string onaltilik(char32_t c) {
  char tampon[16];
  std::snprintf(tampon, sizeof tampon, "0x%04X", static_cast<unsigned>(c));
  return tampon;
}

// Runs of single-code-point mappings: code points ilk, ilk+adim, ... (sayi of them),
// each mapped to itself plus fark.
void kosular(std::ostream& out, const std::string& ad, const Eslemler& eslemler) {
  struct Kosu {
    char32_t ilk;
    unsigned sayi;
    unsigned adim;
    long fark;
  };
  std::vector<Kosu> liste;
  for (const auto& [kod, hedef] : eslemler) {
    if (hedef.size() != 1) continue;
    const long fark = static_cast<long>(hedef[0]) - static_cast<long>(kod);
    if (!liste.empty()) {
      auto& k = liste.back();
      const char32_t son = k.ilk + (k.sayi - 1) * k.adim;
      const unsigned aralik = kod - son;
      // A gap of two is only a run step when the code point in between maps to nothing;
      // the map is sorted, so it does.
      if (k.fark == fark && (aralik == 1 || aralik == 2) && (k.sayi == 1 || k.adim == aralik)) {
        k.adim = aralik;
        ++k.sayi;
        continue;
      }
    }
    liste.push_back({kod, 1, 1, fark});
  }
  out << "constexpr Kosu " << ad << "[] = {\n";
  for (const auto& k : liste)
    out << "    {" << onaltilik(k.ilk) << ", " << k.sayi << ", " << k.adim << ", " << k.fark << "},\n";
  out << "};\n\n";
}

void coklu(std::ostream& out, const std::string& ad, const Eslemler& eslemler) {
  out << "constexpr Coklu " << ad << "[] = {\n";
  for (const auto& [kod, hedef] : eslemler) {
    if (hedef.size() == 1) continue;
    out << "    {" << onaltilik(kod) << ", {";
    for (std::size_t i = 0; i < 3; ++i) out << (i ? ", " : "") << onaltilik(i < hedef.size() ? hedef[i] : 0);
    out << "}},\n";
  }
  out << "};\n\n";
}

void araliklar(std::ostream& out, const std::string& ad, const std::vector<Aralik>& liste) {
  out << "constexpr Aralik " << ad << "[] = {\n";
  for (const auto& a : liste) out << "    {" << onaltilik(a.ilk) << ", " << onaltilik(a.son) << "},\n";
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <unicode data folder> <output file>\n", argv[0]);
    return 2;
  }
  const std::string klasor = argv[1];
  std::vector<std::string> veri, ozel, turetilmis;
  std::string ilkVeri, ilkOzel, ilkTuretilmis;
  if (!satirlar(klasor + "/UnicodeData.txt", veri, ilkVeri) ||
      !satirlar(klasor + "/SpecialCasing.txt", ozel, ilkOzel) ||
      !satirlar(klasor + "/DerivedCoreProperties.txt", turetilmis, ilkTuretilmis)) {
    std::fprintf(stderr, "cannot read the Unicode data files in %s\n", klasor.c_str());
    return 1;
  }

  Eslemler kucuk, buyuk;
  for (const auto& satir : veri) {
    const auto a = alanlar(satir);
    if (a.size() < 14) continue;
    const char32_t kod = static_cast<char32_t>(std::stoul(a[0], nullptr, 16));
    if (!a[12].empty()) buyuk[kod] = kodlar(a[12]);
    if (!a[13].empty()) kucuk[kod] = kodlar(a[13]);
  }
  // SpecialCasing: code; lower; title; upper; [condition;]. Conditional rows (final
  // sigma, language-specific) are not part of the default mapping; final sigma is
  // handled in code from the properties below.
  for (const auto& satir : ozel) {
    const auto a = alanlar(satir);
    if (a.size() < 4 || (a.size() > 4 && !a[4].empty())) continue;
    const char32_t kod = static_cast<char32_t>(std::stoul(a[0], nullptr, 16));
    const Hedef alt = kodlar(a[1]), ust = kodlar(a[3]);
    if (alt.size() > 3 || ust.size() > 3) {
      std::fprintf(stderr, "mapping of %X longer than three code points\n", static_cast<unsigned>(kod));
      return 1;
    }
    if (alt == Hedef{kod}) kucuk.erase(kod); else kucuk[kod] = alt;
    if (ust == Hedef{kod}) buyuk.erase(kod); else buyuk[kod] = ust;
  }

  std::ostringstream out;
  out << "// Generated by tools/casemap from:\n//   " << ilkTuretilmis << "\n//   " << ilkOzel
      << "\n// Do not edit; rebuild with the target casemap_table.\n\n";
  kosular(out, "kucukKosular", kucuk);
  coklu(out, "kucukCoklu", kucuk);
  kosular(out, "buyukKosular", buyuk);
  coklu(out, "buyukCoklu", buyuk);
  araliklar(out, "harfliAraliklar", ozellik(turetilmis, "Cased"));
  araliklar(out, "yokSayilanAraliklar", ozellik(turetilmis, "Case_Ignorable"));

  std::ofstream dosya(argv[2], std::ios::binary);
  dosya << out.str();
  if (!dosya.flush()) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
