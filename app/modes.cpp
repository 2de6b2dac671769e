#include "app/modes.hpp"

namespace vn {

Modlar uygulamaModlari() {
  Modlar modlar;
  return modlar;
}

}  // namespace vn
