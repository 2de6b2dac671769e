// Simulated printers: the list a test or the development host sets.
#include <mutex>

#include "core/win/sim/sim.hpp"

namespace vn::win {
namespace {

std::mutex kilit;
std::vector<Yazici>& liste() {
  static std::vector<Yazici> l;
  return l;
}

}  // namespace

std::vector<Yazici> yazicilar() {
  std::lock_guard lock(kilit);
  return liste();
}

void sim::yazicilarAyarla(std::vector<Yazici> yeni) {
  std::lock_guard lock(kilit);
  liste() = std::move(yeni);
}

}  // namespace vn::win
