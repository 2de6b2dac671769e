#pragma once
// The suite's installation for the current user, and its removal.
#include <optional>
#include <string>
#include <vector>

#include "core/folders.hpp"

namespace vn {

struct KurulumSonucu {
  std::optional<std::string> yol;   // the installed executable, when it is in place
  std::optional<std::string> hata;  // none: everything was done
};

// Installs the suite with desktop shortcuts for the chosen web keys.
KurulumSonucu kur(const std::vector<std::string>& masaustuAnahtarlari);
KurulumSonucu kur(const Ortam& o, const std::vector<std::string>& masaustuAnahtarlari);

// Removes the suite (the data folder stays), tells the user, then leaves the
// deletion of the install folder to a hidden cmd that outlives this process.
void kaldir();
void kaldir(const Ortam& o);

// The scripts, for the given folders.
std::string suiteKisayolBetigi(const Ortam& o, const std::vector<std::string>& masaustuAnahtarlari);
std::string suiteKayitBetigi(const Ortam& o);
inline constexpr std::string_view suiteKayitSilBetigi =
    "Remove-Item 'HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VERNOK-Masaustu' -Recurse "
    "-Force -ErrorAction SilentlyContinue";
inline constexpr std::string_view suiteKaldirildiMetni =
    "VERNOK Masaüstü kaldırıldı. Uygulama verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız yerden "
    "devam edersiniz.";

// "cmd /C ping ... & rmdir /S /Q "<folder>"", hidden, not waited for.
void gecikmeliSil(const std::string& klasor);

}  // namespace vn
