#pragma once
// What a window does when its engine reports a failed process, and how often it may
// do it: the one decision every window (program, launcher, local program) shares.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace vn {

enum class KurtarmaIsi {
  yok,         // the engine restarts the process itself: a log line only
  yenile,      // the page's process died: load the page again
  bekle,       // the page does not answer: load it again if it still does not after a while
  yenidenKur,  // the browser process died: the engine is made again for the same window
};

KurtarmaIsi kurtarmaIsi(std::int32_t tur);

// How long and how often (a window's settings; tests shorten them).
struct KurtarmaSureleri {
  std::chrono::milliseconds yanitsizBekleme{5000};
  std::chrono::milliseconds pencere{std::chrono::minutes(10)};
  std::size_t sinir = 3;
  // While the "cannot recover" message shows, try again by itself this often (0: never).
  std::chrono::milliseconds kendiligindenDene{0};
};

// At most `sinir` recoveries in any `pencere` of time.
class KurtarmaSayaci {
 public:
  explicit KurtarmaSayaci(KurtarmaSureleri s = {}) : s_(s) {}
  // True (and counted) when one more recovery is allowed at `simdi`.
  bool izinVer(std::chrono::steady_clock::time_point simdi);
  // After the user asked to try again: a fresh allowance.
  void sifirla() { zamanlar_.clear(); }

 private:
  KurtarmaSureleri s_;
  std::deque<std::chrono::steady_clock::time_point> zamanlar_;
};

// The message shown instead of a page that keeps failing: Turkish, two buttons that
// post kurtarmaYenidenDene / kurtarmaKapat to the host.
std::string kurtarmaSayfasi();
inline constexpr std::string_view kurtarmaYenidenDene = "vn-kurtarma yeniden-dene";
inline constexpr std::string_view kurtarmaKapat = "vn-kurtarma kapat";
// Posted by the probe sent to a page reported unresponsive: it answers again.
inline constexpr std::string_view kurtarmaCanli = "vn-kurtarma canli";
std::string_view kurtarmaYoklamaBetigi();

}  // namespace vn
