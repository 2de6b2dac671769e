#pragma once
// The simulated Windows over real folders: a temporary home with its own local and
// roaming folders, a running executable in a download folder, PowerShell, cmd and
// Explorer recorded (they cannot run here) and message boxes answered by the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/utf.hpp"
#include "core/win/sim/sim.hpp"
#include "../local/temp_folder.hpp"

namespace vn::deneme {

class SimKurulum : public ::testing::Test {
 protected:
  GeciciKlasor ev;
  std::filesystem::path yerelKlasor, dolasanKlasor, indirilen;
  std::vector<std::string> olaylar;  // boxes and program starts, in order

  void SetUp() override {
    win::sim::sifirla();
    yerelKlasor = ev / "AppData" / "Local";
    dolasanKlasor = ev / "AppData" / "Roaming";
    std::filesystem::create_directories(yerelKlasor);
    std::filesystem::create_directories(dolasanKlasor);
    std::filesystem::create_directories(ev / "Desktop");
    std::filesystem::create_directories(ev / "Downloads");
    ::setenv("USERPROFILE", ev.metin().c_str(), 1);
    ::setenv("LOCALAPPDATA", yerelKlasor.c_str(), 1);
    ::setenv("APPDATA", dolasanKlasor.c_str(), 1);
    indirilen = ev / "Downloads" / "NOLTE-Satis-1.1.0.exe";
    dosyaYaz(indirilen, "MZ indirilen program");
    calisanExe(indirilen.string());
    cevap(win::id::No);
    surecCevabi(0);
  }
  void TearDown() override { win::sim::sifirla(); }

  void calisanExe(const std::string& yol) { win::sim::modulDosyaAdi(utf16Metin(yol)); }

  void cevap(int yanit) {
    win::sim::mesajKutusuYanitlayici([this, yanit](const win::sim::MesajKutusu& k) {
      olaylar.push_back("kutu " + utf8Metin(k.baslik));
      return k.tur == (win::mb::YesNo | win::mb::IconQuestion) ? yanit : win::id::Ok;
    });
  }
  // PowerShell's exit code (or, with a text, the reason it could not start).
  void surecCevabi(std::uint32_t powershellKodu, std::string baslamadi = "") {
    win::sim::surecYanitlayici([this, powershellKodu, baslamadi](const win::Komut& k) {
      olaylar.push_back("süreç " + utf8Metin(k.program));
      win::SurecSonucu s;
      if (k.program == u"powershell") {
        s.hata = baslamadi;
        s.cikisKodu = powershellKodu;
      }
      return s;
    });
  }

  static std::string betigi(const win::sim::SurecKaydi& k) {
    EXPECT_EQ(k.komut.program, u"powershell");
    EXPECT_EQ(k.komut.argumanlar.size(), 6u);
    if (k.komut.argumanlar.size() != 6) return {};
    const std::u16string sabit[] = {u"-NoProfile", u"-NonInteractive", u"-ExecutionPolicy", u"Bypass", u"-Command"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(k.komut.argumanlar[i], sabit[i]);
    EXPECT_TRUE(k.komut.gizli);
    EXPECT_TRUE(k.beklendi);
    EXPECT_EQ(k.komut.hamKuyruk, u"");
    return utf8Metin(k.komut.argumanlar[5]);
  }

  static void gecikmeliSilmeOlmali(const win::sim::SurecKaydi& k, const std::string& klasor) {
    EXPECT_EQ(k.komut.program, u"cmd");
    EXPECT_EQ(k.komut.argumanlar, std::vector<std::u16string>{u"/C"});
    EXPECT_EQ(utf8Metin(k.komut.hamKuyruk), "ping 127.0.0.1 -n 3 > nul & rmdir /S /Q \"" + klasor + "\"");
    EXPECT_EQ(utf8Metin(k.komutSatiri), "cmd /C ping 127.0.0.1 -n 3 > nul & rmdir /S /Q \"" + klasor + "\"");
    EXPECT_TRUE(k.komut.gizli);
    EXPECT_FALSE(k.beklendi);
  }
};

}  // namespace vn::deneme
