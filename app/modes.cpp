#include "app/modes.hpp"

#include "core/edition.hpp"
#include "install/edition.hpp"
#include "install/suite.hpp"

namespace vn {

Modlar uygulamaModlari() {
  Modlar modlar;
  // Last, so that the edition runner opens the windows wired above.
  modlar.tekilCalis = [pencere = modlar.pencere](const std::vector<std::string>& argumanlar) {
    return tekilCalis(tekilAnahtar(), argumanlar, TekilPencereler{pencere, {}});
  };
  modlar.kaldir = [] { kaldir(); };
  return modlar;
}

}  // namespace vn
