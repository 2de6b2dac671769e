// yerelPencere on the simulated Windows: its page, its functions, the kiosk's delayed
// full screen and the close that waits for the page's pending writes. The WebView2 engine
// cannot run here: a stand-in records the host's calls and answers as the page would.
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "assets/embedded.hpp"
#include "core/catalog.hpp"
#include "core/edition.hpp"
#include "core/utf.hpp"
#include "local/program_window.hpp"
#include "tests/unit/webhost/recording_engine.hpp"
#include "tests/unit/window/sim_window.hpp"
#include "webhost/bridge.hpp"
#include "webhost/browser.hpp"
#include "window/fullscreen.hpp"

std::string_view vn::tekilAnahtar() { return ""; }

namespace vn {
namespace {

namespace sim = win::sim;
using Saat = std::chrono::steady_clock;

// Counts matches that do not overlap: the search goes on after the end of each hit, so "aa" is
// found once in "aaa". parca must not be empty, because the search would then stay on the same
// spot.
size_t kacKez(const std::string& metin, std::string_view parca) {
  size_t n = 0;
  for (size_t i = metin.find(parca); i != std::string::npos; i = metin.find(parca, i + parca.size())) ++n;
  return n;
}

// The engine stand-in: records every call and plays the page. `yuklenince` runs when the
// page is set (on the window's thread, after the bindings); `kapanirken` is the page's
// answer to a close request.
struct Sayfa {
  // Guards cagrilar alone; id, baskilar and the two callbacks are used without it. It is not
  // recursive, so nothing that holds it may call ile or sonuc.
  std::mutex m;
  std::vector<std::string> cagrilar;
  // Borrowed pointer, set when the factory in sayfaMotoru makes the engine. The host owns the
  // engine, so cagir may be used only while the host still keeps it.
  browser* motor = nullptr;
  // Set by Embed and left in place afterwards, so that a test can ask the simulation about the
  // window once it is gone.
  win::Hwnd hwnd = nullptr;
  std::function<void(Sayfa&)> yuklenince;
  // The default page has nothing left to write and lets the window go at once. Tests with pending
  // writes, or with a silent page, put their own answer here before opening the window.
  std::function<void(Sayfa&)> kapanirken = [](Sayfa& s) { s.cagir("vnKapat"); };
  int id = 0;
  // Prints the engine was asked for; false plays an engine that cannot print without
  // its dialog (the seam's own answer).
  bool yazdirabilir = true;
  // Completions of the prints the engine has accepted, in order. A print stays open until the test
  // calls its entry with the answer.
  std::vector<YazdirmaBitti> baskilar;

  // Sends the message a bound page function would send. parametreler is the raw JSON between the
  // brackets: as a first call, cagir("vnVeri", "\"urunler\"") gives
  // {"id":1,"method":"vnVeri","params":["urunler"]}. The returned number is what sonuc needs to
  // find the answer.
  int cagir(const std::string& yontem, const std::string& parametreler = "") {
    motor->MessageCallback("{\"id\":" + std::to_string(++id) + ",\"method\":\"" + yontem + "\",\"params\":[" +
                           parametreler + "]}");
    return id;
  }
  // Returns copies of the calls that start with bas, in the order they were made. The space that
  // ends a prefix matters: "Navigate " does not match "NavigateToString ...".
  std::vector<std::string> ile(const std::string& bas) {
    std::lock_guard<std::mutex> g(m);
    std::vector<std::string> out;
    for (const auto& c : cagrilar)
      if (c.rfind(bas, 0) == 0) out.push_back(c);
    return out;
  }
  std::string sonuc(int n) {
    const std::string bas = "_rpc[" + std::to_string(n) + "].resolve(";
    for (const auto& e : ile("Eval ")) {
      const size_t i = e.find(bas);
      const size_t son = e.find("); window._rpc[", i);
      if (i != std::string::npos && son != std::string::npos) return e.substr(i + bas.size(), son - i - bas.size());
    }
    return "<none>";
  }
};

// The engine keeps its record in the Sayfa and not in itself, so a test can still read the calls
// after the host has dropped the engine. The Sayfa must therefore outlive it.
class SayfaMotoru final : public browser {
 public:
  explicit SayfaMotoru(Sayfa& s) : s_(s) {}
  bool Embed(win::Hwnd h) override {
    kaydet("Embed");
    s_.hwnd = h;
    return true;
  }
  void Navigate(std::string_view u) override { kaydet("Navigate " + std::string(u)); }
  // Plays the page load inside the call itself. The record is made first and kaydet has let go of
  // the mutex by the time the callback runs; otherwise a callback that reads the calls would lock
  // it twice.
  void NavigateToString(std::string_view h) override {
    kaydet("NavigateToString " + std::string(h));
    if (s_.yuklenince) s_.yuklenince(s_);
  }
  void Init(std::string_view b) override { kaydet("Init " + std::string(b)); }
  // Only the exact closing script wakes the page; reply scripts are just recorded. The page
  // answers from inside this call, so its writes and its vnKapat reach the host before Eval
  // returns.
  void Eval(std::string_view b) override {
    kaydet("Eval " + std::string(b));
    if (b == kapanisBetigi && s_.kapanirken) s_.kapanirken(s_);
  }
  void Resize() override {}
  void Focus() override {}
  void NotifyParentWindowPositionChanged() override {}
  void SetPermission(std::int32_t, std::int32_t) override {}
  AyarSonucu GetSettings() override { return AyarSonucu{&ayarlar_, ""}; }
  // Leaves the print open: the completion is stored and nothing is answered here. Sizes are
  // recorded with two decimals, so 40 by 30 mm reads "40.00 x 30.00".
  void Yazdir(const YazdirmaIstegi& i, YazdirmaBitti bitti) override {
    if (!s_.yazdirabilir) return browser::Yazdir(i, std::move(bitti));
    char olcu[64];
    std::snprintf(olcu, sizeof olcu, "%.2f x %.2f", i.genislikMm, i.yukseklikMm);
    kaydet("Yazdir [" + i.yazici + "] " + olcu);
    s_.baskilar.push_back(std::move(bitti));
  }

 private:
  void kaydet(std::string c) {
    std::lock_guard<std::mutex> g(s_.m);
    s_.cagrilar.push_back(std::move(c));
  }
  Sayfa& s_;
  // Must stay ahead of ayarlar_, which is built with a reference to it; members are built in the
  // order they are declared.
  test::EngineLog ayarKaydi_;
  test::RecordingSettings ayarlar_{ayarKaydi_};
};

// Builds the two functions the host is given: one makes the engine, the other reports an installed
// runtime. The raw pointer is noted before ownership moves to the caller. s is captured by
// reference, so it has to outlive the returned Motor.
Motor sayfaMotoru(Sayfa& s) {
  return Motor{[&s] {
                 auto e = std::make_unique<SayfaMotoru>(s);
                 s.motor = e.get();
                 return std::unique_ptr<browser>(std::move(e));
               },
               [] { return KuruluSurum{"120.0", "", false}; }};
}

// The lookup result is dereferenced without a check, so anahtar must be a registered key such as
// "ganel" or "irves".
const uygulama& kayit(std::string_view anahtar) { return *bulUygulama(yerelUygulamalar(), anahtar); }

// Posts the close and does not wait for it. That lets it be called from another thread, or while
// the page is still loading: the message is handled once the window's loop gets to it.
void kapatDugmesi(win::Hwnd h) { win::PostMessageW(h, win::wm::Close, 0, 0); }

// One simulated desktop, one page and at most one outside thread per test. tamEkranda is shared by
// the whole process, so it is cleared before and after each test to keep one test's full screen
// out of the next.
class YerelPencere : public ::testing::Test {
 protected:
  // Declared first, so it is built before the page and the thread and destroyed after them.
  test::SimPencere ortam;
  Sayfa sayfa;
  std::thread el;  // the user's hand, from outside the window's thread
  void SetUp() override { tamEkranda = false; }
  // Destroying a std::thread that is still joinable ends the process, so the join here also covers
  // a test that left early through an ASSERT. It comes before the reset because the thread may
  // still be reading the flag.
  void TearDown() override {
    if (el.joinable()) el.join();
    tamEkranda = false;
  }
  // Runs the window's loop and returns only when the window has ended. A test must therefore
  // arrange the close in yuklenince first, or this call does not come back.
  void ac(std::string_view anahtar) { yerelPencere(sayfaMotoru(sayfa), kayit(anahtar), gorunenAd(kayit(anahtar))); }
  std::string belge(const std::string& ad) { return ortam.oku(ortam.veri() / (ad + ".json")); }
};

TEST(YerelSayfa, HelpersGoInOnceAtTheMarkerAheadOfThePagesOwnScript) {
  const std::string yardimci(gomulu("pages/helpers.js"));
  ASSERT_FALSE(yardimci.empty());
  // Only the exact key "irves" gets the kiosk page. An unknown key and the upper-case "IRVES" both
  // fall to the label page.
  const std::pair<const char*, const char*> durumlar[] = {
      {"irves", "pages/kiosk.html"}, {"ganel", "pages/label.html"}, {"baska", "pages/label.html"}, {"IRVES", "pages/label.html"}};
  for (const auto& [anahtar, dosya] : durumlar) {
    const std::string ham(gomulu(dosya));
    const size_t isaret = ham.find("<!--ORTAK-->");
    ASSERT_NE(isaret, std::string::npos) << dosya;
    const std::string s = yerelSayfa(anahtar);
    const std::string eleman = "<script>" + yardimci + "</script>";
    // 12 is the length of "<!--ORTAK-->", so the expected page is the raw one with the marker cut
    // out and the script element in its place.
    EXPECT_EQ(s, ham.substr(0, isaret) + eleman + ham.substr(isaret + 12)) << anahtar;
    EXPECT_EQ(kacKez(s, yardimci), 1u) << anahtar;
    // Only the first marker is replaced. Should a page hold the text again further down, that copy
    // stays, which is why the count drops by one and not to zero.
    EXPECT_EQ(kacKez(s, "<!--ORTAK-->"), kacKez(ham, "<!--ORTAK-->") - 1) << anahtar;
    // The page's own script is the next one after the helpers, and none comes before them.
    const size_t sonra = s.find("<script", isaret + eleman.size());
    EXPECT_NE(sonra, std::string::npos) << anahtar;
    // This search starts just inside the helpers' own tag and must still end at the page's script,
    // so the helper source itself may not contain "<script".
    EXPECT_EQ(s.find("<script", isaret + 1), sonra) << anahtar;
    EXPECT_EQ(s.find("<script"), isaret) << anahtar;
  }
}

TEST_F(YerelPencere, OpensMaximisedWithItsFunctionsInOrderAndItsPageNeverAnAddress) {
  // Filled while the page loads, because the state and size of the open window have to be caught
  // before the close.
  sim::PencereBilgisi b;
  sayfa.yuklenince = [&](Sayfa& s) {
    b = sim::bilgi(s.hwnd);
    kapatDugmesi(s.hwnd);
  };
  ac("ganel");
  EXPECT_EQ(utf8Metin(b.baslik), "GANEL");
  EXPECT_EQ(b.durum, sim::Durum::Buyuk);
  // The normal rectangle is kept apart from the maximised state: 1366 by 860 is its size when not
  // maximised.
  EXPECT_EQ(b.normal.Right - b.normal.Left, 1366);
  EXPECT_EQ(b.normal.Bottom - b.normal.Top, 860);
  EXPECT_TRUE(sayfa.ile("Navigate ").empty());
  const auto sayfalar = sayfa.ile("NavigateToString ");
  ASSERT_EQ(sayfalar.size(), 1u);
  EXPECT_EQ(sayfalar[0], "NavigateToString " + yerelSayfa("ganel"));
  // The five host services, then the label program's two printing functions.
  const std::vector<std::string> adlar = test::boundNames(sayfa.ile("Init "));
  // The five local functions and the label program's two print functions in order; the
  // shared list's are the last bound.
  const auto ilk = std::find(adlar.begin(), adlar.end(), "vnVeri");
  // Without this stop, a missing "vnVeri" (ilk at the end) or a short list would make the range of
  // 15 below read past the vector.
  ASSERT_GE(adlar.end() - ilk, 15);
  EXPECT_EQ(std::vector<std::string>(ilk, ilk + 15),
            (std::vector<std::string>{"vnVeri", "vnVeriYaz", "vnDisaKaydet", "vnSurum", "vnKapat", "vnYazicilar",
                                      "vnYazdir", "vnVeriSurumlu", "vnVeriSurumu", "vnVeriYazKosullu",
                                      "vnOrtakKlasor", "vnOrtakKlasorKaydet", "vnVeriParca",
                                      "vnVeriYazKosulluParcali", "vnVeriYazKosulluPlanli"}));
  EXPECT_FALSE(sim::bilgi(sayfa.hwnd).canli);
}

TEST_F(YerelPencere, TheKioskHasTheFiveServicesAndNoPrinting) {
  sayfa.yuklenince = [](Sayfa& s) { kapatDugmesi(s.hwnd); };
  ac("irves");
  const std::vector<std::string> adlar = test::boundNames(sayfa.ile("Init "));
  const auto ilk = std::find(adlar.begin(), adlar.end(), "vnVeri");
  ASSERT_GE(adlar.end() - ilk, 5);
  // Only the first five names from "vnVeri" on are compared here, since more bindings may follow
  // them. The printing functions are then looked for in the whole list.
  EXPECT_EQ(std::vector<std::string>(ilk, ilk + 5),
            (std::vector<std::string>{"vnVeri", "vnVeriYaz", "vnDisaKaydet", "vnSurum", "vnKapat"}));
  EXPECT_EQ(std::count(adlar.begin(), adlar.end(), "vnYazicilar"), 0);
  EXPECT_EQ(std::count(adlar.begin(), adlar.end(), "vnYazdir"), 0);
}

TEST_F(YerelPencere, VnYazicilarListsThePrintersAsJson) {
  int bos = 0, dolu = 0;
  sayfa.yuklenince = [&](Sayfa& s) {
    bos = s.cagir("vnYazicilar");
    // The printers change between two calls in the same window, so the second answer is right only
    // if the list is read on each call. The quotes in the first name check that names are escaped.
    sim::yazicilarAyarla({{u"Ofis \"A4\" Yazıcısı", false, 600}, {u"Zebra ZD220", true, 203}, {u"Eski", false, 0}});
    dolu = s.cagir("vnYazicilar");
    kapatDugmesi(s.hwnd);
  };
  ac("ganel");
  EXPECT_EQ(sayfa.sonuc(bos), "[]");
  // Both sides are parsed before they are compared, so the order of the members in the answer does
  // not matter.
  EXPECT_EQ(nlohmann::json::parse(sayfa.sonuc(dolu)),
            nlohmann::json::parse(R"([{"ad":"Ofis \"A4\" Yazıcısı","varsayilan":false,"dpi":600},)"
                                  R"({"ad":"Zebra ZD220","varsayilan":true,"dpi":203},)"
                                  R"({"ad":"Eski","varsayilan":false,"dpi":0}])"));
}

// Arguments the host cannot print with are answered as text, never as a rejection, and
// nothing reaches the engine.
TEST_F(YerelPencere, VnYazdirAnswersBadArgumentsWithAnErrorText) {
  // The left side is the raw parameter text: the empty one means no argument, and the third row
  // passes two arguments, which is refused although the first is valid. A row with only a height
  // is told that the width is missing and hears nothing about the printer, so the name may be left
  // out. 0, -40 and 1e308 all lie outside 5 to 2000.
  const std::pair<const char*, const char*> durumlar[] = {
      {"", "hata: yazdırma ayarı {yazici, genislikMm, yukseklikMm} olmalı"},
      {R"("Etiket")", "hata: yazdırma ayarı {yazici, genislikMm, yukseklikMm} olmalı"},
      {R"({"genislikMm":40,"yukseklikMm":30},{})", "hata: yazdırma ayarı {yazici, genislikMm, yukseklikMm} olmalı"},
      {R"({"yazici":5,"genislikMm":40,"yukseklikMm":30})", "hata: yazıcı adı bir metin değil"},
      {R"({"yazici":"a\u0000b","genislikMm":40,"yukseklikMm":30})", "hata: yazıcı adı geçersiz"},
      {R"({"yukseklikMm":30})", "hata: sayfa genişliği verilmedi"},
      {R"({"genislikMm":"40","yukseklikMm":30})", "hata: sayfa genişliği bir sayı değil"},
      {R"({"genislikMm":40})", "hata: sayfa yüksekliği verilmedi"},
      {R"({"genislikMm":40,"yukseklikMm":0})", "hata: sayfa yüksekliği 5 ile 2000 mm arasında olmalı"},
      {R"({"genislikMm":-40,"yukseklikMm":30})", "hata: sayfa genişliği 5 ile 2000 mm arasında olmalı"},
      {R"({"genislikMm":1e308,"yukseklikMm":30})", "hata: sayfa genişliği 5 ile 2000 mm arasında olmalı"},
  };
  std::vector<int> idler;
  sayfa.yuklenince = [&](Sayfa& s) {
    for (const auto& [arg, beklenen] : durumlar) idler.push_back(s.cagir("vnYazdir", arg));
    kapatDugmesi(s.hwnd);
  };
  ac("ganel");
  ASSERT_EQ(idler.size(), std::size(durumlar));
  for (std::size_t i = 0; i < idler.size(); ++i) {
    // jsString puts the expected text in the same JSON quotes that the resolve script carries.
    EXPECT_EQ(sayfa.sonuc(idler[i]), jsString(durumlar[i].second)) << durumlar[i].first;
  }
  EXPECT_TRUE(sayfa.ile("Yazdir").empty());
  // Call numbers start at 1 in each test, so this is the first row's call. The other rows are
  // covered by sonuc, which finds only resolved calls.
  EXPECT_TRUE(sayfa.ile("Eval window._rpc[1].reject").empty());
}

// The answer is the engine's, once the print has ended; a second print while the first
// is with the printer is refused rather than printing the sheet twice.
TEST_F(YerelPencere, VnYazdirAnswersWhenThePrintEndsOnePrintAtATime) {
  int ilk = 0, ikinci = 0, ucuncu = 0, dorduncu = 0;
  std::string ilkBitmeden;
  sayfa.yuklenince = [&](Sayfa& s) {
    ilk = s.cagir("vnYazdir", R"({"yazici":"Zebra ZD220","genislikMm":40,"yukseklikMm":30})");
    // Refused before it reaches the engine, so it leaves no entry in baskilar. The third call's
    // print is therefore entry 1, not 2.
    ikinci = s.cagir("vnYazdir", R"({"yazici":"","genislikMm":210,"yukseklikMm":297})");
    // Read while the first print is still open: the second call's refusal must not have answered
    // the first one.
    ilkBitmeden = s.sonuc(ilk);
    s.baskilar.at(0)("tamam");
    // No printer name here, and null in the next call, both reach the engine as the empty name.
    // The unknown member "fazla" is ignored.
    ucuncu = s.cagir("vnYazdir", R"({"genislikMm":210,"yukseklikMm":297,"fazla":true})");
    s.baskilar.at(1)("yazici-yok");
    dorduncu = s.cagir("vnYazdir", R"({"yazici":null,"genislikMm":58,"yukseklikMm":40})");
    s.baskilar.at(2)("hata: kağıt sıkıştı");
    kapatDugmesi(s.hwnd);
  };
  ac("ganel");
  EXPECT_EQ(ilkBitmeden, "<none>");
  EXPECT_EQ(sayfa.sonuc(ilk), "\"tamam\"");
  EXPECT_EQ(sayfa.sonuc(ikinci), "\"hata: önceki yazdırma henüz bitmedi\"");
  EXPECT_EQ(sayfa.sonuc(ucuncu), "\"yazici-yok\"");
  EXPECT_EQ(sayfa.sonuc(dorduncu), "\"hata: kağıt sıkıştı\"");
  EXPECT_EQ(sayfa.ile("Yazdir"), (std::vector<std::string>{"Yazdir [Zebra ZD220] 40.00 x 30.00",
                                                            "Yazdir [] 210.00 x 297.00", "Yazdir [] 58.00 x 40.00"}));
}

TEST_F(YerelPencere, AnEngineThatCannotPrintWithoutItsDialogAnswersDesteklenmiyor) {
  sayfa.yazdirabilir = false;
  int n = 0, sonra = 0;
  sayfa.yuklenince = [&](Sayfa& s) {
    n = s.cagir("vnYazdir", R"({"yazici":"","genislikMm":40,"yukseklikMm":30})");
    // Asked twice because a print the engine turned down must not count as open; if it did, this
    // call would hear that the previous print has not finished.
    sonra = s.cagir("vnYazdir", R"({"yazici":"","genislikMm":40,"yukseklikMm":30})");
    kapatDugmesi(s.hwnd);
  };
  ac("ganel");
  EXPECT_EQ(sayfa.sonuc(n), "\"desteklenmiyor\"");
  EXPECT_EQ(sayfa.sonuc(sonra), "\"desteklenmiyor\"");
}

TEST_F(YerelPencere, StoreExportAndVersionAndRefusedNamesGiveEmptyOrFalse) {
  int surum = 0, yaz = 0, oku = 0, bos = 0, kotuYaz = 0, kotuOku = 0, kotuDisa = 0, disa = 0;
  sayfa.yuklenince = [&](Sayfa& s) {
    surum = s.cagir("vnSurum");
    // The value is a JSON text inside a JSON string, hence the escaped quotes. The store takes it
    // as plain text, and the file then holds [{"ad":"Çay"}].
    yaz = s.cagir("vnVeriYaz", R"("urunler","[{\"ad\":\"Çay\"}]")");
    oku = s.cagir("vnVeri", R"("urunler")");
    bos = s.cagir("vnVeri", R"("hic-yazilmadi")");
    // Refused names: an upper-case letter, a path that climbs out of the folder, and ".." as an
    // export name. The refused write gives false, the other two give the empty text.
    kotuYaz = s.cagir("vnVeriYaz", R"("Urunler","x")");
    kotuOku = s.cagir("vnVeri", R"("../urunler")");
    kotuDisa = s.cagir("vnDisaKaydet", R"("..","x")");
    // The spaces around the name are dropped, so the file is saved as "etiket.csv".
    disa = s.cagir("vnDisaKaydet", R"("  etiket.csv ","a;b")");
    kapatDugmesi(s.hwnd);
  };
  ac("ganel");
  EXPECT_EQ(sayfa.sonuc(surum), "\"1.1.0\"");
  EXPECT_EQ(sayfa.sonuc(yaz), "true");
  EXPECT_EQ(sayfa.sonuc(oku), R"("[{\"ad\":\"Çay\"}]")");
  EXPECT_EQ(belge("urunler"), R"([{"ad":"Çay"}])");
  EXPECT_EQ(sayfa.sonuc(bos), "\"\"");
  EXPECT_EQ(sayfa.sonuc(kotuYaz), "false");
  EXPECT_EQ(sayfa.sonuc(kotuOku), "\"\"");
  EXPECT_EQ(sayfa.sonuc(kotuDisa), "\"\"");
  const std::string kayitli = (ortam.kok / "Documents" / "VERNOK" / "etiket.csv").string();
  EXPECT_EQ(sayfa.sonuc(disa), "\"" + kayitli + "\"");
  // The export starts with the UTF-8 byte order mark. The literal is split in two because "\xBF"
  // directly followed by "a" would be read as one longer hex escape.
  EXPECT_EQ(ortam.oku(kayitli), "\xEF\xBB\xBF" "a;b");
}

// The page's planned write: only the changed record travels, the rest is named as runs of
// the list the page last read or wrote (by any of the conditional writes); without that
// list the page is told to send the whole text.
TEST_F(YerelPencere, APlannedWriteBuildsOnTheListThePageLastReadOrWrote) {
  int oku = 0, planli = 0, yeniden = 0, eski = 0, eksik = 0, kotuPlan = 0, sonraYazilan = 0, sonraParcali = 0;
  std::string surum;
  std::vector<std::string> sonuclar;
  sayfa.yuklenince = [&](Sayfa& s) {
    // Answers reach the page later; the version is the one the last call left on disk.
    auto diskteki = [&] {
      // The first line of the side file is the version. With no line break in it, find gives npos
      // and the whole text is taken.
      const std::string kayit = ortam.oku(ortam.veri() / "urunler.json.surum");
      return kayit.substr(0, kayit.find('\n'));
    };
    // Sends one piece under a fresh key, then the planned write that uses it. s.id grows with each
    // call, so no two plans share a key. adet is the number of pieces the page claims to have
    // sent, and parca goes into a JSON string as it is, so its quotes must already be escaped.
    auto planla = [&](const std::string& parca, const std::string& plan, const std::string& v, int adet = 1) {
      const std::string anahtar = "p" + std::to_string(s.id);
      s.cagir("vnVeriParca", "\"" + anahtar + "\",\"" + parca + "\"");
      return s.cagir("vnVeriYazKosulluPlanli",
                     "\"urunler\",\"" + anahtar + "\"," + std::to_string(adet) + ",\"" + plan + "\",\"" + v + "\"");
    };
    s.cagir("vnVeriYaz", R"("urunler","[{\"n\":0}, {\"n\":1},{\"n\":2}]")");
    oku = s.cagir("vnVeriSurumlu", R"("urunler")");
    surum = diskteki();
    // Pairs are half-open runs of the base list and a bare number picks a sent record. On n = 0,
    // 1, 2 the plan keeps [0,1), puts in n = 9 and keeps [2,3), which leaves 0, 9, 2.
    planli = planla(R"({\"n\":9})", "[[0,1],0,[2,3]]", surum);
    // Only the version the host read or wrote last is built on.
    yeniden = planla("8", "[0]", surum);
    eski = planla("8", "[0]", "baska");
    // Claims two pieces where one was sent; the next call gives a plan that is not an array. The
    // version is right in both, so the refusal comes from the pieces and the plan.
    eksik = planla("8", "[0]", diskteki(), 2);
    kotuPlan = planla("8", "{}", diskteki());
    // A whole text written, then pieces joined: each is the base of the next plan.
    s.cagir("vnVeriYazKosullu", "\"urunler\",\"[1,2]\",\"" + diskteki() + "\"");
    // On [1,2] the run [1,2) keeps the 2 and the sent 3 follows, giving [2,3].
    sonraYazilan = planla("3", "[[1,2],0]", diskteki());
    s.cagir("vnVeriParca", R"("tam","[4,")");
    s.cagir("vnVeriParca", R"("tam","5]")");
    s.cagir("vnVeriYazKosulluParcali", "\"urunler\",\"tam\",2,\"" + diskteki() + "\"");
    // The joined pieces "[4," and "5]" made [4,5]; keeping [0,2) and adding the sent 6 gives the
    // [4,5,6] found on disk at the end.
    sonraParcali = planla("6", "[[0,2],0]", diskteki());
    kapatDugmesi(s.hwnd);
  };
  ac("ganel");
  const nlohmann::json okunan = nlohmann::json::parse(sayfa.sonuc(oku));
  EXPECT_EQ(okunan["surum"], surum);
  const nlohmann::json yazilan = nlohmann::json::parse(sayfa.sonuc(planli));
  EXPECT_EQ(yazilan["sonuc"], "yazildi");
  ASSERT_TRUE(yazilan["surum"].is_string());
  EXPECT_NE(yazilan["surum"], surum);
  EXPECT_EQ(yazilan.size(), 2u);
  // An old version, an unknown one, a missing piece and a bad plan all get the same answer.
  for (int n : {yeniden, eski, eksik, kotuPlan}) EXPECT_EQ(sayfa.sonuc(n), R"({"sonuc":"tabansiz"})") << n;
  EXPECT_EQ(nlohmann::json::parse(sayfa.sonuc(sonraYazilan))["sonuc"], "yazildi");
  EXPECT_EQ(nlohmann::json::parse(sayfa.sonuc(sonraParcali))["sonuc"], "yazildi");
  EXPECT_EQ(belge("urunler"), "[4,5,6]");
}

TEST_F(YerelPencere, VnKapatEndsTheWindowAfterThePageHasWritten) {
  int kapat = 0;
  // This first vnKapat only starts the close: the host then runs the closing script, the page
  // writes, and its second vnKapat lets the window end.
  sayfa.yuklenince = [&](Sayfa& s) { kapat = s.cagir("vnKapat"); };
  sayfa.kapanirken = [](Sayfa& s) {
    s.cagir("vnVeriYaz", R"("fiyat-ayar","{\"pin\":1}")");
    s.cagir("vnKapat");
  };
  ac("irves");  // returns: the loop has ended
  EXPECT_EQ(sayfa.sonuc(kapat), "null");
  // The page's second vnKapat must not make the host ask again, or the two would call each other
  // in turn.
  EXPECT_EQ(sayfa.ile("Eval " + std::string(kapanisBetigi)).size(), 1u);
  EXPECT_EQ(belge("fiyat-ayar"), R"({"pin":1})");
  EXPECT_FALSE(sim::bilgi(sayfa.hwnd).canli);
}

TEST_F(YerelPencere, AChangeMade50msBeforeTheCloseButtonIsOnDiskAfterwards) {
  // The page's helpers hold a change back for a while before writing it; the user edits
  // and closes the window 50 ms later, long before that write would have happened.
  std::string bekleyen;
  sayfa.yuklenince = [&](Sayfa& s) {
    bekleyen = R"([{"ad":"Süt","fiyat":"42,50"}])";
    // The handle is copied so that the outside thread does not touch the page object, which the
    // window's thread is using.
    const win::Hwnd h = s.hwnd;
    el = std::thread([h] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      kapatDugmesi(h);
    });
  };
  sayfa.kapanirken = [&](Sayfa& s) {
    std::string metin;
    // Escapes the quotes only, which is enough because the text holds no backslash or control
    // character.
    for (char c : bekleyen) {
      if (c == '"') metin += '\\';
      metin += c;
    }
    // The write has to come before vnKapat, which is the page's word that nothing is left to save.
    s.cagir("vnVeriYaz", "\"urunler\",\"" + metin + "\"");
    s.cagir("vnKapat");
  };
  ac("ganel");
  EXPECT_EQ(belge("urunler"), R"([{"ad":"Süt","fiyat":"42,50"}])");
  EXPECT_FALSE(sim::bilgi(sayfa.hwnd).canli);
}

TEST_F(YerelPencere, APageThatNeverAnswersStillLetsTheWindowCloseAndRepeatedClicksAskOnce) {
  // A page that is asked and stays silent, so only the host's own time limit can end the window.
  sayfa.kapanirken = [](Sayfa&) {};
  bool halaAcik = false;
  sayfa.yuklenince = [&](Sayfa& s) {
    const win::Hwnd h = s.hwnd;
    el = std::thread([h, &halaAcik] {
      kapatDugmesi(h);
      // The pause puts the second click well inside the wait. The window must still exist then,
      // and the click must neither end it early nor ask the page again.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      halaAcik = win::IsWindow(h);  // held while the page is asked
      kapatDugmesi(h);
    });
  };
  const auto bas = Saat::now();
  ac("ganel");
  const auto gecen = std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now() - bas);
  // halaAcik is a plain bool written by the thread; it may be read only after this join.
  el.join();
  EXPECT_TRUE(halaAcik);
  // Only a lower limit is checked, since a busy machine can make the close later. The time counts
  // from before the window opened.
  EXPECT_GE(gecen.count(), 950) << "closed before the bound";
  std::printf("  [ info ] unanswered close took %lld ms\n", static_cast<long long>(gecen.count()));
  EXPECT_EQ(sayfa.ile("Eval " + std::string(kapanisBetigi)).size(), 1u);
  EXPECT_FALSE(sim::bilgi(sayfa.hwnd).canli);
}

// Watches the process-wide full-screen flag from outside until `sure` passes, then closes.
void izleVeKapat(win::Hwnd h, std::chrono::milliseconds sure, std::atomic<long long>& ilkTamEkran, Saat::time_point bas) {
  // Runs for the whole of sure even if full screen is seen early, looking every 5 ms. With sure at
  // 0 the loop is skipped and the window is just told to close.
  while (Saat::now() - bas < sure) {
    // The counter starts at -1, so the negative check keeps the first sighting, and a value still
    // at -1 means full screen was never seen.
    if (tamEkranda && ilkTamEkran < 0)
      ilkTamEkran = std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now() - bas).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kapatDugmesi(h);
}

TEST_F(YerelPencere, TheKioskGoesFullScreenAbout900msAfterOpening) {
  std::atomic<long long> ilk{-1};
  bool basta = true;
  sim::PencereBilgisi tamken;
  sayfa.yuklenince = [&](Sayfa& s) {
    // Taken at page load, to show that the window does not open in full screen.
    basta = tamEkranda;
    const auto bas = Saat::now();
    const win::Hwnd h = s.hwnd;
    el = std::thread([h, bas, &ilk, &tamken] {
      izleVeKapat(h, std::chrono::milliseconds(3000), ilk, bas);  // room for a busy machine
      // Written by the thread, so the test joins it before looking at the rectangle.
      tamken = sim::bilgi(h);
    });
  };
  ac("irves");
  el.join();
  EXPECT_FALSE(basta);
  ASSERT_GE(ilk, 0) << "never full screen";
  // The clock starts at page load, so 880 leaves a little room below the nominal 900 ms. The upper
  // end is only the 3000 ms the thread keeps watching.
  EXPECT_GE(ilk, 880);
  std::printf("  [ info ] kiosk full screen after %lld ms\n", static_cast<long long>(ilk));
  // Borderless over the whole 1920 x 1080 monitor.
  EXPECT_EQ(tamken.dikdortgen.Right - tamken.dikdortgen.Left, 1920);
  EXPECT_EQ(tamken.dikdortgen.Bottom - tamken.dikdortgen.Top, 1080);
}

TEST_F(YerelPencere, AKioskAlreadyInFullScreenIsLeftThere) {
  std::atomic<long long> ilk{-1};
  bool sonra = false;
  sayfa.yuklenince = [&](Sayfa& s) {
    s.cagir("vnTamEkran");  // the page (or the user) went full screen first
    const auto bas = Saat::now();
    const win::Hwnd h = s.hwnd;
    el = std::thread([h, bas, &ilk, &sonra] {
      // 1500 ms is well past the delay of about 900 ms, so the flag is read after the kiosk's own
      // step has had its turn.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      sonra = tamEkranda;
      izleVeKapat(h, std::chrono::milliseconds(0), ilk, bas);
    });
  };
  ac("irves");
  el.join();
  EXPECT_TRUE(sonra);
}

TEST_F(YerelPencere, TheLabelProgramNeverGoesFullScreenByItself) {
  std::atomic<long long> ilk{-1};
  sayfa.yuklenince = [&](Sayfa& s) {
    const auto bas = Saat::now();
    const win::Hwnd h = s.hwnd;
    el = std::thread([h, bas, &ilk] { izleVeKapat(h, std::chrono::milliseconds(1500), ilk, bas); });
  };
  ac("ganel");
  el.join();
  // The watch lasted 1500 ms, longer than the kiosk's delay, and never saw the flag set.
  EXPECT_EQ(ilk, -1);
}

TEST_F(YerelPencere, AKioskClosedBeforeTheDelayEndsWithoutWaitingForIt) {
  // The close is already queued when the loop starts, long before the delay of about 900 ms has
  // passed. The time taken is printed for the reader; the check is that the flag is still false.
  sayfa.yuklenince = [](Sayfa& s) { kapatDugmesi(s.hwnd); };
  const auto bas = Saat::now();
  ac("irves");
  std::printf("  [ info ] closed after %lld ms\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now() - bas).count()));
  EXPECT_FALSE(tamEkranda);
}

}  // namespace
}  // namespace vn
