#pragma once
// Procedures looked up by name on their first call, so that starting the program
// loads no library it does not yet need. Libraries come only from the system folder.
#include <atomic>
#include <string>
#include <vector>

namespace vn::win::cozum {

// Loads `dll` from the system folder and looks `ad` up; null when either fails.
// Each success is recorded (see cozulenler).
void* bul(const wchar_t* dll, const char* ad);

// The names resolved so far, in order: lets tests prove nothing is looked up early.
std::vector<std::string> cozulenler();

// One procedure. Kept as a function-local static; the first call resolves it.
template <typename F>
class Islev {
 public:
  constexpr Islev(const wchar_t* dll, const char* ad) : dll_(dll), ad_(ad) {}
  // Null when the procedure does not exist on this system.
  F operator()() {
    void* p = adres_.load(std::memory_order_acquire);
    if (!p && !denendi_.load(std::memory_order_acquire)) {
      p = bul(dll_, ad_);
      adres_.store(p, std::memory_order_release);
      denendi_.store(true, std::memory_order_release);
    }
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(p));
  }

 private:
  const wchar_t* dll_;
  const char* ad_;
  std::atomic<void*> adres_{nullptr};
  std::atomic<bool> denendi_{false};
};

}  // namespace vn::win::cozum

// Declares the local procedure `f` standing for the Win32 procedure `ad` of `dll`,
// with the type of the SDK's own declaration (decltype does not import it).
#define VN_ISLEV(f, dll, ad) static ::vn::win::cozum::Islev<decltype(&::ad)> f(dll, #ad)
