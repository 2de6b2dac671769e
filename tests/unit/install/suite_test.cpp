// The suite's installation and removal on the simulated Windows over real folders.
#include <algorithm>

#include "assets/embedded.hpp"
#include "core/edition.hpp"
#include "install/suite.hpp"
#include "sim_fixture.hpp"

// Runs the suite's installation with kur and its removal with kaldir in temporary folders, then
// checks the files on disk, the recorded process starts and the message boxes. The base fixture
// points the environment at those folders and scripts the answers before each test. An install
// puts the program copy in place, then runs one PowerShell script for the shortcuts and another
// for the uninstall entry. Those scripts are recorded and never executed, so the tests compare
// their text and not their effect.
std::string_view vn::tekilAnahtar() { return ""; }

namespace vn {
namespace {

namespace fs = std::filesystem;
using deneme::dosyaIcerigi;
using deneme::dosyaYaz;

class SuiteKurulum : public deneme::SimKurulum {};

TEST_F(SuiteKurulum, InstallsCopyIconsShortcutScriptThenUninstallEntry) {
  // One key is a web product and the other a local program. Both are handed on as given; the
  // script builder is what leaves out "ganel".
  KurulumSonucu s = kur({"nolte", "ganel"});
  ASSERT_FALSE(s.hata) << *s.hata;
  ASSERT_TRUE(s.yol);
  EXPECT_EQ(*s.yol, kurulumExe());
  EXPECT_EQ(dosyaIcerigi(*s.yol), "MZ indirilen program");
  EXPECT_EQ(fs::status(*s.yol).permissions() & fs::perms::all, fs::perms(0755));
  // The .yeni name is only a step on the way to the final file, so nothing may remain under it
  // after a successful install.
  EXPECT_FALSE(fs::exists(*s.yol + ".yeni"));
  EXPECT_TRUE(fs::is_directory(baslatKlasoru()));

  int simge = 0;
  for (const GomuluDosya& d : gomuluDosyalar()) {
    // The prefix "simge/" is six characters long, so substr(6) leaves the bare file name:
    // "simge/olvar.ico" becomes "olvar.ico".
    if (d.ad.substr(0, 6) != "simge/") continue;
    fs::path yazilan = fs::path(simgeKlasoru()) / std::string(d.ad.substr(6));
    // Only the .ico files belong on disk, for use by the shortcuts; other embedded images must
    // stay inside the program.
    if (d.ad.ends_with(".ico")) {
      ++simge;
      EXPECT_EQ(dosyaIcerigi(yazilan), d.icerik) << d.ad;
    } else {
      EXPECT_FALSE(fs::exists(yazilan)) << d.ad;
    }
  }
  EXPECT_EQ(simge, 13);
  // The first count proves that the loop met its icons, the second that the folder holds nothing
  // besides them.
  EXPECT_EQ(deneme::ogeSayisi(simgeKlasoru()), 13);

  auto s2 = win::sim::surecler();
  // A stop is needed here, because the next lines index the list. Order matters too: shortcuts
  // first, uninstall entry second.
  ASSERT_EQ(s2.size(), 2u);
  EXPECT_EQ(betigi(s2[0]), suiteKisayolBetigi(ortamOku(), {"nolte", "ganel"}));
  EXPECT_EQ(betigi(s2[1]), suiteKayitBetigi(ortamOku()));
  EXPECT_TRUE(win::sim::mesajKutulari().empty());
}

TEST_F(SuiteKurulum, FromTheInstalledCopyNothingIsCopiedButEverythingIsRemade) {
  fs::create_directories(kurulumKlasoru());
  // The content differs from that of the download, so the later check shows which file ended up in
  // the install folder.
  dosyaYaz(kurulumExe(), "MZ kurulu kopya");
  calisanExe(kurulumExe());
  KurulumSonucu s = kur({});
  ASSERT_FALSE(s.hata);
  EXPECT_EQ(dosyaIcerigi(kurulumExe()), "MZ kurulu kopya");
  EXPECT_FALSE(fs::exists(kurulumExe() + ".yeni"));
  auto s2 = win::sim::surecler();
  ASSERT_EQ(s2.size(), 2u);
  EXPECT_EQ(betigi(s2[0]), suiteKisayolBetigi(ortamOku(), {}));
  EXPECT_EQ(betigi(s2[1]), suiteKayitBetigi(ortamOku()));
}

TEST_F(SuiteKurulum, RunningFromTheInstallFolderInOtherLetterCaseCopiesNothing) {
  fs::create_directories(kurulumKlasoru());
  dosyaYaz(kurulumExe(), "MZ kurulu kopya");
  std::string yol = kurulumExe();
  // On a disk that tells letter case apart, the changed path names no file, so trying to copy from
  // it would give an error. The install passes only if the paths are compared without regard to
  // case.
  std::replace(yol.begin(), yol.end(), 'V', 'v');  // .../Programs/vERNOK/vERNOK.exe
  calisanExe(yol);
  ASSERT_FALSE(kur({}).hata);
  EXPECT_EQ(dosyaIcerigi(kurulumExe()), "MZ kurulu kopya");
}

TEST_F(SuiteKurulum, AnOlderInstalledCopyIsReplaced) {
  fs::create_directories(kurulumKlasoru());
  dosyaYaz(kurulumExe(), "MZ eski sürüm");
  // Imitates an install that was interrupted. The leftover must neither block the new copy nor
  // survive it.
  dosyaYaz(kurulumExe() + ".yeni", "yarım kalmış");
  ASSERT_FALSE(kur({}).hata);
  EXPECT_EQ(dosyaIcerigi(kurulumExe()), "MZ indirilen program");
  EXPECT_FALSE(fs::exists(kurulumExe() + ".yeni"));
}

TEST_F(SuiteKurulum, FailingShortcutScriptKeepsTheCopyAndWritesNoEntry) {
  struct Durum {
    std::uint32_t kod;
    std::string baslamadi;
    std::string hata;
  };
  // The error is a fixed prefix plus the reason: exit code 1 gives "exit status 1", while a start
  // failure gives its own text even though the exit code is 0.
  const Durum tablo[] = {
      {1, "", "kısayollar oluşturulamadı: exit status 1"},
      {0, "exec: \"powershell\": executable file not found",
       "kısayollar oluşturulamadı: exec: \"powershell\": executable file not found"},
  };
  for (const Durum& d : tablo) {
    SCOPED_TRACE(d.hata);
    // The reset drops the recorded runs and answers, so the program path and the process answer
    // are set again. The disk is untouched, and the second row installs over the first row's copy.
    win::sim::sifirla();
    calisanExe(indirilen.string());
    surecCevabi(d.kod, d.baslamadi);
    KurulumSonucu s = kur({});
    // Path and error are both set in this case: the program is in place, only its shortcuts
    // failed. Callers must therefore not take a path as proof of full success.
    ASSERT_TRUE(s.yol);
    EXPECT_EQ(*s.yol, kurulumExe());
    ASSERT_TRUE(s.hata);
    EXPECT_EQ(*s.hata, d.hata);
    EXPECT_EQ(dosyaIcerigi(kurulumExe()), "MZ indirilen program");
    EXPECT_EQ(win::sim::surecler().size(), 1u);
  }
}

// PowerShell stand-ins that never end (PowerShell cannot run here). `pencere` gets a
// message posted while the run hangs, as a user's click would arrive.
int gIslenenMesaj = 0;
// The counter is a global because a window procedure is a plain function and cannot capture a
// test's variables. Everything except the one private message gets default handling.
win::Lresult sayanPencere(win::Hwnd h, std::uint32_t m, win::Wparam w, win::Lparam l) {
  if (m == win::wm::App + 7) {
    ++gIslenenMesaj;
    return 0;
  }
  return win::DefWindowProcW(h, m, w, l);
}

TEST_F(SuiteKurulum, PowerShellThatNeverEndsIsEndedAtTheBoundAndTheWindowKeepsAnswering) {
  win::WindowClass wc;
  wc.lpfnWndProc = &sayanPencere;
  wc.lpszClassName = u"sayan";
  win::RegisterClassExW(wc);
  const win::Hwnd pencere = win::CreateWindowExW(0, u"sayan", u"", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  struct Durum {
    int bitmeyen;  // which PowerShell run hangs: 1 the shortcuts, 2 the uninstall entry
    std::optional<std::string> hata;
    std::size_t calisma;  // PowerShell runs in all
  };
  // In the first row the shortcut script hangs and nothing follows it. In the second, run 1 makes
  // the shortcuts, run 2 hangs on the entry and run 3 deletes that entry, three in all.
  const Durum tablo[] = {
      {1, "kısayollar oluşturulamadı: zaman aşımı", 1},
      // A half-made entry is taken away again; the install itself succeeded.
      {2, std::nullopt, 3},
  };
  for (const Durum& d : tablo) {
    SCOPED_TRACE(d.bitmeyen);
    int calisma = 0;
    gIslenenMesaj = 0;
    win::sim::surecYanitlayici([&](const win::Komut&) {
      win::SurecSonucu s;
      // The message is posted before the timeout is reported, so it is waiting in the queue while
      // the run counts as hanging.
      if (++calisma == d.bitmeyen) {
        win::PostMessageW(pencere, win::wm::App + 7, 0, 0);
        s.zamanAsimi = true;
      }
      return s;
    });
    // Records pile up across the rows, so each row looks only at what was added since this count.
    const std::size_t once = win::sim::surecler().size();
    KurulumSonucu s = kur({});
    ASSERT_TRUE(s.yol);
    EXPECT_EQ(s.hata, d.hata);
    EXPECT_EQ(gIslenenMesaj, 1);  // during the wait, not after it
    const std::vector<win::sim::SurecKaydi> runs = win::sim::surecler();
    ASSERT_EQ(runs.size() - once, d.calisma);
    // The limit of one minute holds for each run, including the one that cleans up.
    for (std::size_t i = once; i < runs.size(); ++i) EXPECT_EQ(runs[i].sinirMs, 60000u);
    if (d.calisma == 3) {
      EXPECT_NE(betigi(runs[once + 1]).find("New-Item -Path $p"), std::string::npos);
      EXPECT_EQ(betigi(runs[once + 2]), std::string(suiteKayitSilBetigi));
    }
  }
}

TEST_F(SuiteKurulum, RemovalWithAPowerShellThatNeverEndsStillTellsTheUser) {
  win::sim::surecYanitlayici([](const win::Komut& k) {
    win::SurecSonucu s;
    // Only PowerShell hangs; cmd answers normally, so the folder's deletion can still be started
    // after the box.
    s.zamanAsimi = k.program == u"powershell";
    return s;
  });
  kaldir();
  ASSERT_EQ(win::sim::mesajKutulari().size(), 1u);
  EXPECT_EQ(win::sim::surecler().back().komut.program, u"cmd");
}

TEST_F(SuiteKurulum, FailuresBeforeTheScriptGiveNoPath) {
  // The install folder's parent is a file.
  dosyaYaz(yerelKlasor / "Programs", "dosya");
  KurulumSonucu s = kur({});
  EXPECT_FALSE(s.yol);
  EXPECT_TRUE(s.hata);
  EXPECT_TRUE(win::sim::surecler().empty());
  // Clears the way again, so that the second case fails for its own reason, the missing program
  // file.
  fs::remove(yerelKlasor / "Programs");

  // The running executable cannot be read.
  calisanExe((ev / "Downloads" / "yok.exe").string());
  s = kur({});
  EXPECT_FALSE(s.yol);
  EXPECT_TRUE(s.hata);
  EXPECT_FALSE(fs::exists(kurulumExe()));
  EXPECT_TRUE(win::sim::surecler().empty());
}

TEST_F(SuiteKurulum, RemovalDeletesShortcutsAndEntryLeavesDataThenDeletesTheFolderLast) {
  fs::create_directories(baslatKlasoru());
  dosyaYaz(fs::path(baslatKlasoru()) / "VERNOK Masaüstü.lnk", "x");
  dosyaYaz(fs::path(baslatKlasoru()) / "NOLTE Satış.lnk", "x");  // an edition's, same folder
  const fs::path masa = ev / "Desktop";
  // The first four names are the suite's own. "MELVO B2B.lnk" differs from "MELVO-B2B.lnk" by a
  // single character and must stay, which shows that desktop links are matched by exact name.
  for (const char* ad : {"VERNOK Masaüstü.lnk", "OLVAR.lnk", "MELVO-B2B.lnk", "VERNOK Yönetim.lnk",
                         "NOLTE Satış.lnk", "MELVO B2B.lnk", "not.txt"})
    dosyaYaz(masa / ad, "x");
  fs::create_directories(veriKlasoru());
  dosyaYaz(fs::path(veriKlasoru()) / "urunler.json", "[1]");
  fs::create_directories(kurulumKlasoru());
  dosyaYaz(kurulumExe(), "MZ");

  kaldir();

  // The Start menu folder goes as a whole, including the edition's link inside it, unlike the
  // desktop.
  EXPECT_FALSE(fs::exists(baslatKlasoru()));
  for (const char* ad : {"VERNOK Masaüstü.lnk", "OLVAR.lnk", "MELVO-B2B.lnk", "VERNOK Yönetim.lnk"})
    EXPECT_FALSE(fs::exists(masa / ad)) << ad;
  for (const char* ad : {"NOLTE Satış.lnk", "MELVO B2B.lnk", "not.txt"}) EXPECT_TRUE(fs::exists(masa / ad)) << ad;
  EXPECT_EQ(dosyaIcerigi(fs::path(veriKlasoru()) / "urunler.json"), "[1]");
  EXPECT_TRUE(fs::exists(kurulumExe())) << "the folder is cmd's to delete, after this process";

  auto surecler = win::sim::surecler();
  ASSERT_EQ(surecler.size(), 2u);
  EXPECT_EQ(betigi(surecler[0]), suiteKayitSilBetigi);
  gecikmeliSilmeOlmali(surecler[1], kurulumKlasoru());
  auto kutular = win::sim::mesajKutulari();
  ASSERT_EQ(kutular.size(), 1u);
  EXPECT_EQ(utf8Metin(kutular[0].baslik), "VERNOK Masaüstü");
  EXPECT_EQ(utf8Metin(kutular[0].metin),
            "VERNOK Masaüstü kaldırıldı. Uygulama verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız "
            "yerden devam edersiniz.");
  // This is the information icon with a plain OK button.
  EXPECT_EQ(kutular[0].tur, 0x40u);
  EXPECT_EQ(kutular[0].sahip, nullptr);
  // The cmd start must come last: the box keeps this process alive until it is closed, and Windows
  // does not delete a program file that is still running.
  EXPECT_EQ(olaylar, (std::vector<std::string>{"süreç powershell", "kutu VERNOK Masaüstü", "süreç cmd"}));
}

TEST_F(SuiteKurulum, RemovalOfNothingStillTellsTheUser) {
  // Neither folders nor shortcuts exist here, yet the same three steps happen in the same order.
  kaldir();
  EXPECT_EQ(olaylar, (std::vector<std::string>{"süreç powershell", "kutu VERNOK Masaüstü", "süreç cmd"}));
}

}  // namespace
}  // namespace vn
