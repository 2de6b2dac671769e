#pragma once
// Waits that the end of a window can cut short.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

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

// A call made after a delay on a thread of its own. Stopping cancels a call not
// yet made and waits for the thread; starting again stops the earlier wait first.
class Gecikme {
 public:
  Gecikme() = default;
  Gecikme(const Gecikme&) = delete;
  Gecikme& operator=(const Gecikme&) = delete;
  ~Gecikme() { durdur(); }

  void baslat(std::chrono::milliseconds sure, std::function<void()> sonra) {
    durdur();
    auto sinyal = std::make_shared<DurdurmaSinyali>();
    sinyal_ = sinyal;
    is_ = std::thread([sinyal, sure, sonra = std::move(sonra)] {
      if (!sinyal->bekle(std::chrono::steady_clock::now() + sure)) sonra();
    });
  }

  void durdur() {
    if (sinyal_) sinyal_->kaldir();
    if (!is_.joinable()) return;
    // From inside `sonra` the thread cannot wait for itself; it ends on its own.
    if (is_.get_id() == std::this_thread::get_id()) is_.detach();
    else is_.join();
  }

 private:
  std::shared_ptr<DurdurmaSinyali> sinyal_;
  std::thread is_;
};

}  // namespace vn
