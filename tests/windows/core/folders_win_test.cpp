// Folders and files on Windows: the wide environment, backslash paths, real files with
// non-ASCII names, the running executable's path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/folders.hpp"
#include "core/utf.hpp"

namespace vn {
namespace {

namespace fs = std::filesystem;


TEST(FoldersOnWindows, WideEnvironmentAndBackslashes) {
  ASSERT_EQ(_wputenv(L"LOCALAPPDATA=C:\\Kullanıcılar\\şule\\AppData\\Local\\"), 0);
  ASSERT_EQ(_wputenv(L"APPDATA=C:\\Kullanıcılar\\şule\\AppData\\Roaming"), 0);
  EXPECT_EQ(veriKlasoru(), "C:\\Kullanıcılar\\şule\\AppData\\Local\\VERNOK\\Veri");
  EXPECT_EQ(kurulumKlasoru(), "C:\\Kullanıcılar\\şule\\AppData\\Local\\Programs\\VERNOK");
  EXPECT_EQ(baslatKlasoru(),
            "C:\\Kullanıcılar\\şule\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\VERNOK");
  ASSERT_EQ(_wputenv(L"LOCALAPPDATA="), 0);  // removes it
  ASSERT_EQ(_wputenv(L"USERPROFILE=C:\\Users\\a"), 0);
  EXPECT_EQ(yerel(), "C:\\Users\\a\\AppData\\Local");
}

TEST(FoldersOnWindows, DirVarAndFileVarOnRealFiles) {
  const fs::path kok = fs::temp_directory_path() / u8"vn-çekirdek-deneme";
  fs::remove_all(kok);
  fs::create_directories(kok / u8"klasör");
  std::ofstream(kok / u8"dosya ğ.json") << "{}";
  const std::string k = utf8Metin(kok.u16string());
  EXPECT_TRUE(dirVar(k));
  EXPECT_TRUE(dirVar(k + "\\klasör"));
  EXPECT_TRUE(dirVar(k + "/klasör/"));
  EXPECT_FALSE(fileVar(k + "\\klasör"));
  EXPECT_TRUE(fileVar(k + "\\dosya ğ.json"));
  EXPECT_TRUE(fileVar(k + "\\DOSYA ğ.JSON"));  // Windows names ignore case
  EXPECT_FALSE(dirVar(k + "\\dosya ğ.json"));
  EXPECT_FALSE(fileVar(k + "\\yok.json"));
  EXPECT_FALSE(fileVar(k + "\\a<b"));
  EXPECT_FALSE(fileVar(k + "\\\xff\xfe"));
  EXPECT_FALSE(fileVar(k + "\\dosya ğ.json" + std::string("\0x", 2)));
  EXPECT_FALSE(dirVar(""));
  fs::remove_all(kok);
}

TEST(FoldersOnWindows, RunningExecutablePath) {
  const auto yol = calisanExeYolu();
  ASSERT_TRUE(yol.has_value());
  EXPECT_NE(yol->find("vn_core_win_test.exe"), std::string::npos) << *yol;
  EXPECT_TRUE(fileVar(*yol));
  ASSERT_EQ(_wputenv(L"LOCALAPPDATA=C:\\nowhere"), 0);
  EXPECT_FALSE(kuruluMu());
}

}  // namespace
}  // namespace vn
