// mesaj and the missing-runtime path of start-up on the real Win32 layer under Wine:
// the box is found by its caption and closed by a helper thread, as a user would.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/message.hpp"
#include "core/startup.hpp"
#include "core/utf.hpp"
#include "core/win/winapi.hpp"

namespace vn {
namespace {

using namespace std::chrono_literals;

// Waits for a dialog-class window with this caption and closes it. Returns whether
// it found one; the caption it saw is kept.
class KutuKapatici {
 public:
  explicit KutuKapatici(std::u16string baslik)
      : baslik_(std::move(baslik)), is_([this] {
          const auto son = std::chrono::steady_clock::now() + 60s;
          while (std::chrono::steady_clock::now() < son) {
            if (win::Hwnd h = win::FindWindowW(u"#32770", baslik_.c_str())) {
              gorulenBaslik_ = win::GetWindowTextW(h);
              bulundu_ = true;
              win::PostMessageW(h, win::wm::Close, 0, 0);
              return;
            }
            std::this_thread::sleep_for(50ms);
          }
        }) {}
  ~KutuKapatici() {
    if (is_.joinable()) is_.join();
  }
  bool bekle() {
    is_.join();
    return bulundu_;
  }
  const std::u16string& gorulenBaslik() const { return gorulenBaslik_; }

 private:
  std::u16string baslik_;
  std::u16string gorulenBaslik_;
  std::atomic<bool> bulundu_{false};
  std::thread is_;
};

TEST(MessageBoxUnderWine, MesajIsFoundByCaptionAndReturnsWhenClosed) {
  const std::string baslik = "VERNOK Masaüstü deneme ğüşiöç";
  KutuKapatici kapatici(utf16Metin(baslik));
  mesaj(baslik, "Birinci satır\nİkinci satır");
  EXPECT_TRUE(kapatici.bekle());
  EXPECT_EQ(kapatici.gorulenBaslik(), utf16Metin(baslik));
}

std::string dosyaOku(const char* yol) {
  std::ifstream in(yol, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(MessageBoxUnderWine, MissingRuntimeShowsItsMessageThenHandsTheDownloadPageToTheBrowser) {
  const char* kayit = std::getenv("VN_BROWSER_LOG_WIN");
  ASSERT_NE(kayit, nullptr) << "run through wine-run.sh";
  const std::string onceki = dosyaOku(kayit);

  KutuKapatici kapatici(u"VERNOK Masaüstü");
  Modlar m;
  m.GetInstalledVersion = [] { return CalismaZamaniSurumu{}; };
  bool baskaModCalisti = false;
  m.tekilCalis = [&](const std::vector<std::string>&) { return baskaModCalisti = true; };
  m.baslatici = [&] { baskaModCalisti = true; };
  EXPECT_EQ(baslat({}, m), 0);
  EXPECT_TRUE(kapatici.bekle());
  EXPECT_FALSE(baskaModCalisti);

  // rundll32 runs detached; Wine hands the address to the recording browser stub.
  const auto son = std::chrono::steady_clock::now() + 60s;
  std::string simdi;
  while (std::chrono::steady_clock::now() < son) {
    simdi = dosyaOku(kayit);
    if (simdi.size() > onceki.size() && simdi.find('\n', onceki.size()) != std::string::npos) break;
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_NE(simdi.substr(std::min(onceki.size(), simdi.size())).find("https://go.microsoft.com/fwlink/p/?LinkId=2124703"),
            std::string::npos)
      << simdi;
}

}  // namespace
}  // namespace vn
