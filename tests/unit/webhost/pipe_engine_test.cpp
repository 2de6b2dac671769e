// The development host's relay engine on the simulated Windows, with the relay
// played by the test through real pipes: readiness, page messages, bad lines,
// the close button and a relay that goes away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/win/sim/sim.hpp"
#include "webhost/pipe/pipe_engine.hpp"

namespace vn {
namespace {

win::Lresult duzProc(win::Hwnd h, std::uint32_t m, win::Wparam w, win::Lparam l) {
  return win::DefWindowProcW(h, m, w, l);
}

struct Boru : ::testing::Test {
  int hosta[2] = {-1, -1}, hosttan[2] = {-1, -1};
  win::Hwnd pencere = nullptr;
  std::unique_ptr<browser> motor;

  void SetUp() override {
    win::sim::sifirla();
    ASSERT_EQ(::pipe2(hosta, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(hosttan, O_CLOEXEC), 0);
    win::WindowClass wc;
    wc.lpfnWndProc = &duzProc;
    wc.lpszClassName = u"deneme";
    win::RegisterClassExW(wc);
    pencere = win::CreateWindowExW(0, u"deneme", u"", win::ws::OverlappedWindow, 0, 0, 800, 600, nullptr,
                                   nullptr, nullptr, nullptr);
    motor = boruMotoru(hosta[0], hosttan[1]).NewChromium();
  }
  void TearDown() override {
    // Like the real wrapper, the engine lives until the process ends: its reader
    // stays blocked on a pipe whose writer is never closed, rather than waking up
    // while the next test resets the simulated system.
    static auto* kalanlar = new std::vector<std::unique_ptr<browser>>;
    kalanlar->push_back(std::move(motor));
  }
  void gonder(const std::string& satirlar) {
    ASSERT_EQ(::write(hosta[1], satirlar.data(), satirlar.size()), static_cast<ssize_t>(satirlar.size()));
  }
  // What the host wrote to the relay so far, line by line.
  std::vector<std::string> okunan() {
    ::fcntl(hosttan[0], F_SETFL, O_NONBLOCK);
    std::string hepsi;
    char parca[4096];
    ssize_t n;
    while ((n = ::read(hosttan[0], parca, sizeof parca)) > 0) hepsi.append(parca, static_cast<std::size_t>(n));
    std::vector<std::string> satirlar;
    for (std::size_t bas = 0, son; (son = hepsi.find('\n', bas)) != std::string::npos; bas = son + 1)
      satirlar.push_back(hepsi.substr(bas, son - bas));
    return satirlar;
  }
  // Pumps this thread's messages until `kosul` holds.
  template <typename Kosul>
  void pompala(Kosul kosul) {
    win::Msg m;
    while (!kosul() && win::GetMessageW(&m, nullptr, 0, 0) > 0) win::DispatchMessageW(&m);
  }
};

TEST_F(Boru, EmbedsWhenTheRelayIsReadyAndPassesPageMessagesOnSkippingBadLines) {
  gonder("kırık\n{\"tur\":5}\n[]\n{\"tur\":\"hazir\"}\n");
  ASSERT_TRUE(motor->Embed(pencere));
  std::vector<std::string> iletiler;
  motor->MessageCallback = [&](std::string_view s) { iletiler.emplace_back(s); };
  motor->Eval("1+1");
  gonder("{\"tur\":\"ileti\",\"metin\":\"{\\\"id\\\":1}\"}\n{\"tur\":\"ileti\",\"metin\":7}\n{\"tur\":\"bilinmez\"}\n");
  pompala([&] { return iletiler.size() == 2; });
  EXPECT_EQ(iletiler, (std::vector<std::string>{"{\"id\":1}", ""})) << "a message that is not text arrives as \"\"";
  EXPECT_EQ(okunan(), (std::vector<std::string>{
                          R"({"islem":"hazirla"})",
                          R"({"islem":"betik","metin":"window.external={invoke:s=>window.chrome.webview.postMessage(s)}"})",
                          R"({"islem":"calistir","metin":"1+1"})"}));
}

// A save of a whole list is one long line arriving in many reads; long answers go
// back to the page as messages.
TEST_F(Boru, ALongLineInManyPiecesArrivesWholeAndMessagesGoToThePage) {
  gonder("{\"tur\":\"hazir\"}\n");
  ASSERT_TRUE(motor->Embed(pencere));
  std::vector<std::string> iletiler;
  motor->MessageCallback = [&](std::string_view s) { iletiler.emplace_back(s); };
  std::string uzun;
  for (int i = 0; uzun.size() < (3u << 20); ++i) uzun += "{\"ad\":\"Çay " + std::to_string(i) + "\"},";
  const std::string satirlar =
      nlohmann::json{{"tur", "ileti"}, {"metin", uzun}}.dump() + "\n{\"tur\":\"ileti\",\"metin\":\"kısa\"}\n";
  for (std::size_t i = 0; i < satirlar.size(); i += 7777) gonder(satirlar.substr(i, 7777));
  pompala([&] { return iletiler.size() == 2; });
  ASSERT_EQ(iletiler.size(), 2u);
  EXPECT_TRUE(iletiler[0] == uzun) << iletiler[0].size() << " bytes, not " << uzun.size();
  EXPECT_EQ(iletiler[1], "kısa");
  ASSERT_TRUE(motor->IletiGonderebilir());
  motor->IletiGonder("vn-yanit 3 \"a\\\"b\"");
  EXPECT_EQ(okunan().back(), R"({"islem":"ileti","metin":"vn-yanit 3 \"a\\\"b\""})");
}

TEST_F(Boru, TheCloseButtonClosesTheWindow) {
  gonder("{\"tur\":\"hazir\"}\n{\"tur\":\"kapat\"}\n");
  ASSERT_TRUE(motor->Embed(pencere));
  pompala([&] { return !win::IsWindow(pencere); });
  EXPECT_FALSE(win::IsWindow(pencere));
}

TEST_F(Boru, ARelayThatGoesAwayClosesTheWindow) {
  gonder("{\"tur\":\"hazir\"}\n");
  ASSERT_TRUE(motor->Embed(pencere));
  ::close(hosta[1]);
  pompala([&] { return !win::IsWindow(pencere); });
  EXPECT_FALSE(win::IsWindow(pencere));
}

// The window closed while the relay's browser is still starting: the start ends, as the
// host's window procedure tells the engine of the close.
browser* gKapatilacak = nullptr;
win::Lresult kapanisProc(win::Hwnd h, std::uint32_t m, win::Wparam w, win::Lparam l) {
  if (m == win::wm::Destroy && gKapatilacak != nullptr) gKapatilacak->Kapat();
  return win::DefWindowProcW(h, m, w, l);
}
TEST_F(Boru, AWindowClosedBeforeTheRelayIsReadyFailsTheEmbed) {
  win::WindowClass wc;
  wc.lpfnWndProc = &kapanisProc;
  wc.lpszClassName = u"kapanan";
  win::RegisterClassExW(wc);
  const win::Hwnd h = win::CreateWindowExW(0, u"kapanan", u"", win::ws::OverlappedWindow, 0, 0, 800, 600, nullptr,
                                           nullptr, nullptr, nullptr);
  gKapatilacak = motor.get();
  win::PostMessageW(h, win::wm::Close, 0, 0);
  EXPECT_FALSE(motor->Embed(h));
  gKapatilacak = nullptr;
  EXPECT_FALSE(win::IsWindow(h));
}

TEST_F(Boru, ARelayThatEndsBeforeItIsReadyFailsTheEmbed) {
  gonder("{\"tur\":\"ileti\",\"metin\":\"erken\"}\n");
  ::close(hosta[1]);
  EXPECT_FALSE(motor->Embed(pencere));
}

// Like the spooler: the default printer stands for no name, a printer not installed is
// not asked for, and each print ends with the relay's answer for its number (a repeated
// or unknown number is ignored).
TEST_F(Boru, PrintsGoToTheRelayByNumberAndEndWithItsAnswer) {
  win::sim::yazicilarAyarla({{u"Ofis Yazıcısı", true, 600}, {u"Etiket", false, 203}});
  gonder("{\"tur\":\"hazir\"}\n");
  ASSERT_TRUE(motor->Embed(pencere));
  okunan();
  std::vector<std::string> sonuclar;
  auto kaydet = [&](std::string s) { sonuclar.push_back(std::move(s)); };
  motor->Yazdir({"Etiket", 40, 30}, kaydet);
  motor->Yazdir({"", 210, 297}, kaydet);
  motor->Yazdir({"Yok", 40, 30}, kaydet);
  EXPECT_EQ(sonuclar, (std::vector<std::string>{"yazici-yok"}));
  std::vector<nlohmann::json> giden;
  for (const auto& satir : okunan()) giden.push_back(nlohmann::json::parse(satir));
  EXPECT_EQ(giden, (std::vector<nlohmann::json>{
                       {{"islem", "yazdir"}, {"no", 1}, {"yazici", "Etiket"}, {"genislikMm", 40.0}, {"yukseklikMm", 30.0}},
                       {{"islem", "yazdir"}, {"no", 2}, {"yazici", "Ofis Yazıcısı"}, {"genislikMm", 210.0},
                        {"yukseklikMm", 297.0}}}));
  gonder("{\"tur\":\"yazdirildi\",\"no\":2,\"sonuc\":\"hata: kağıt bitti\"}\n"
         "{\"tur\":\"yazdirildi\",\"no\":2,\"sonuc\":\"tamam\"}\n{\"tur\":\"yazdirildi\",\"no\":9,\"sonuc\":\"tamam\"}\n"
         "{\"tur\":\"yazdirildi\",\"no\":1,\"sonuc\":\"tamam\"}\n");
  pompala([&] { return sonuclar.size() == 3; });
  EXPECT_EQ(sonuclar, (std::vector<std::string>{"yazici-yok", "hata: kağıt bitti", "tamam"}));
}

TEST_F(Boru, NoPrintersMeansNoDefaultAndAPrintTheRelayNeverAnsweredEndsWithIt) {
  gonder("{\"tur\":\"hazir\"}\n");
  ASSERT_TRUE(motor->Embed(pencere));
  std::vector<std::string> sonuclar;
  auto kaydet = [&](std::string s) { sonuclar.push_back(std::move(s)); };
  motor->Yazdir({"", 40, 30}, kaydet);
  EXPECT_EQ(sonuclar, (std::vector<std::string>{"yazici-yok"}));
  win::sim::yazicilarAyarla({{u"Etiket", true, 203}});
  motor->Yazdir({"", 40, 30}, kaydet);
  ::close(hosta[1]);
  pompala([&] { return sonuclar.size() == 2; });
  EXPECT_EQ(sonuclar, (std::vector<std::string>{"yazici-yok", "hata: tarayıcı kapandı"}));
}

}  // namespace
}  // namespace vn
