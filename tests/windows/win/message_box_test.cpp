// Message boxes on the real Windows layer: `mesaj`'s box is found by its caption and
// closed by a helper thread, as a user would close it.
#include "core/message.hpp"
#include "core/win/winapi.hpp"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace vn::win {
namespace {

// Waits for a dialog with this caption, then sends it `komut` (WM_COMMAND) or WM_CLOSE.
std::thread kapatici(std::u16string baslik, std::atomic<bool>& bulundu, std::atomic<std::uint32_t>& stil,
                     Wparam komut) {
  return std::thread([baslik, &bulundu, &stil, komut] {
    for (int i = 0; i < 400; ++i) {
      Hwnd kutu = FindWindowW(u"#32770", baslik.c_str());
      if (kutu && IsWindowVisible(kutu)) {  // found while still being built: wait until it shows
        bulundu = true;
        stil = static_cast<std::uint32_t>(GetWindowLongPtrW(kutu, gwl::Style));
        if (komut) {
          PostMessageW(kutu, wm::Command, komut, 0);
        } else {
          PostMessageW(kutu, wm::Close, 0, 0);
        }
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // Not found: close whatever box is open so the test fails instead of hanging.
    if (Hwnd kutu = FindWindowW(u"#32770", nullptr)) PostMessageW(kutu, wm::Close, 0, 0);
  });
}

TEST(Win32MesajKutusu, MesajBasligiylaBulunurVeKapanir) {
  std::atomic<bool> bulundu{false};
  std::atomic<std::uint32_t> stil{0};
  auto t = kapatici(u"VERNOK Masaüstü", bulundu, stil, 0);
  mesaj("VERNOK Masaüstü", "Bu program Microsoft Edge WebView2 çalışma zamanını kullanır.\n\nİkinci satır.");
  t.join();
  EXPECT_TRUE(bulundu);
  EXPECT_TRUE(stil & ws::Visible);
}

TEST(Win32MesajKutusu, EvetHayirEvetleDoner) {
  std::atomic<bool> bulundu{false};
  std::atomic<std::uint32_t> stil{0};
  auto t = kapatici(u"NOLTE Satış Kurulum", bulundu, stil, static_cast<Wparam>(id::Yes));
  int yanit = MessageBoxW(nullptr, u"Program bu bilgisayara kurulsun mu?", u"NOLTE Satış Kurulum",
                          mb::YesNo | mb::IconQuestion);
  t.join();
  EXPECT_TRUE(bulundu);
  EXPECT_EQ(yanit, id::Yes);
}

}  // namespace
}  // namespace vn::win
