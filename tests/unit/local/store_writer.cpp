// Child process of the store's crash and concurrency tests: writes versions
// yazar/first.. of one document and, when asked, dies at a set moment.
//   store_writer <folder> <name> <writer> <first> <count> <largest> <die-after-us>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "local/store.hpp"
#include "versions.hpp"

int main(int argc, char** argv) {
  if (argc != 8) return 2;
  std::string klasor = argv[1], ad = argv[2];
  int yazar = std::atoi(argv[3]), ilk = std::atoi(argv[4]), adet = std::atoi(argv[5]);
  std::size_t enBuyuk = std::strtoull(argv[6], nullptr, 10);
  long long olum = std::atoll(argv[7]);
  if (olum > 0) {
    // Ends the process wherever the writing thread happens to be, like a crash.
    std::thread([olum] {
      std::this_thread::sleep_for(std::chrono::microseconds(olum));
      std::_Exit(9);
    }).detach();
  }
  int hatali = 0;
  for (int i = ilk; i < ilk + adet; ++i) {
    if (!vn::belgeYaz(klasor, ad, vn::deneme::surum(yazar, i, enBuyuk))) ++hatali;
  }
  return hatali == 0 ? 0 : 1;
}
