#include "webhost/browser.hpp"
#include "webhost/pipe/pipe_engine.hpp"

#include <mutex>

namespace vn {
namespace {

std::mutex kilit;
Motor& ayarlanan() {
  static Motor m;
  return m;
}

}  // namespace

// A build without WebView2: no engine unless the development host sets one;
// tests pass their own Motor.
Motor varsayilanMotor() {
  std::lock_guard<std::mutex> k(kilit);
  return ayarlanan();
}

void varsayilanMotoruAyarla(Motor m) {
  std::lock_guard<std::mutex> k(kilit);
  ayarlanan() = std::move(m);
}

}  // namespace vn
