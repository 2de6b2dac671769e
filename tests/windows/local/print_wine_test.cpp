// The label program's window printing without the dialog, on the real Win32 layer under
// Wine with our fake WebView2 runtime beside the test (the real runtime and a real printer
// cannot run here): the settings the print arrives with, the answers the page gets for
// each way a print ends, every COM reference given back, and the printer list from
// Wine's own winspool.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/catalog.hpp"
#include "core/edition.hpp"
#include "local/program_window.hpp"
#include "tests/windows/webhost/fake_beside.hpp"
#include "tests/windows/webhost/fake_print_control.hpp"
#include "webhost/browser.hpp"

std::string_view vn::tekilAnahtar() { return ""; }

namespace vn {
namespace {

using test::fake;
using test::BaskiArayuzu;

// The page's part, played from a timer on the window's thread once the page is set: it
// posts its calls, then closes the window with vnKapat when `bitti` says it has its answers.
struct Sayfa {
  std::vector<std::wstring> cagrilar;
  std::function<bool()> bitti;
  int adim = 0;
  int tik = 0;
};
Sayfa* gSayfa = nullptr;

bool kayittaVar(const std::string& parca) {
  for (const auto& c : fake().calls())
    if (c.find(parca) != std::string::npos) return true;
  return false;
}

void CALLBACK tikla(HWND, UINT, UINT_PTR id, DWORD) {
  Sayfa& s = *gSayfa;
  if (++s.tik > 1500) {  // 30 s: the page gives up and closes, the test fails on its answers
    s.adim = 2;
  }
  if (s.adim == 0 && kayittaVar("WebView.NavigateToString(")) {
    for (const auto& c : s.cagrilar) fake().postWebMessage(c, true);
    s.adim = 1;
  } else if (s.adim == 1 && s.bitti()) {
    s.adim = 2;
  }
  if (s.adim == 2) {
    KillTimer(nullptr, id);
    s.adim = 3;
    fake().postWebMessage(L"{\"id\":99,\"method\":\"vnKapat\",\"params\":[]}", true);
  }
}

void __stdcall kancala(HWND) { SetTimer(nullptr, 0, 20, &tikla); }

class EtiketBaskisi : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(fake().module, nullptr) << "WebView2Loader.dll (the fake runtime) is not beside the test";
    fake().reset();
    test::baskiSifirla(fake());
    kok = std::filesystem::temp_directory_path() / ("vn-baski-" + std::to_string(::_getpid()));
    std::filesystem::create_directories(kok);
    _wputenv_s(L"LOCALAPPDATA", kok.wstring().c_str());
  }
  void TearDown() override {
    std::error_code e;
    std::filesystem::remove_all(kok, e);
  }
  // Opens the label program's window, plays the page's calls and returns once it closed.
  void ac(std::vector<std::wstring> cagrilar, std::function<bool()> bitti) {
    Sayfa s{std::move(cagrilar), std::move(bitti)};
    gSayfa = &s;
    fake().setControllerHook(&kancala);
    const uygulama& kayit = *bulUygulama(yerelUygulamalar(), "ganel");
    yerelPencere(varsayilanMotor(), kayit, "GANEL");
    gSayfa = nullptr;
  }
  // The value call `id` was resolved with, as the fake recorded the script; empty if none.
  static std::string sonuc(int id) {
    const std::string bas = "window._rpc[" + std::to_string(id) + "].resolve(";
    for (const auto& c : fake().calls()) {
      const auto i = c.find(bas);
      const auto son = c.find("); window._rpc[", i == std::string::npos ? 0 : i);
      if (i != std::string::npos && son != std::string::npos) return c.substr(i + bas.size(), son - i - bas.size());
    }
    return "";
  }
  static std::string inc(double mm) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6f", mm / 25.4);
    return b;
  }
  std::filesystem::path kok;
};

TEST_F(EtiketBaskisi, APrintArrivesWithThePaperInInchesNoMarginsNoHeaderBackgroundsAndThePrinter) {
  // The label program printing "t-58x40" on the roll printer, then "a4-3x8" on the default one.
  ac({LR"j({"id":1,"method":"vnYazdir","params":[{"yazici":"Zebra ZD220 (203 dpi)","genislikMm":58,"yukseklikMm":40}]})j"},
     [] { return !sonuc(1).empty(); });
  EXPECT_EQ(sonuc(1), "\"tamam\"");
  const auto kayit = test::baskiKaydi(fake());
  std::vector<std::string> baskilar;
  for (const auto& k : kayit)
    if (k.rfind("WebView16.Print(", 0) == 0) baskilar.push_back(k);
  ASSERT_EQ(baskilar.size(), 1u) << ::testing::PrintToString(kayit);
  EXPECT_EQ(baskilar[0], "WebView16.Print(Orientation=0 ScaleFactor=1.000000 PageWidth=" + inc(58) +
                             " PageHeight=" + inc(40) +
                             " Margins=0.000000,0.000000,0.000000,0.000000 Backgrounds=1 SelectionOnly=0"
                             " HeaderAndFooter=0 Copies=1 MediaSize=1 PrinterName=Zebra ZD220 (203 dpi))");
  for (const auto& k : kayit) EXPECT_EQ(k.find("not expected"), std::string::npos) << k;
  // Every reference the host took is given back; the engine let go of the handler.
  EXPECT_EQ(test::baskiReferanslari(fake()), (test::BaskiReferanslari{0, 0, 0, 0}));

  fake().reset();
  test::baskiSifirla(fake());
  ac({LR"j({"id":1,"method":"vnYazdir","params":[{"yazici":"","genislikMm":210,"yukseklikMm":297}]})j"},
     [] { return !sonuc(1).empty(); });
  EXPECT_EQ(sonuc(1), "\"tamam\"");
  const auto a4 = test::baskiKaydi(fake());
  // No name: the printer is left unset, so the engine uses Windows' default.
  for (const auto& k : a4) EXPECT_EQ(k.find("put_PrinterName"), std::string::npos) << k;
  bool vardi = false;
  for (const auto& k : a4) {
    if (k.rfind("WebView16.Print(", 0) != 0) continue;
    vardi = true;
    EXPECT_NE(k.find("PageWidth=" + inc(210) + " PageHeight=" + inc(297)), std::string::npos) << k;
    EXPECT_NE(k.find("PrinterName=)"), std::string::npos) << k;
  }
  EXPECT_TRUE(vardi);
  EXPECT_EQ(test::baskiReferanslari(fake()), (test::BaskiReferanslari{0, 0, 0, 0}));
}

// Each way a print can end, and a runtime without the printing interfaces.
TEST_F(EtiketBaskisi, EachEndOfAPrintGivesThePageItsAnswerAndNothingIsLeftHeld) {
  struct Durum {
    const char* ad;
    BaskiArayuzu mod;
    HRESULT printSonucu, bitisKodu;
    int durum;
    const char* cevap;
    bool yazdirildi;
  };
  const Durum durumlar[] = {
      {"printer unavailable", BaskiArayuzu::Hepsi, S_OK, S_OK, 1, "\"yazici-yok\"", true},
      {"other error", BaskiArayuzu::Hepsi, S_OK, S_OK, 2, "\"hata: yazıcı işi tamamlayamadı\"", true},
      {"failed completion", BaskiArayuzu::Hepsi, S_OK, E_ABORT, 0, "\"hata: yazdırma tamamlanamadı (0x80004004)\"", true},
      {"Print refused", BaskiArayuzu::Hepsi, E_FAIL, S_OK, 0, "\"hata: yazdırma başlatılamadı (0x80004005)\"", true},
      {"no ICoreWebView2_16", BaskiArayuzu::WebView16Yok, S_OK, S_OK, 0, "\"desteklenmiyor\"", false},
      {"no Environment6", BaskiArayuzu::Environment6Yok, S_OK, S_OK, 0, "\"desteklenmiyor\"", false},
      {"no PrintSettings2", BaskiArayuzu::PrintSettings2Yok, S_OK, S_OK, 0, "\"desteklenmiyor\"", false},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    fake().reset();
    test::baskiSifirla(fake());
    test::baskiAyarla(fake(), d.mod, d.printSonucu, d.bitisKodu, d.durum);
    ac({LR"j({"id":1,"method":"vnYazdir","params":[{"yazici":"Etiket","genislikMm":40,"yukseklikMm":30}]})j"},
       [] { return !sonuc(1).empty(); });
    EXPECT_EQ(sonuc(1), d.cevap);
    const auto kayit = test::baskiKaydi(fake());
    int print = 0;
    for (const auto& k : kayit) {
      if (k.rfind("WebView16.Print(", 0) == 0) ++print;
      EXPECT_EQ(k.find("not expected"), std::string::npos) << k;
    }
    EXPECT_EQ(print, d.yazdirildi ? 1 : 0) << ::testing::PrintToString(kayit);
    EXPECT_EQ(test::baskiReferanslari(fake()), (test::BaskiReferanslari{0, 0, 0, 0}));
  }
}

// Wine's winspool: whatever printers it has (often none), the page gets a valid list.
TEST_F(EtiketBaskisi, ThePrinterListComesFromWinspoolAsValidJson) {
  const std::vector<win::Yazici> dogrudan = win::yazicilar();
  std::printf("  [ info ] Wine reports %zu printer(s)\n", dogrudan.size());
  ac({LR"j({"id":1,"method":"vnYazicilar","params":[]})j"}, [] { return !sonuc(1).empty(); });
  const auto liste = nlohmann::json::parse(sonuc(1), nullptr, false);
  ASSERT_TRUE(liste.is_array()) << sonuc(1);
  EXPECT_EQ(liste.size(), dogrudan.size());
  int varsayilan = 0;
  for (const auto& y : liste) {
    ASSERT_TRUE(y.is_object());
    EXPECT_TRUE(y["ad"].is_string() && !y["ad"].get<std::string>().empty()) << y.dump();
    EXPECT_TRUE(y["varsayilan"].is_boolean()) << y.dump();
    EXPECT_TRUE(y["dpi"].is_number_integer() && y["dpi"].get<int>() >= 0) << y.dump();
    varsayilan += y["varsayilan"].get<bool>() ? 1 : 0;
  }
  EXPECT_LE(varsayilan, 1);
}

}  // namespace
}  // namespace vn
