#include "webhost/browser.hpp"

namespace vn {

// A build without WebView2: hosts that want an engine pass their own Motor.
Motor varsayilanMotor() { return Motor{}; }

}  // namespace vn
