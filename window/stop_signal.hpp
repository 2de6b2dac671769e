#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vn {

// A one-shot event: raised once, stays raised; waiters wake at once.
class DurdurmaSinyali {
 public:
  void kaldir() {
    {
      std::lock_guard<std::mutex> kilit(m_);
      kalkti_ = true;
    }
    cv_.notify_all();
  }
  // True when the signal was raised before the time ran out.
  bool bekle(std::chrono::steady_clock::time_point sonra) {
    std::unique_lock<std::mutex> kilit(m_);
    return cv_.wait_until(kilit, sonra, [this] { return kalkti_; });
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool kalkti_ = false;
};

}  // namespace vn
