// Real program starts: the child receives every argument exactly as given, the exit
// code comes back, a hidden run has no console, bare names never run a program that
// lies beside the executable.
#include "core/win/winapi.hpp"

#include <windows.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

namespace vn::win {
namespace {

// The child program is looked for beside the test program, so the tests do not depend on the
// working directory.
std::filesystem::path buKlasor() {
  auto yol = GetModuleFileNameW(GetModuleHandleExW(0, nullptr));
  return std::filesystem::path(reinterpret_cast<const wchar_t*>(yol.value().c_str())).parent_path();
}

// The copy is made while the temporary wide string still exists, so the result stays valid.
std::u16string u(const std::filesystem::path& p) {
  return std::u16string(reinterpret_cast<const char16_t*>(p.wstring().c_str()));
}

// The child learns where to write from an environment variable it inherits, and okunan() reads
// that file back. The process id in the name keeps test programs running at the same time apart.
class Win32Surec : public ::testing::Test {
 protected:
  void SetUp() override {
    cikti = std::filesystem::temp_directory_path() /
            (L"vn-cocuk-" + std::to_wstring(::GetCurrentProcessId()) + L".bin");
    std::filesystem::remove(cikti);
    ::SetEnvironmentVariableW(L"VN_COCUK_CIKTI", cikti.wstring().c_str());
  }
  void TearDown() override {
    ::SetEnvironmentVariableW(L"VN_COCUK_CIKTI", nullptr);
    std::error_code e;
    // The form with an error code does not throw, as some tests leave no file behind.
    std::filesystem::remove(cikti, e);
  }
  // Each NUL ends one argument, so "a", NUL, NUL gives "a" and an empty one. Text without its NUL
  // is left out, and a missing file gives an empty list.
  std::vector<std::u16string> okunan() {
    std::ifstream f(cikti, std::ios::binary);
    std::string bayt((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::u16string metin(bayt.size() / 2, u'\0');
    std::memcpy(metin.data(), bayt.data(), metin.size() * 2);
    std::vector<std::u16string> args;
    std::size_t bas = 0;
    for (std::size_t i = 0; i < metin.size(); ++i) {
      if (metin[i] == 0) {
        args.push_back(metin.substr(bas, i - bas));
        bas = i + 1;
      }
    }
    return args;
  }
  std::filesystem::path cikti;
};

TEST_F(Win32Surec, ArgumanlarOldugeGibiUlasir) {
  // Chosen for what splitting a command line gets wrong: empty and blank arguments, quotes,
  // backslashes at the end or before a quote, and characters outside ASCII.
  const std::vector<std::u16string> args = {
      u"url.dll,FileProtocolHandler",
      u"https://a.b/?x=1&y=2 3",
      u"",
      u" ",
      u"a b",
      u"\"",
      u"\"\"",
      u"a\"b",
      u"\\",
      u"a\\",
      u"C:\\Program Files\\",
      u"C:\\yol\\\\ son\\\\",
      u"\\\\sunucu\\pay",
      u"a\\\"b",
      u"-Command",
      u"& { Write-Host 'İ' \"x\" } | Out-Null",
      u"Ayşe Öztürk — ığüşöçİĞÜŞÖÇ",
      u"日本語 テキスト",
      u"🙂\tsekme",
      u"%PATH% ^ < > | &",
  };
  Komut k;
  k.program = u(buKlasor() / L"vn_win_child.exe");
  k.argumanlar = args;
  auto sonuc = surecCalistir(k);
  ASSERT_TRUE(sonuc.basladi()) << sonuc.hata;
  // The child answers 100 plus the number of arguments, without its own name: twenty here, so 120.
  EXPECT_EQ(sonuc.cikisKodu, 100u + args.size());
  auto gelen = okunan();
  // Stops here on a wrong count, since the loop below indexes both lists.
  ASSERT_EQ(gelen.size(), args.size());
  for (std::size_t i = 0; i < args.size(); ++i) EXPECT_EQ(gelen[i], args[i]) << "argument " << i;
}

TEST_F(Win32Surec, BoslukluYoldakiProgram) {
  auto klasor = std::filesystem::temp_directory_path() / L"vn deneme klasörü";
  std::filesystem::create_directories(klasor);
  auto kopya = klasor / L"çocuk program.exe";
  std::filesystem::copy_file(buKlasor() / L"vn_win_child.exe", kopya,
                             std::filesystem::copy_options::overwrite_existing);
  Komut k;
  k.program = u(kopya);
  k.argumanlar = {u"tek"};
  k.gizli = true;
  auto sonuc = surecCalistir(k);
  ASSERT_TRUE(sonuc.basladi()) << sonuc.hata;
  EXPECT_EQ(sonuc.cikisKodu, 101u);
  EXPECT_EQ(okunan(), std::vector<std::u16string>{u"tek"});
  std::filesystem::remove_all(klasor);
}

TEST_F(Win32Surec, AyriBaslatmaBeklemez) {
  Komut k;
  k.program = u(buKlasor() / L"vn_win_child.exe");
  k.argumanlar = {u"ayrı", u"başlatma"};
  // An empty text means that the start succeeded. There is no exit code to wait for.
  ASSERT_EQ(surecBaslat(k), "");
  // Looks every 25 ms, for ten seconds at most. A file that is only half written yields fewer than
  // two arguments, so the loop goes on.
  for (int i = 0; i < 400 && okunan().size() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_EQ(okunan(), (std::vector<std::u16string>{u"ayrı", u"başlatma"}));
}

TEST_F(Win32Surec, CmdHamKuyrukDegismedenUlasir) {
  Komut k;
  k.program = u"cmd";
  k.argumanlar = {u"/C"};
  // hamKuyruk goes behind the arguments as it stands; cmd reads it as a command and exits with 3.
  k.hamKuyruk = u"exit 3";
  k.gizli = true;
  auto sonuc = surecCalistir(k);
  ASSERT_TRUE(sonuc.basladi()) << sonuc.hata;
  EXPECT_EQ(sonuc.cikisKodu, 3u);
}

// CreateProcess would look beside the executable first; the layer looks in the
// system folders, so a planted cmd.exe there never runs.
TEST_F(Win32Surec, YaninadakiAyniAdliProgramCalismaz) {
  auto sahte = buKlasor() / L"cmd.exe";
  std::filesystem::copy_file(buKlasor() / L"vn_win_child.exe", sahte,
                             std::filesystem::copy_options::overwrite_existing);
  Komut k;
  k.program = u"cmd";
  k.argumanlar = {u"/C"};
  k.hamKuyruk = u"exit 5";
  k.gizli = true;
  auto sonuc = surecCalistir(k);
  // Removed before the first assertion, so that a failing one can't leave a false cmd.exe beside
  // the tests.
  std::filesystem::remove(sahte);
  ASSERT_TRUE(sonuc.basladi()) << sonuc.hata;
  EXPECT_EQ(sonuc.cikisKodu, 5u);  // the planted child would have answered 103
  // The child would have written its arguments, so the absence of output shows as well that it
  // never ran.
  EXPECT_TRUE(okunan().empty());
}

TEST_F(Win32Surec, BulunamayanProgramHataVerir) {
  Komut k;
  k.program = u"vn-boyle-bir-program-yok";
  auto sonuc = surecCalistir(k);
  EXPECT_FALSE(sonuc.basladi());
  // Searched only up to the last ASCII letter of the word, which keeps the check clear of
  // encoding.
  EXPECT_NE(sonuc.hata.find("bulunamad"), std::string::npos);
  EXPECT_FALSE(surecBaslat(k).empty());
  Komut yol;
  // A full path to a missing file has to fail just like a bare name that is not found.
  yol.program = u"C:\\vn-yok\\yok.exe";
  EXPECT_FALSE(surecCalistir(yol).basladi());
}

}  // namespace
}  // namespace vn::win
