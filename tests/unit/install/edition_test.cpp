// The edition runner, installation and removal on the simulated Windows over real folders.
#include "assets/embedded.hpp"
#include "install/edition.hpp"
#include "sim_fixture.hpp"

namespace vn {
namespace {

namespace fs = std::filesystem;
using deneme::dosyaIcerigi;
using deneme::dosyaYaz;

// One recorded window call. ekVar tells only whether extra bindings were passed, not which ones.
struct PencereCagrisi {
  std::string anahtar, adres, baslik;
  unsigned genislik = 0, yukseklik = 0;
  bool buyutulmus = false;
  bool ekVar = false;
};

// Runs the edition runner with windows that only record. The base fixture logs boxes and processes
// in olaylar and the callbacks below add window openings, so one list shows the order across all
// three.
class TekilSurum : public deneme::SimKurulum {
 protected:
  std::vector<PencereCagrisi> pencereler;
  std::vector<std::string> yerelPencereler;
  // Refers to the catalog's own record rather than a copy. The lookup is dereferenced unchecked,
  // so the key must exist.
  const uygulama& nolte = *tekilBul("nolte").kayit;

  // The callbacks capture this and write into the fixture's lists, so they must not be kept beyond
  // the test.
  TekilPencereler kayitci() {
    TekilPencereler p;
    p.pencere = [this](const std::string& a, const std::string& ad, const std::string& b, unsigned g, unsigned y,
                       bool m, const ekBaglamalar& ek) {
      olaylar.push_back("pencere " + a);
      pencereler.push_back({a, ad, b, g, y, m, static_cast<bool>(ek)});
    };
    p.yerelPencere = [this](const uygulama& k, const std::string& baslik) {
      olaylar.push_back("yerel " + k.Anahtar);
      yerelPencereler.push_back(k.Anahtar + "|" + baslik);
    };
    return p;
  }
  bool calistir(std::vector<std::string> arg, std::string_view anahtar = "nolte") {
    return tekilCalis(anahtar, arg, kayitci());
  }
  // Expects exactly one recorded window, so in a test with several runs it has to be called before
  // the second one. The identity is VERNOK.nolte, unlike the suite's VERNOK.Masaustu.nolte, which
  // keeps the two apart on the taskbar.
  void noltePenceresiAcildi() {
    // On failure this leaves only the helper, which protects the index below; the calling test
    // goes on.
    ASSERT_EQ(pencereler.size(), 1u);
    const PencereCagrisi& p = pencereler[0];
    EXPECT_EQ(p.anahtar, "nolte");
    EXPECT_EQ(p.adres, nolte.Adres);
    EXPECT_EQ(p.baslik, "NOLTE Satış");
    EXPECT_EQ(p.genislik, 1440u);
    EXPECT_EQ(p.yukseklik, 900u);
    EXPECT_TRUE(p.buyutulmus);
    EXPECT_FALSE(p.ekVar);
    EXPECT_EQ(win::sim::uygulamaKimlikleri(), std::vector<std::u16string>{u"VERNOK.nolte"});
  }
};

// Edition keys are matched with their case, so NOLTE is unknown. A refusal must leave no box,
// process, window or identity behind, because the caller then goes on with its own start-up, even
// when --kaldir is given.
TEST_F(TekilSurum, KeysThatNameNoRecordAreNotHandled) {
  for (std::string_view anahtar : {"", "yok", "NOLTE", "baslatici"}) {
    EXPECT_FALSE(calistir({"--kaldir"}, anahtar)) << anahtar;
  }
  EXPECT_TRUE(olaylar.empty());
  EXPECT_TRUE(win::sim::uygulamaKimlikleri().empty());
}

// The running program is itself the installed copy, so the run must neither ask nor start another
// process.
TEST_F(TekilSurum, StartedFromTheEditionFolderOpensWithoutAQuestion) {
  fs::create_directories(tekilKlasor(nolte));
  dosyaYaz(tekilExe(ortamOku(), nolte), "MZ");
  calisanExe(tekilExe(ortamOku(), nolte));
  EXPECT_TRUE(calistir({}));
  EXPECT_TRUE(win::sim::mesajKutulari().empty());
  EXPECT_TRUE(win::sim::surecler().empty());
  noltePenceresiAcildi();
}

TEST_F(TekilSurum, StartedFromTheEditionFolderInOtherCaseEvenWithoutTheFile) {
  std::string klasor = tekilKlasor(nolte);
  // The key nolte has five letters and ends the folder name, so replacing the last five characters
  // changes only their case. Nothing is created on disk: the folder of the running path decides
  // alone, and the file name baska.exe does not matter.
  klasor.replace(klasor.size() - 5, 5, "NOLTE");  // .../VERNOK-NOLTE
  calisanExe(klasor + "/baska.exe");
  EXPECT_TRUE(calistir({}));
  EXPECT_TRUE(win::sim::mesajKutulari().empty());
  noltePenceresiAcildi();
}

// The running path lies elsewhere, and only the file in the edition folder shows that the program
// is installed. That copy must be neither started nor overwritten. The words --uygulama olvar have
// no effect: an edition opens its own program.
TEST_F(TekilSurum, AlreadyInstalledElsewhereOpensHereWithoutStartingTheCopy) {
  fs::create_directories(tekilKlasor(nolte));
  dosyaYaz(tekilExe(ortamOku(), nolte), "MZ kurulu");
  EXPECT_TRUE(calistir({"--uygulama", "olvar"}));
  EXPECT_TRUE(win::sim::mesajKutulari().empty());
  EXPECT_TRUE(win::sim::surecler().empty());
  EXPECT_EQ(dosyaIcerigi(tekilExe(ortamOku(), nolte)), "MZ kurulu");
  noltePenceresiAcildi();
}

// No answer is set up, and the fixture's default declines. Declining leaves no edition folder
// behind, so the second run finds nothing installed and asks again.
TEST_F(TekilSurum, AnsweringNoOpensOnceAndTheNextStartAsksAgain) {
  EXPECT_TRUE(calistir({}));
  auto kutular = win::sim::mesajKutulari();
  ASSERT_EQ(kutular.size(), 1u);
  EXPECT_EQ(utf8Metin(kutular[0].baslik), "NOLTE Satış Kurulum");
  EXPECT_EQ(utf8Metin(kutular[0].metin), tekilSoruMetni(nolte));
  EXPECT_EQ(kutular[0].tur, 36u);
  EXPECT_EQ(kutular[0].sahip, nullptr);
  EXPECT_FALSE(fs::exists(tekilKlasor(nolte)));
  EXPECT_TRUE(win::sim::surecler().empty());
  noltePenceresiAcildi();

  EXPECT_TRUE(calistir({}));
  EXPECT_EQ(win::sim::mesajKutulari().size(), 2u);
  EXPECT_EQ(pencereler.size(), 2u);
}

// The whole installation: program and icon are in place, the shortcut script runs before the
// uninstall entry's script, and the installed copy is started last. This process opens no window
// and sets no identity, since the new copy takes over.
TEST_F(TekilSurum, AnsweringYesInstallsAndHandsOverToTheInstalledCopy) {
  cevap(win::id::Yes);
  EXPECT_TRUE(calistir({}));
  const std::string exe = tekilExe(ortamOku(), nolte);
  EXPECT_EQ(dosyaIcerigi(exe), "MZ indirilen program");
  EXPECT_FALSE(fs::exists(exe + ".yeni"));
  EXPECT_EQ(dosyaIcerigi(tekilSimge(ortamOku(), nolte)), gomulu("simge/nolte.ico"));
  EXPECT_TRUE(fs::is_directory(baslatKlasoru()));

  auto surecler = win::sim::surecler();
  ASSERT_EQ(surecler.size(), 3u);
  EXPECT_EQ(betigi(surecler[0]), tekilKisayolBetigi(ortamOku(), nolte));
  EXPECT_EQ(betigi(surecler[1]), tekilKayitBetigi(ortamOku(), nolte));
  EXPECT_EQ(utf8Metin(surecler[2].komut.program), exe);
  EXPECT_TRUE(surecler[2].komut.argumanlar.empty());
  EXPECT_FALSE(surecler[2].komut.gizli);
  // Not waited for, so this process can end while the installed copy runs.
  EXPECT_FALSE(surecler[2].beklendi);

  auto kutular = win::sim::mesajKutulari();
  ASSERT_EQ(kutular.size(), 2u);
  EXPECT_EQ(utf8Metin(kutular[1].baslik), "NOLTE Satış");
  EXPECT_EQ(utf8Metin(kutular[1].metin),
            "NOLTE Satış kuruldu. Masaüstündeki ve Başlat menüsündeki kısayoldan açabilirsiniz.\n\nŞimdi açılıyor…");
  EXPECT_EQ(kutular[1].tur, 0x40u);
  // The separate lists of boxes and processes cannot show their order against each other; this one
  // proves that the closing box comes before the new copy starts.
  EXPECT_EQ(olaylar, (std::vector<std::string>{"kutu NOLTE Satış Kurulum", "süreç powershell", "süreç powershell",
                                               "kutu NOLTE Satış", "süreç " + exe}));
  EXPECT_TRUE(pencereler.empty());
  EXPECT_TRUE(win::sim::uygulamaKimlikleri().empty());
}

TEST_F(TekilSurum, FailedInstallIsShownAndTheProgramOpensUninstalled) {
  cevap(win::id::Yes);
  // Processes now end with status 1, so the first script already fails. Its status goes into the
  // message, the second script is skipped and the program opens from where it is.
  surecCevabi(1);
  EXPECT_TRUE(calistir({}));
  auto kutular = win::sim::mesajKutulari();
  ASSERT_EQ(kutular.size(), 2u);
  EXPECT_EQ(utf8Metin(kutular[1].baslik), "NOLTE Satış");
  EXPECT_EQ(utf8Metin(kutular[1].metin), "Kurulum tamamlanamadı: exit status 1\n\nProgram kurulmadan açılacak.");
  EXPECT_EQ(win::sim::surecler().size(), 1u) << "no uninstall entry after a failed shortcut script";
  noltePenceresiAcildi();
}

// PowerShell stand-ins that never end (PowerShell cannot run here).
TEST_F(TekilSurum, PowerShellThatNeverEndsIsReportedAsATimeOutAndLeavesNoHalfMadeEntry) {
  cevap(win::id::Yes);
  win::sim::surecYanitlayici([](const win::Komut& k) {
    win::SurecSonucu s;
    s.zamanAsimi = k.program == u"powershell";
    return s;
  });
  EXPECT_TRUE(calistir({}));
  auto kutular = win::sim::mesajKutulari();
  ASSERT_EQ(kutular.size(), 2u);
  EXPECT_EQ(utf8Metin(kutular[1].metin), "Kurulum tamamlanamadı: zaman aşımı\n\nProgram kurulmadan açılacak.");
  EXPECT_EQ(win::sim::surecler().size(), 1u) << "no uninstall entry after the shortcut script timed out";
  // The limit of one minute travels with the command as 60000 ms. The simulator only records it,
  // so the test does not wait.
  EXPECT_EQ(win::sim::surecler()[0].sinirMs, 60000u);
  noltePenceresiAcildi();

  // Shortcuts in time, the entry's script hangs: the entry is removed again.
  std::filesystem::remove_all(yerelKlasor / "Programs");  // installed above: no offer otherwise
  // The reset has to come before the new running path and answer, which it would otherwise wipe.
  win::sim::sifirla();
  calisanExe(indirilen.string());
  cevap(win::id::Yes);
  int calisma = 0;
  win::sim::surecYanitlayici([&calisma](const win::Komut& k) {
    win::SurecSonucu s;
    // The counter is reached only when the program is PowerShell, so 2 means the second script,
    // which writes the uninstall entry. The first one, for the shortcuts, succeeds.
    s.zamanAsimi = k.program == u"powershell" && ++calisma == 2;
    return s;
  });
  EXPECT_TRUE(calistir({}));
  const auto runs = win::sim::surecler();
  ASSERT_GE(runs.size(), 3u);
  // A script stopped by the time limit may have written part of the entry, so the third process
  // must delete it.
  EXPECT_EQ(betigi(runs[2]), tekilKayitSilBetigi(nolte));
}

// The option counts at any position and in any case, but only as a whole word. Removal asks no
// question and opens no window: it runs the entry script, shows its box and starts cmd last.
TEST_F(TekilSurum, KaldirAsAWholeArgumentInAnyCaseRemoves) {
  const std::vector<std::string> kaldiran[] = {{"--kaldir"}, {"x", "--KALDIR"}, {"--Kaldir", "--uygulama"}};
  for (const auto& arg : kaldiran) {
    SCOPED_TRACE(::testing::PrintToString(arg));
    win::sim::sifirla();
    calisanExe(indirilen.string());
    cevap(win::id::No);
    surecCevabi(0);
    olaylar.clear();
    EXPECT_TRUE(calistir(arg));
    EXPECT_EQ(olaylar, (std::vector<std::string>{"süreç powershell", "kutu NOLTE Satış", "süreç cmd"}));
    EXPECT_TRUE(pencereler.empty());
  }
  const std::vector<std::string> kaldirmayan[] = {{"--kaldirma"}, {"x--kaldir"}, {"--kaldir "}, {"-kaldir"}};
  for (const auto& arg : kaldirmayan) {
    SCOPED_TRACE(::testing::PrintToString(arg));
    // Only the event list is cleared. The answer No from the last round above still holds, so each
    // near miss asks the question and then opens the window.
    olaylar.clear();
    EXPECT_TRUE(calistir(arg));
    EXPECT_EQ(olaylar, (std::vector<std::string>{"kutu NOLTE Satış Kurulum", "pencere nolte"}));
  }
}

// Removal takes only what belongs to the edition: NOLTE.lnk on the desktop and the window file in
// the data folder must survive it.
TEST_F(TekilSurum, RemovalDeletesItsShortcutsEntryAndLastTheFolder) {
  const std::string baslat = baslatKlasoru();
  fs::create_directories(baslat);
  dosyaYaz(fs::path(baslat) / "NOLTE Satış.lnk", "x");
  dosyaYaz(ev / "Desktop" / "NOLTE Satış.lnk", "x");
  dosyaYaz(ev / "Desktop" / "NOLTE.lnk", "suite");
  fs::create_directories(veriKlasoru());
  dosyaYaz(fs::path(veriKlasoru()) / "pencere-nolte.json", "{}");

  tekilKaldir(nolte);
  EXPECT_FALSE(fs::exists(baslat)) << "an empty Start-menu folder goes";
  EXPECT_FALSE(fs::exists(ev / "Desktop" / "NOLTE Satış.lnk"));
  EXPECT_TRUE(fs::exists(ev / "Desktop" / "NOLTE.lnk"));
  EXPECT_TRUE(fs::exists(fs::path(veriKlasoru()) / "pencere-nolte.json"));
  auto surecler = win::sim::surecler();
  ASSERT_EQ(surecler.size(), 2u);
  EXPECT_EQ(betigi(surecler[0]), tekilKayitSilBetigi(nolte));
  // The folder goes last and through a delayed command, because Windows does not let a running
  // program's file be deleted.
  gecikmeliSilmeOlmali(surecler[1], tekilKlasor(nolte));
  auto kutular = win::sim::mesajKutulari();
  ASSERT_EQ(kutular.size(), 1u);
  EXPECT_EQ(utf8Metin(kutular[0].metin),
            "NOLTE Satış bu bilgisayardan kaldırıldı. Verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız "
            "yerden devam edersiniz.");
  EXPECT_EQ(kutular[0].tur, 0x40u);
}

// The Start-menu folder can hold shortcuts of other programs, so it may go only once it is empty.
TEST_F(TekilSurum, RemovalKeepsAStartMenuFolderThatStillHoldsSomething) {
  const std::string baslat = baslatKlasoru();
  fs::create_directories(baslat);
  dosyaYaz(fs::path(baslat) / "NOLTE Satış.lnk", "x");
  dosyaYaz(fs::path(baslat) / "VERNOK Masaüstü.lnk", "x");
  tekilKaldir(nolte);
  EXPECT_TRUE(fs::exists(fs::path(baslat) / "VERNOK Masaüstü.lnk"));
  EXPECT_FALSE(fs::exists(fs::path(baslat) / "NOLTE Satış.lnk"));
}

// A local program's record goes to yerelPencere instead of pencere, but its identity has the same
// form.
TEST_F(TekilSurum, LocalProgramEditionOpensTheLocalWindow) {
  fs::create_directories(tekilKlasor(*tekilBul("irves").kayit));
  dosyaYaz(tekilExe(ortamOku(), *tekilBul("irves").kayit), "MZ");
  EXPECT_TRUE(calistir({}, "irves"));
  EXPECT_EQ(yerelPencereler, std::vector<std::string>{"irves|IRVES Kiosk"});
  EXPECT_TRUE(pencereler.empty());
  EXPECT_EQ(win::sim::uygulamaKimlikleri(), std::vector<std::u16string>{u"VERNOK.irves"});
}

// Both window functions are empty. The run still asks its question and returns true, so the caller
// does not go on to the suite.
TEST_F(TekilSurum, WithoutAWindowTheRunEndsAfterTheOffer) {
  EXPECT_TRUE(tekilCalis("nolte", {}, TekilPencereler{}));
  EXPECT_EQ(win::sim::mesajKutulari().size(), 1u);
}

TEST_F(TekilSurum, EditionInstallReplacesAnOlderCopyAndSkipsAMissingIcon) {
  // A copy, because the key is changed below and the catalog's record must stay as it is.
  uygulama kayit = nolte;
  kayit.Anahtar = "deneme";  // no embedded icon of this name
  fs::create_directories(tekilKlasor(kayit));
  dosyaYaz(tekilExe(ortamOku(), kayit), "MZ eski");
  KurulumSonucu s = tekilKur(kayit);
  ASSERT_FALSE(s.hata);
  // yol is dereferenced only after the check that the installation reported no error. The old
  // content must be gone.
  EXPECT_EQ(dosyaIcerigi(*s.yol), "MZ indirilen program");
  EXPECT_FALSE(fs::exists(tekilSimge(ortamOku(), kayit)));
}

}  // namespace
}  // namespace vn
