// Every PowerShell script text byte for byte, for Windows folders.
#include <gtest/gtest.h>

#include "core/catalog.hpp"
#include "core/folders.hpp"
#include "install/edition.hpp"
#include "install/powershell.hpp"
#include "install/suite.hpp"

namespace vn {
namespace {

// Compares the PowerShell text built for installing and removing the programs with expected text,
// character by character, without running a shell. windowsOrtami supplies a fixed environment for
// one user, and the folder constants below spell out the paths that follow from it. parca
// assembles one shortcut fragment from values that are already quoted; urunParcasi, suiteBasi and
// suiteBaslatBetigi stack such fragments into a whole script, so a test has to state just the part
// that varies. Other tests spell the script out as raw literals, so a mistake made alike in a
// helper and in the tested code would still show.
Ortam windowsOrtami(const std::string& kullanici = "a") {
  Ortam o;
  o.windows = true;
  o.USERPROFILE = "C:\\Users\\" + kullanici;
  o.LOCALAPPDATA = "C:\\Users\\" + kullanici + "\\AppData\\Local";
  o.APPDATA = "C:\\Users\\" + kullanici + "\\AppData\\Roaming";
  return o;
}

// The fragment with already-quoted values, written out independently of kisayol.
std::string parca(const std::string& lnk, const std::string& hedef, const std::string& arg, const std::string& simge,
                  const std::string& aciklama, const std::string& klasor) {
  // Nothing is quoted or escaped here, so a caller passes an empty value as two quote characters;
  // a truly empty string would give "$k.Arguments=;". The fragment also relies on $w having been
  // set earlier in the script.
  return "$k=$w.CreateShortcut(" + lnk + ");$k.TargetPath=" + hedef + ";$k.Arguments=" + arg +
         ";$k.IconLocation=" + simge + ";$k.Description=" + aciklama + ";$k.WorkingDirectory=" + klasor +
         ";$k.Save();";
}

// These paths are literals rather than calls to the folder functions, so a wrong folder shows up
// as a difference in the script. They match windowsOrtami only with its default user "a".
const std::string kur_ = R"(C:\Users\a\AppData\Local\Programs\VERNOK)";
const std::string baslat_ = R"(C:\Users\a\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\VERNOK)";
// Unlike the two paths above, this one depends on the disk as well: where a Desktop folder exists
// under the home, as in the install fixture, that folder is used instead.
const std::string masa_ = R"(C:\Users\a\OneDrive\Desktop)";  // no C:\Users\a\Desktop folder here

// Puts quotes around the text without doubling any inside it, so it fits only values that hold no
// apostrophe. Doubling is the job of psTirnak, which has its own table below.
std::string q(const std::string& s) { return "'" + s + "'"; }

// The link file is named after Ad, while the argument and the icon use Anahtar: OLVAR.lnk starts
// VERNOK.exe with "--uygulama olvar" and shows simge\olvar.ico. All products share the one suite
// program as target.
std::string urunParcasi(const std::string& klasor, const uygulama& u) {
  return parca(q(klasor + "\\" + u.Ad + ".lnk"), q(kur_ + "\\VERNOK.exe"), q("--uygulama " + u.Anahtar),
               q(kur_ + "\\simge\\" + u.Anahtar + ".ico,0"), q(u.Aciklama), q(kur_));
}

// The $w statement stands once at the very start, because each fragment after it calls
// $w.CreateShortcut. The two suite shortcuts differ only in their folder, Start menu first and
// desktop second.
std::string suiteBasi() {
  return "$w=New-Object -ComObject WScript.Shell;" +
         parca(q(baslat_ + "\\VERNOK Masaüstü.lnk"), q(kur_ + "\\VERNOK.exe"), "''",
               q(kur_ + "\\simge\\vernok.ico,0"), "'VERNOK ekosistem uygulamaları'", q(kur_)) +
         parca(q(masa_ + "\\VERNOK Masaüstü.lnk"), q(kur_ + "\\VERNOK.exe"), "''",
               q(kur_ + "\\simge\\vernok.ico,0"), "'VERNOK ekosistem uygulamaları'", q(kur_));
}

// The Start menu gets a shortcut for the whole catalog, in catalog order, whatever desktop keys
// were chosen. Desktop fragments come after this text, so tests simply append them.
std::string suiteBaslatBetigi() {
  std::string s = suiteBasi();
  for (const uygulama& u : uygulamalar()) s += urunParcasi(baslat_, u);
  return s;
}

TEST(PowerShellBetigi, FirstProductFragmentLiterally) {
  // Written out without parca, which ties the helper's wording to a literal script. The text is
  // searched for rather than compared whole, since the suite's own shortcuts come before it and
  // other products after it.
  std::string betik = suiteKisayolBetigi(windowsOrtami(), {});
  const std::string olvar =
      R"($k=$w.CreateShortcut('C:\Users\a\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\VERNOK\OLVAR.lnk');)"
      R"($k.TargetPath='C:\Users\a\AppData\Local\Programs\VERNOK\VERNOK.exe';$k.Arguments='--uygulama olvar';)"
      R"($k.IconLocation='C:\Users\a\AppData\Local\Programs\VERNOK\simge\olvar.ico,0';)"
      R"($k.Description='Ön muhasebe, stok, e-fatura ve kasa';)"
      R"($k.WorkingDirectory='C:\Users\a\AppData\Local\Programs\VERNOK';$k.Save();)";
  EXPECT_NE(betik.find(olvar), std::string::npos) << betik;
}

TEST(PowerShellBetigi, SuiteShortcutsForEachChoiceOfDesktopKeys) {
  // The positions rely on the order of the catalog. If rows move, these names point at other
  // products and the expected fragments no longer fit the keys in the table.
  const uygulama& olvar = uygulamalar()[0];
  const uygulama& tarvo = uygulamalar()[1];
  const uygulama& nolte = uygulamalar()[2];
  const uygulama& vernok = uygulamalar()[10];
  struct Durum {
    std::vector<std::string> anahtarlar;
    std::string masaustuParcalari;
  };
  // Order and repeats of the keys are kept: "nolte" before "olvar" gives that order although the
  // catalog lists olvar first, and "tarvo" twice gives two equal fragments. Keys that match no
  // product exactly add nothing and do not disturb their neighbours.
  const Durum tablo[] = {
      {{}, ""},
      {{"nolte", "olvar"}, urunParcasi(masa_, nolte) + urunParcasi(masa_, olvar)},
      {{"vernok"}, urunParcasi(masa_, vernok)},
      // a local program, capitals, a key in no catalog, an empty key
      {{"ganel", "irves", "NOLTE", "Nolte", "yok", ""}, ""},
      {{"tarvo", "ganel", "tarvo"}, urunParcasi(masa_, tarvo) + urunParcasi(masa_, tarvo)},
  };
  for (const Durum& d : tablo) {
    // The scripts are long and much alike, so the trace names the key list of the row that failed.
    SCOPED_TRACE(::testing::PrintToString(d.anahtarlar));
    EXPECT_EQ(suiteKisayolBetigi(windowsOrtami(), d.anahtarlar), suiteBaslatBetigi() + d.masaustuParcalari);
  }
}

TEST(PowerShellBetigi, SuiteUninstallEntry) {
  // In UninstallString the single quotes belong to PowerShell, while the double quotes inside are
  // part of the stored value and keep a program path with blanks in one piece. NoModify and
  // NoRepair must be DWord values for Windows to honour them.
  EXPECT_EQ(suiteKayitBetigi(windowsOrtami()),
            R"($p='HKCU:\Software\Microsoft\Windows\CurrentVersion\Uninstall\VERNOK-Masaustu';)"
            R"(New-Item -Path $p -Force|Out-Null;Set-ItemProperty $p DisplayName 'VERNOK Masaüstü';)"
            R"(Set-ItemProperty $p DisplayVersion '1.1.0';Set-ItemProperty $p Publisher 'VERNOK';)"
            R"(Set-ItemProperty $p DisplayIcon 'C:\Users\a\AppData\Local\Programs\VERNOK\simge\vernok.ico';)"
            R"(Set-ItemProperty $p UninstallString '"C:\Users\a\AppData\Local\Programs\VERNOK\VERNOK.exe" --kaldir';)"
            R"(Set-ItemProperty $p NoModify 1 -Type DWord;Set-ItemProperty $p NoRepair 1 -Type DWord;)");
  // SilentlyContinue lets the removal pass when the entry is already gone, and Recurse keeps
  // PowerShell from asking about child keys.
  EXPECT_EQ(suiteKayitSilBetigi,
            R"(Remove-Item 'HKCU:\Software\Microsoft\Windows\CurrentVersion\Uninstall\VERNOK-Masaustu' -Recurse -Force -ErrorAction SilentlyContinue)");
}

TEST(PowerShellBetigi, QuotesInPathsAreDoubledEveryKindThatPowerShellEndsAStringWith) {
  // O'Brien's local folder, and a roaming folder under a name with a typographic apostrophe.
  Ortam o = windowsOrtami();
  // The link path comes from APPDATA and the target from LOCALAPPDATA, so a single fragment shows
  // both the plain and the typographic quotes.
  o.LOCALAPPDATA = "C:\\Users\\O'Brien\\AppData\\Local";
  // PowerShell accepts all four of these characters as single quotes, so one left alone would end
  // the string early. Each is doubled by itself and not by the ASCII apostrophe.
  o.APPDATA = "C:\\Users\\O’Brien‘‚‛\\AppData\\Roaming";
  std::string betik = suiteKisayolBetigi(o, {});
  const std::string ilk =
      "$w=New-Object -ComObject WScript.Shell;"
      R"($k=$w.CreateShortcut('C:\Users\O’’Brien‘‘‚‚‛‛\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\VERNOK\VERNOK Masaüstü.lnk');)"
      R"($k.TargetPath='C:\Users\O''Brien\AppData\Local\Programs\VERNOK\VERNOK.exe';$k.Arguments='';)"
      R"($k.IconLocation='C:\Users\O''Brien\AppData\Local\Programs\VERNOK\simge\vernok.ico,0';)"
      R"($k.Description='VERNOK ekosistem uygulamaları';)"
      R"($k.WorkingDirectory='C:\Users\O''Brien\AppData\Local\Programs\VERNOK';$k.Save();)";
  // Only the first shortcut is compared, as further fragments follow it. A script shorter than
  // expected makes substr return less text, which fails the comparison without throwing.
  EXPECT_EQ(betik.substr(0, ilk.size()), ilk);
  EXPECT_NE(suiteKayitBetigi(o).find(
                R"(UninstallString '"C:\Users\O''Brien\AppData\Local\Programs\VERNOK\VERNOK.exe" --kaldir';)"),
            std::string::npos);
}

TEST(PowerShellBetigi, QuotingTable) {
  // The row of two apostrophes gives six: one opening, two for each of the two inside, one
  // closing. In UTF-8 the typographic quotes, single and double, share the bytes E2 80 and differ
  // only in the third, so the cut-off row checks that a missing third byte is neither read nor
  // guessed.
  const std::pair<std::string, std::string> tablo[] = {
      {"", "''"},
      {"düz metin", "'düz metin'"},
      {"O'Brien", "'O''Brien'"},
      {"O’Brien", "'O’’Brien'"},
      {"‘a’", "'‘‘a’’'"},
      {"‚a‛", "'‚‚a‛‛'"},
      {"''", "''''''"},
      {"$env:TEMP `n \"x\" ; |", "'$env:TEMP `n \"x\" ; |'"},  // literal inside single quotes
      {"“çift”", "'“çift”'"},                                  // double typographic quotes stay
      {"\xE2\x80", "'\xE2\x80'"},                               // a cut-off sequence is kept as it is
  };
  for (const auto& [girdi, beklenen] : tablo) EXPECT_EQ(psTirnak(girdi), beklenen) << girdi;
}

TEST(PowerShellBetigi, ShortcutFragmentDescriptionWithApostrophes) {
  // The working directory is derived from the target, C:\P\A B from C:\P\A B\x.exe, and ",0" is
  // appended to the icon path to pick its first image.
  EXPECT_EQ(kisayol(true, R"(C:\M\x.lnk)", R"(C:\P\A B\x.exe)", "", R"(C:\P\s.ico)", "Ali'nin ’özel’ işi"),
            R"($k=$w.CreateShortcut('C:\M\x.lnk');$k.TargetPath='C:\P\A B\x.exe';$k.Arguments='';)"
            R"($k.IconLocation='C:\P\s.ico,0';$k.Description='Ali''nin ’’özel’’ işi';)"
            R"($k.WorkingDirectory='C:\P\A B';$k.Save();)");
}

TEST(PowerShellBetigi, EditionShortcutsAndUninstallEntryOfAWebProduct) {
  const uygulama& nolte = *tekilBul("nolte").kayit;
  const std::string klasor = R"(C:\Users\a\AppData\Local\Programs\VERNOK-nolte)";
  // An edition has its own folder and its own program, so its shortcut needs no argument and its
  // icon lies beside the program rather than under simge. The link is called "NOLTE Satış", which
  // keeps it apart from the suite's NOLTE.lnk in the same Start menu folder.
  EXPECT_EQ(tekilKisayolBetigi(windowsOrtami(), nolte),
            "$w=New-Object -ComObject WScript.Shell;" +
                parca(q(baslat_ + "\\NOLTE Satış.lnk"), q(klasor + "\\NOLTE.exe"), "''",
                      q(klasor + "\\nolte.ico,0"), "'Müşteri, teklif ve satış takibi'", q(klasor)) +
                parca(q(masa_ + "\\NOLTE Satış.lnk"), q(klasor + "\\NOLTE.exe"), "''",
                      q(klasor + "\\nolte.ico,0"), "'Müşteri, teklif ve satış takibi'", q(klasor)));
  // Compared with the suite's entry there is one more value, URLInfoAbout, placed before NoModify.
  // Its address is read from the catalog row, so a changed address does not break the test.
  EXPECT_EQ(tekilKayitBetigi(windowsOrtami(), nolte),
            R"($p='HKCU:\Software\Microsoft\Windows\CurrentVersion\Uninstall\VERNOK-nolte';)"
            R"(New-Item -Path $p -Force|Out-Null;Set-ItemProperty $p DisplayName 'NOLTE Satış';)"
            R"(Set-ItemProperty $p DisplayVersion '1.1.0';Set-ItemProperty $p Publisher 'VERNOK';)"
            R"(Set-ItemProperty $p DisplayIcon 'C:\Users\a\AppData\Local\Programs\VERNOK-nolte\nolte.ico';)"
            R"(Set-ItemProperty $p UninstallString '"C:\Users\a\AppData\Local\Programs\VERNOK-nolte\NOLTE.exe" --kaldir';)"
            R"(Set-ItemProperty $p URLInfoAbout ')" +
                nolte.Adres +
                R"(';Set-ItemProperty $p NoModify 1 -Type DWord;Set-ItemProperty $p NoRepair 1 -Type DWord;)");
  // The registry key ends in the product's key, so removing one edition leaves the suite's entry
  // and other editions' entries alone.
  EXPECT_EQ(tekilKayitSilBetigi(nolte),
            R"(Remove-Item 'HKCU:\Software\Microsoft\Windows\CurrentVersion\Uninstall\VERNOK-nolte' -Recurse -Force -ErrorAction SilentlyContinue)");
}

TEST(PowerShellBetigi, EditionOfALocalProgramHasAnEmptyAboutAddress) {
  const uygulama& irves = *tekilBul("irves").kayit;
  // With no web address the URLInfoAbout statement is still written, with an empty value, so the
  // script keeps the same statements in the same order as for a web product.
  EXPECT_EQ(tekilKayitBetigi(windowsOrtami(), irves),
            R"($p='HKCU:\Software\Microsoft\Windows\CurrentVersion\Uninstall\VERNOK-irves';)"
            R"(New-Item -Path $p -Force|Out-Null;Set-ItemProperty $p DisplayName 'IRVES Kiosk';)"
            R"(Set-ItemProperty $p DisplayVersion '1.1.0';Set-ItemProperty $p Publisher 'VERNOK';)"
            R"(Set-ItemProperty $p DisplayIcon 'C:\Users\a\AppData\Local\Programs\VERNOK-irves\irves.ico';)"
            R"(Set-ItemProperty $p UninstallString '"C:\Users\a\AppData\Local\Programs\VERNOK-irves\IRVES.exe" --kaldir';)"
            R"(Set-ItemProperty $p URLInfoAbout '';)"
            R"(Set-ItemProperty $p NoModify 1 -Type DWord;Set-ItemProperty $p NoRepair 1 -Type DWord;)");
}

TEST(PowerShellBetigi, EditionQuestionText) {
  // Only the first line depends on the product; it joins the same name and description that the
  // edition's shortcut uses. The rest is fixed text.
  EXPECT_EQ(tekilSoruMetni(*tekilBul("nolte").kayit),
            "NOLTE Satış — Müşteri, teklif ve satış takibi\n\nProgram bu bilgisayara kurulsun mu?\n\n"
            "• Başlat menüsü › VERNOK klasörüne ve masaüstüne kısayol eklenir\n• Yönetici izni gerekmez\n"
            "• Denetim Masası › Programlar'dan kaldırılabilir\n\nHayır derseniz program kurulmadan bir kez açılır.");
}

}  // namespace
}  // namespace vn
