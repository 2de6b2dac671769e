// The suite installation on the real Windows file and process APIs under Wine: the
// copy of the running executable, the icons, and a copy that is in use.
#include <gtest/gtest.h>

#include <share.h>
#include <stdio.h>

#include "assets/embedded.hpp"
#include "core/edition.hpp"
#include "core/utf.hpp"
#include "core/win/winapi.hpp"
#include "install/exe_copy.hpp"
#include "install/suite.hpp"
#include "../../unit/local/temp_folder.hpp"

std::string_view vn::tekilAnahtar() { return ""; }

namespace vn {
namespace {

namespace fs = std::filesystem;
using deneme::dosyaIcerigi;

Ortam ortamIcinde(const deneme::GeciciKlasor& ev) {
  Ortam o;
  o.USERPROFILE = ev.metin();
  o.LOCALAPPDATA = ev.metin() + "\\AppData\\Local";
  o.APPDATA = ev.metin() + "\\AppData\\Roaming";
  return o;
}

fs::path yolu(const std::string& utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string kendiYolu() { return utf8Metin(win::GetModuleFileNameW(nullptr).value_or(u"")); }

TEST(KurulumWindows, CopiesTheRunningExecutableAndTheIcons) {
  deneme::GeciciKlasor ev;
  Ortam o = ortamIcinde(ev);
  KurulumSonucu s = kur(o, {"nolte"});
  ASSERT_TRUE(s.yol) << s.hata.value_or("");
  EXPECT_EQ(*s.yol, kurulumExe(o));
  // Wine's PowerShell is a stand-in: whatever it answers, the copy is in place.
  if (s.hata) {
    EXPECT_EQ(s.hata->rfind("kısayollar oluşturulamadı: ", 0), 0u) << *s.hata;
  }
  EXPECT_EQ(dosyaIcerigi(yolu(*s.yol)), dosyaIcerigi(yolu(kendiYolu())));
  EXPECT_FALSE(fs::exists(yolu(*s.yol + ".yeni")));
  int simge = 0;
  for (const GomuluDosya& d : gomuluDosyalar()) {
    if (d.ad.substr(0, 6) != "simge/" || !d.ad.ends_with(".ico")) continue;
    ++simge;
    EXPECT_EQ(dosyaIcerigi(yolu(simgeKlasoru(o) + "\\" + std::string(d.ad.substr(6)))), d.icerik);
  }
  EXPECT_EQ(simge, 13);
  EXPECT_TRUE(fs::is_directory(yolu(baslatKlasoru(o))));
}

TEST(KurulumWindows, ACopyInUseIsNotReplacedAndTheNewOneWaitsBesideIt) {
  deneme::GeciciKlasor ev;
  std::string hedef = ev.metin() + "\\VERNOK.exe";
  deneme::dosyaYaz(yolu(hedef), "MZ eski");
  std::u16string h16 = utf16Metin(hedef);
  FILE* acik = _wfsopen(reinterpret_cast<const wchar_t*>(h16.c_str()), L"rb", _SH_DENYRW);  // like a running program
  ASSERT_NE(acik, nullptr);
  auto hata = exeKopyala(hedef, kendiYolu());
  fclose(acik);
  EXPECT_TRUE(hata);
  EXPECT_EQ(dosyaIcerigi(yolu(hedef)), "MZ eski");
  EXPECT_EQ(dosyaIcerigi(yolu(hedef + ".yeni")), dosyaIcerigi(yolu(kendiYolu())));

  // Once it is free, the next install replaces it and the ".yeni" file goes.
  EXPECT_FALSE(exeKopyala(hedef, kendiYolu()));
  EXPECT_EQ(dosyaIcerigi(yolu(hedef)), dosyaIcerigi(yolu(kendiYolu())));
  EXPECT_FALSE(fs::exists(yolu(hedef + ".yeni")));
}

TEST(KurulumWindows, SameFileInOtherLetterCaseIsNotCopied) {
  std::string yol = kendiYolu();
  std::string buyuk = yol;
  for (char& c : buyuk) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_FALSE(exeKopyala(buyuk, yol));
  EXPECT_FALSE(fs::exists(yolu(buyuk + ".yeni")));
}

}  // namespace
}  // namespace vn
