// A 40 MiB document: the store's durable write and its read against a plain write
// and read of the same bytes. Prints figures; goal: the durable write within 2x.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/win/winapi.hpp"
#include "local/store.hpp"

namespace fs = std::filesystem;

namespace {

// Uses the steady clock, so a change of the system time during a run cannot distort a figure.
double ms(const std::function<void()>& is) {
  auto bas = std::chrono::steady_clock::now();
  is();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
}

// Takes a copy because sorting would reorder the caller's samples. The list must not be empty;
// with an even count the upper middle is taken, so 4 samples give the third smallest.
double ortanca(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // `atoi` gives 0 for text that is not a number, and `max` raises that to 1, so each list has at
  // least one sample for `ortanca`.
  int tekrar = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  fs::path klasor = fs::temp_directory_path() / "vn-store-bench";
  // Files left by an interrupted run would otherwise be there for the first round's writes.
  fs::remove_all(klasor);
  fs::create_directories(klasor);
  // Copied byte by byte because `u8string` has its own character type from C++20 on, while the
  // store takes a `std::string`.
  auto u8 = klasor.u8string();
  std::string klasorMetni(u8.begin(), u8.end());
  std::string metin(vn::belgeSiniri, 'x');
  // Marks every 4096th byte with a letter from a to z, so neighbouring blocks differ: offset 0
  // gets 'a', 4096 gets 'b', and 26 * 4096 gets 'a' again.
  for (std::size_t i = 0; i < metin.size(); i += 4096) metin[i] = static_cast<char>('a' + (i / 4096) % 26);

  std::vector<double> duzYaz, kaliciDuzYaz, veriYaz, duzOku, veriOku;
  // Each round runs every kind once, so a slow spell of the disk spreads over all the lists. The
  // reads need the files written earlier in the same round.
  for (int i = 0; i < tekrar; ++i) {
    duzYaz.push_back(ms([&] {
      // The stream closes at the end of the lambda, so closing the file is part of the measured
      // time.
      std::ofstream f(klasor / "duz.json", std::ios::binary | std::ios::trunc);
      f.write(metin.data(), static_cast<std::streamsize>(metin.size()));
    }));
    kaliciDuzYaz.push_back(ms([&] { vn::win::dosyaYazKalici(klasorMetni + "/kalici.json", metin); }));
    veriYaz.push_back(ms([&] {
      if (!vn::belgeYaz(klasorMetni, "urunler", metin)) std::puts("veriYaz failed");
    }));
    duzOku.push_back(ms([&] {
      std::ifstream f(klasor / "duz.json", std::ios::binary);
      std::string s(fs::file_size(klasor / "duz.json"), '\0');
      f.read(s.data(), static_cast<std::streamsize>(s.size()));
      if (s.size() != metin.size()) std::puts("plain read short");
    }));
    veriOku.push_back(ms([&] {
      if (vn::belgeOku(klasorMetni, "urunler").size() != metin.size()) std::puts("veriOku short");
    }));
  }
  std::printf("40 MiB document, median of %d runs\n", tekrar);
  std::printf("  plain write (no flush)      %8.1f ms\n", ortanca(duzYaz));
  std::printf("  plain write + flush         %8.1f ms\n", ortanca(kaliciDuzYaz));
  // The ratio is taken against the plain write without a flush, the fastest of the writes
  // compared, not against the flushed one.
  std::printf("  veriYaz (durable)           %8.1f ms   %.2fx plain\n", ortanca(veriYaz),
              ortanca(veriYaz) / ortanca(duzYaz));
  std::printf("  plain read                  %8.1f ms\n", ortanca(duzOku));
  std::printf("  veriOku                     %8.1f ms   %.2fx plain\n", ortanca(veriOku),
              ortanca(veriOku) / ortanca(duzOku));
  fs::remove_all(klasor);
  return 0;
}
