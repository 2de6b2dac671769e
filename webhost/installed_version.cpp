/*
 * Asks the default engine for its installed version, or answers with an error when it offers no
 * such query.
 */
#include "webhost/browser.hpp"

namespace vn {

KuruluSurum GetInstalledVersion() {
  Motor m = varsayilanMotor();
  if (!m.GetInstalledVersion) return KuruluSurum{"", "no browser engine in this build", true};
  return m.GetInstalledVersion();
}

}  // namespace vn
