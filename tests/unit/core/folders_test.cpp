/*
 * Checks how folder and file paths are derived from environment variables, and how existing files
 * and folders are told apart. Most tests fill an Ortam by hand and pass it in, so Windows paths
 * can be checked on a POSIX host; its windows member selects the rules and the separator. The
 * RealFolders tests work in a temporary directory, because their answers depend on what is on
 * disk. The last test changes the real process environment and goes through ortamOku and the
 * overloads that take no Ortam.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/folders.hpp"

namespace vn {
namespace {

namespace fs = std::filesystem;

// A complete Windows user profile. TEMP and SystemRoot stay unset, and a test that needs another
// case overwrites single members of its own copy.
Ortam windowsOrtami() {
  Ortam o;
  o.windows = true;
  o.LOCALAPPDATA = "C:\\Users\\a\\AppData\\Local";
  o.USERPROFILE = "C:\\Users\\a";
  o.APPDATA = "C:\\Users\\a\\AppData\\Roaming";
  o.TMP = "C:\\Users\\a\\AppData\\Local\\Temp";
  return o;
}

// Relies on nolte being the third row of the web catalog.
const uygulama& nolte() { return uygulamalar()[2]; }

TEST(Folders, DerivedFromLocalAppData) {
  const Ortam o = windowsOrtami();
  EXPECT_EQ(yerel(o), "C:\\Users\\a\\AppData\\Local");
  EXPECT_EQ(kurulumKlasoru(o), "C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK");
  EXPECT_EQ(simgeKlasoru(o), "C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK\\simge");
  EXPECT_EQ(veriKlasoru(o), "C:\\Users\\a\\AppData\\Local\\VERNOK\\Veri");
  EXPECT_EQ(motorVeriKlasoru(o), "C:\\Users\\a\\AppData\\Local\\VERNOK\\Veri\\wv2");
  EXPECT_EQ(baslatKlasoru(o), "C:\\Users\\a\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\VERNOK");
  EXPECT_EQ(disaAktarimKlasoru(o), "C:\\Users\\a\\Documents\\VERNOK");
  // The folder takes the key as it is, while the program inside it takes the key in capitals:
  // VERNOK-nolte holds NOLTE.exe.
  EXPECT_EQ(tekilKlasor(o, nolte()), "C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK-nolte");
  EXPECT_EQ(kurulumExe(o), "C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK\\VERNOK.exe");
  EXPECT_EQ(kurulumSimgesi(o, "vernok"), "C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK\\simge\\vernok.ico");
  EXPECT_EQ(yerlesimDosyasi(o, "baslatici"), "C:\\Users\\a\\AppData\\Local\\VERNOK\\Veri\\pencere-baslatici.json");
  EXPECT_EQ(belgeDosyasi(o, "etiket-ayar"), "C:\\Users\\a\\AppData\\Local\\VERNOK\\Veri\\etiket-ayar.json");
  EXPECT_EQ(tekilExe(o, nolte()), "C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK-nolte\\NOLTE.exe");
  EXPECT_EQ(tekilSimge(o, nolte()), "C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK-nolte\\nolte.ico");
  EXPECT_EQ(geciciSimgeDosyasi(o, "nolte"), "C:\\Users\\a\\AppData\\Local\\Temp\\vernok-nolte.ico");
}

// Every spelling of the same environment gives the same folders.
TEST(Folders, LocalAppDataVariantsGiveTheSameFolders) {
  // nullopt stands for an unset variable and an empty string for one set to nothing. Both must
  // lead to the fallback under the user's home.
  struct Durum {
    const char* ad;
    std::optional<std::string> localAppData;
    std::optional<std::string> userProfile;
  };
  const std::vector<Durum> tablo = {
      {"plain", "C:\\Users\\a\\AppData\\Local", std::nullopt},
      {"trailing separator", "C:\\Users\\a\\AppData\\Local\\", std::nullopt},
      {"doubled separators", "C:\\\\Users\\a\\\\AppData\\Local\\\\", std::nullopt},
      {"dot-dot element", "C:\\Users\\a\\Temp\\..\\AppData\\.\\Local", std::nullopt},
      {"forward slashes", "C:/Users/a/AppData/Local/", std::nullopt},
      {"empty, home set", "", "C:\\Users\\a"},
      {"unset, home set", std::nullopt, "C:\\Users\\a"},
      {"unset, home with trailing separator", std::nullopt, "C:\\Users\\a\\"},
  };
  for (const auto& d : tablo) {
    SCOPED_TRACE(d.ad);
    Ortam o = windowsOrtami();
    o.LOCALAPPDATA = d.localAppData;
    // Replaces the home from windowsOrtami() too, so in the first five rows the result can only
    // come from LOCALAPPDATA.
    o.USERPROFILE = d.userProfile;
    EXPECT_EQ(kurulumKlasoru(o), "C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK");
    EXPECT_EQ(veriKlasoru(o), "C:\\Users\\a\\AppData\\Local\\VERNOK\\Veri");
  }
}

// With no variables the fixed parts are still joined, without a leading separator, so the paths
// are relative. Only the temporary folder has an absolute last resort.
TEST(Folders, UnsetVariablesLeaveRelativePaths) {
  Ortam o;
  o.windows = true;
  EXPECT_EQ(yerel(o), "AppData\\Local");
  EXPECT_EQ(kurulumKlasoru(o), "AppData\\Local\\Programs\\VERNOK");
  EXPECT_EQ(baslatKlasoru(o), "Microsoft\\Windows\\Start Menu\\Programs\\VERNOK");
  EXPECT_EQ(masaustu(o), "OneDrive\\Desktop");
  EXPECT_EQ(disaAktarimKlasoru(o), "Documents\\VERNOK");
  EXPECT_EQ(geciciKlasor(o), "C:\\Windows");
  // Set but empty counts as unset.
  o.APPDATA = "";
  EXPECT_EQ(baslatKlasoru(o), "Microsoft\\Windows\\Start Menu\\Programs\\VERNOK");
}

// Variables are added from the lowest priority to the highest, and each must override those before
// it: SystemRoot, USERPROFILE, TEMP, TMP.
TEST(Folders, TemporaryFolderFollowsThePlatformRule) {
  Ortam o;
  o.windows = true;
  o.SystemRoot = "C:\\WINDOWS";
  EXPECT_EQ(geciciKlasor(o), "C:\\WINDOWS");
  o.USERPROFILE = "C:\\Users\\a";
  EXPECT_EQ(geciciKlasor(o), "C:\\Users\\a");
  o.TEMP = "D:\\temp\\";
  EXPECT_EQ(geciciKlasor(o), "D:\\temp");
  // An empty TMP is skipped, so TEMP still decides.
  o.TMP = "";
  EXPECT_EQ(geciciKlasor(o), "D:\\temp");
  o.TMP = "E:\\tmp";
  EXPECT_EQ(geciciKlasor(o), "E:\\tmp");

  // Outside Windows only TMPDIR is tried here, with /tmp as the default. The trailing slash of
  // TMPDIR must not be doubled when the file name is added.
  Ortam p;
  p.windows = false;
  EXPECT_EQ(geciciKlasor(p), "/tmp");
  p.TMPDIR = "/var/tmp/";
  EXPECT_EQ(geciciSimgeDosyasi(p, "ganel"), "/var/tmp/vernok-ganel.ico");
}

TEST(Folders, EditionFileName) {
  // Hyphens are dropped and the rest is put in capitals, so a-b becomes AB.exe. Both ı and i
  // become I, not the Turkish İ, and an empty key leaves just the extension.
  const std::vector<std::pair<std::string, std::string>> tablo = {
      {"nolte", "NOLTE.exe"}, {"a-b", "AB.exe"}, {"--x-", "X.exe"}, {"ıi", "II.exe"}, {"", ".exe"}};
  for (const auto& [anahtar, dosya] : tablo) EXPECT_EQ(tekilDosya({anahtar, "", "", "", ""}), dosya) << anahtar;
  Ortam o = windowsOrtami();
  // The folder name, unlike the file name, keeps the key's letters and case.
  EXPECT_EQ(tekilKlasor(o, {"Karışık", "", "", "", ""}), "C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK-Karışık");
}

TEST(Folders, InstalledCopyIsRecognisedInAnyLetterCase) {
  const Ortam o = windowsOrtami();
  struct Durum {
    std::string exe;
    bool kurulu;
  };
  // What counts is the folder directly holding the program, whatever the file is called: x.exe in
  // it matches once the dot element is removed. A subfolder does not match, nor does VERNOK-nolte,
  // which merely starts with the same text.
  const std::vector<Durum> tablo = {
      {"C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK\\VERNOK.exe", true},
      {"c:\\users\\A\\APPDATA\\local\\programs\\vernok\\vernok.exe", true},
      {"C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK\\.\\x.exe", true},
      {"C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK-nolte\\NOLTE.exe", false},
      {"C:\\Users\\a\\AppData\\Local\\Programs\\VERNOK\\simge\\x.exe", false},
      {"C:\\Users\\a\\Downloads\\VERNOK.exe", false},
      {"C:\\Users\\A~1\\AppData\\Local\\Programs\\VERNOK\\VERNOK.exe", false},  // short names differ
      {"VERNOK.exe", false},
      {"", false},
  };
  for (const auto& d : tablo) EXPECT_EQ(kuruluMu(o, d.exe), d.kurulu) << d.exe;
}

// Gives each test a new, empty directory and deletes it afterwards, so the tests do not see each
// other's files.
class RealFolders : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char sablon[] = "/tmp/vn-folders-XXXXXX";
    ASSERT_NE(mkdtemp(sablon), nullptr);
    kok = sablon;
  }
  void TearDown() override { fs::remove_all(kok); }
  fs::path kok;
};

TEST_F(RealFolders, DesktopOrOneDriveDesktop) {
  Ortam o;
  o.windows = false;
  o.USERPROFILE = kok.string();
  // Neither exists: the OneDrive desktop, untested.
  EXPECT_EQ(masaustu(o), (kok / "OneDrive" / "Desktop").string());
  // Creating the folder changes nothing, since this path was already the answer when neither
  // existed.
  fs::create_directories(kok / "OneDrive" / "Desktop");
  EXPECT_EQ(masaustu(o), (kok / "OneDrive" / "Desktop").string());
  // A file named Desktop is not a desktop folder.
  std::ofstream(kok / "Desktop") << "x";
  EXPECT_EQ(masaustu(o), (kok / "OneDrive" / "Desktop").string());
  // The file has to go first, because a directory cannot be created under a name that is taken.
  fs::remove(kok / "Desktop");
  fs::create_directory(kok / "Desktop");
  // Both folders exist now, and the plain Desktop wins.
  EXPECT_EQ(masaustu(o), (kok / "Desktop").string());
  // Extra separators at the end of the home path must not show up in the result.
  o.USERPROFILE = kok.string() + "//";
  EXPECT_EQ(masaustu(o), (kok / "Desktop").string());
}

TEST_F(RealFolders, DirVarAndFileVar) {
  fs::create_directory(kok / "klasör");
  std::ofstream(kok / "dosya.json") << "{}";
  fs::create_symlink(kok / "klasör", kok / "klasöre-bağ");
  fs::create_symlink(kok / "dosya.json", kok / "dosyaya-bağ");
  // The target is never created, so this link exists but leads nowhere.
  fs::create_symlink(kok / "yok", kok / "kırık-bağ");
  struct Durum {
    std::string yol;
    bool klasor;
    bool dosya;
  };
  const std::string k = kok.string();
  // Links are judged by their target, so the broken one is neither a folder nor a file. A path
  // that continues below a file, one with invalid UTF-8 and one with a NUL inside must give false
  // without throwing. If the NUL row were cut at the NUL, it would name the existing dosya.json.
  // /dev/null shows that fileVar accepts things that are not regular files.
  const std::vector<Durum> tablo = {
      {k + "/klasör", true, false},
      {k + "/klasör/", true, false},
      {k + "/dosya.json", false, true},
      {k + "/klasöre-bağ", true, false},
      {k + "/dosyaya-bağ", false, true},
      {k + "/kırık-bağ", false, false},
      {k + "/yok", false, false},
      {k + "/dosya.json/alt", false, false},
      {"", false, false},
      {k + "/dosya.json" + std::string("\0x", 2), false, false},
      {k + "/\xff\xfe", false, false},
      {"/dev/null", false, true},
  };
  for (const auto& d : tablo) {
    EXPECT_EQ(dirVar(d.yol), d.klasor) << d.yol;
    EXPECT_EQ(fileVar(d.yol), d.dosya) << d.yol;
  }
}

// The variables are changed between calls, so a value cached from the first read would fail the
// later checks. All three are unset by the end, which keeps them from leaking into other tests in
// the same process.
TEST(Environment, ReadsTheProcessEnvironmentEachTime) {
  ::setenv("LOCALAPPDATA", "/tmp/vn-yerel/", 1);
  ::unsetenv("USERPROFILE");
  ::setenv("APPDATA", "", 1);
  const Ortam o = ortamOku();
  EXPECT_EQ(o.LOCALAPPDATA, "/tmp/vn-yerel/");
  // An unset variable reads as nullopt, while one set to nothing reads as an empty string.
  EXPECT_EQ(o.USERPROFILE, std::nullopt);
  EXPECT_EQ(o.APPDATA, "");
  EXPECT_EQ(veriKlasoru(), "/tmp/vn-yerel/VERNOK/Veri");
  ::setenv("LOCALAPPDATA", "/tmp/başka", 1);
  EXPECT_EQ(veriKlasoru(), "/tmp/başka/VERNOK/Veri");
  ::unsetenv("LOCALAPPDATA");
  ::setenv("USERPROFILE", "/home/a", 1);
  // With LOCALAPPDATA gone, the path is built from the home folder plus AppData/Local.
  EXPECT_EQ(kurulumKlasoru(), "/home/a/AppData/Local/Programs/VERNOK");
  ::unsetenv("USERPROFILE");
  ::unsetenv("APPDATA");
}

}  // namespace
}  // namespace vn
