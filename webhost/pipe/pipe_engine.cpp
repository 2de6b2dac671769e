#include "webhost/pipe/pipe_engine.hpp"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include <unistd.h>

#include "core/utf.hpp"
#include "webhost/json_write.hpp"

namespace vn {
namespace {

constexpr std::uint32_t uyandir = win::wm::App + 0x42;

// The relay has no settings to lock down; every call succeeds.
class BoruAyarlari : public Ayarlar {
 public:
  win::Hresult put_AreDefaultContextMenusEnabled(bool) override { return win::hr::Ok; }
  win::Hresult put_AreDevToolsEnabled(bool) override { return win::hr::Ok; }
  win::Hresult put_IsStatusBarEnabled(bool) override { return win::hr::Ok; }
  win::Hresult put_IsZoomControlEnabled(bool) override { return win::hr::Ok; }
  win::Hresult put_AreBrowserAcceleratorKeysEnabled(bool) override { return win::hr::Ok; }
  win::Hresult put_IsSwipeNavigationEnabled(bool) override { return win::hr::Ok; }
};

class BoruTarayici : public browser {
 public:
  BoruTarayici(int giris, int cikis) : giris_(giris), cikis_(cikis) {}
  ~BoruTarayici() override {
    // The wrapper lives until the process ends, like WebView2's; the reader ends with the stream.
    if (okuyucu_.joinable()) okuyucu_.detach();
  }

  bool Embed(win::Hwnd hwnd) override {
    hwnd_ = hwnd;
    win::WindowClass wc;
    wc.lpfnWndProc = &BoruTarayici::postaProc;
    wc.lpszClassName = u"vn-boru";
    win::RegisterClassExW(wc);
    posta_ = win::CreateWindowExW(0, u"vn-boru", u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (posta_ == nullptr) return false;
    win::SetWindowLongPtrW(posta_, win::gwl::UserData, reinterpret_cast<std::intptr_t>(this));
    if (!yaz({{"islem", "hazirla"}})) return false;
    okuyucu_ = std::thread([this] { oku(); });

    win::Msg msg;
    for (;;) {
      {
        std::lock_guard<std::mutex> k(kilit_);
        if (hazir_) break;
        if (bitti_ || gitti_) return false;
      }
      if (win::GetMessageW(&msg, nullptr, 0, 0) <= 0) return false;
      win::TranslateMessage(&msg);
      win::DispatchMessageW(&msg);
    }
    Init("window.external={invoke:s=>window.chrome.webview.postMessage(s)}");
    return true;
  }

  void Navigate(std::string_view url) override { yaz({{"islem", "git"}, {"adres", std::string(url)}}); }
  void NavigateToString(std::string_view html) override { yaz({{"islem", "html"}, {"html", std::string(html)}}); }
  void Init(std::string_view script) override { yaz({{"islem", "betik"}, {"metin", std::string(script)}}); }
  void Eval(std::string_view script) override { metinYaz("calistir", script); }
  bool IletiGonderebilir() const override { return true; }
  void IletiGonder(std::string_view text) override { metinYaz("ileti", text); }
  void Yenile() override { yaz({{"islem", "yenile"}}); }
  void Resize() override {}
  void Focus() override {}
  void NotifyParentWindowPositionChanged() override {}
  void SetPermission(std::int32_t, std::int32_t) override {}
  AyarSonucu GetSettings() override { return AyarSonucu{&ayarlar_, ""}; }
  void Kapat() override {
    std::lock_guard<std::mutex> k(kilit_);
    gitti_ = true;
  }

  // Like the Windows spooler: no name means the default printer, and a printer that is
  // not installed is not asked for. The relay prints to PDF and answers with the number.
  void Yazdir(const YazdirmaIstegi& istek, YazdirmaBitti bitti) override {
    if (!bitti) bitti = [](std::string) {};
    std::string yazici = istek.yazici;
    bool var = false;
    for (const win::Yazici& y : win::yazicilar()) {
      const std::string ad = utf8Metin(y.ad);
      if (yazici.empty() ? y.varsayilan : ad == yazici) {
        yazici = ad;
        var = true;
        break;
      }
    }
    if (!var) {
      bitti(std::string(yazdirma::YaziciYok));
      return;
    }
    int no;
    {
      std::lock_guard<std::mutex> k(kilit_);
      if (bitti_) {
        no = 0;
      } else {
        no = ++sonBaski_;
        baskilar_[no] = bitti;
      }
    }
    if (no == 0 || !yaz({{"islem", "yazdir"}, {"no", no}, {"yazici", yazici}, {"genislikMm", istek.genislikMm},
                         {"yukseklikMm", istek.yukseklikMm}})) {
      if (no != 0) baskiBitir(no, "hata: tarayıcıya ulaşılamadı");
      else bitti("hata: tarayıcıya ulaşılamadı");
    }
  }

 private:
  bool yaz(const nlohmann::json& j) { return satirYaz(jsonYaz(j, true) + '\n'); }

  // {"islem":…,"metin":…} without copying a long text into a JSON value first.
  bool metinYaz(std::string_view islem, std::string_view metin) {
    std::string satir = "{\"islem\":\"";
    satir += islem;
    satir += "\",\"metin\":";
    jsonMetniYaz(satir, metin);
    satir += "}\n";
    return satirYaz(satir);
  }

  bool satirYaz(const std::string& satir) {
    std::lock_guard<std::mutex> k(yazKilidi_);
    std::string_view kalan = satir;
    while (!kalan.empty()) {
      const ssize_t n = ::write(cikis_, kalan.data(), kalan.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      kalan.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  // Reader thread: lines from the relay, handed to the window's thread.
  void oku() {
    std::string tampon;
    std::size_t bakilan = 0;  // bytes of tampon already known to hold no line end
    char parca[1 << 16];
    for (;;) {
      const ssize_t n = ::read(giris_, parca, sizeof parca);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      tampon.append(parca, static_cast<std::size_t>(n));
      // A long line arrives in many reads: only the new bytes are searched each time.
      std::size_t bas = 0, son;
      while ((son = tampon.find('\n', std::max(bas, bakilan))) != std::string::npos) {
        {
          std::lock_guard<std::mutex> k(kilit_);
          gelen_.push_back(tampon.substr(bas, son - bas));
        }
        bas = son + 1;
        bakilan = 0;
        win::PostMessageW(posta_, uyandir, 0, 0);
      }
      tampon.erase(0, bas);
      bakilan = tampon.size();
    }
    {
      std::lock_guard<std::mutex> k(kilit_);
      bitti_ = true;
    }
    win::PostMessageW(posta_, uyandir, 0, 0);
  }

  // On the window's thread: page messages to the bridge, readiness, the close button.
  void isle() {
    for (;;) {
      std::string satir;
      {
        std::lock_guard<std::mutex> k(kilit_);
        if (gelen_.empty()) break;
        satir = std::move(gelen_.front());
        gelen_.pop_front();
      }
      const nlohmann::json j = nlohmann::json::parse(satir, nullptr, false);
      if (!j.is_object() || !j.contains("tur") || !j["tur"].is_string()) continue;
      const std::string tur = j["tur"].get<std::string>();
      if (tur == "hazir") {
        std::lock_guard<std::mutex> k(kilit_);
        hazir_ = true;
      } else if (tur == "ileti") {
        // Like WebView2's string form: a message that is not text arrives as "".
        const std::string metin = j.contains("metin") && j["metin"].is_string() ? j["metin"].get<std::string>() : "";
        if (MessageCallback) MessageCallback(metin);
      } else if (tur == "yazdirildi") {
        const int no = j.contains("no") && j["no"].is_number_integer() ? j["no"].get<int>() : 0;
        const std::string sonuc =
            j.contains("sonuc") && j["sonuc"].is_string() ? j["sonuc"].get<std::string>() : "hata: yanıt okunamadı";
        baskiBitir(no, sonuc);
      } else if (tur == "ariza") {
        // The page's process crashed or hangs, told as WebView2 tells it.
        const int no = j.contains("tur_no") && j["tur_no"].is_number_integer() ? j["tur_no"].get<int>() : -1;
        if (ArizaCallback) ArizaCallback(no);
      } else if (tur == "kapat") {
        win::PostMessageW(hwnd_, win::wm::Close, 0, 0);
      }
    }
    // Prints the relay never answered end with it.
    std::map<int, YazdirmaBitti> kalan;
    {
      std::lock_guard<std::mutex> k(kilit_);
      if (bitti_) kalan.swap(baskilar_);
    }
    for (auto& [no, f] : kalan) f("hata: tarayıcı kapandı");
    bool bitti;
    {
      std::lock_guard<std::mutex> k(kilit_);
      bitti = bitti_ && hazir_ && !kapatildi_;
      if (bitti) kapatildi_ = true;
    }
    // The relay is gone: the window goes as if its user closed it.
    if (bitti) win::PostMessageW(hwnd_, win::wm::Close, 0, 0);
  }

  void baskiBitir(int no, std::string sonuc) {
    YazdirmaBitti f;
    {
      std::lock_guard<std::mutex> k(kilit_);
      auto it = baskilar_.find(no);
      if (it == baskilar_.end()) return;
      f = std::move(it->second);
      baskilar_.erase(it);
    }
    if (f) f(std::move(sonuc));
  }

  static win::Lresult postaProc(win::Hwnd h, std::uint32_t m, win::Wparam w, win::Lparam l) {
    if (m == uyandir) {
      auto* t = reinterpret_cast<BoruTarayici*>(win::GetWindowLongPtrW(h, win::gwl::UserData));
      if (t != nullptr) t->isle();
      return 0;
    }
    return win::DefWindowProcW(h, m, w, l);
  }

  const int giris_, cikis_;
  win::Hwnd hwnd_ = nullptr, posta_ = nullptr;
  BoruAyarlari ayarlar_;
  std::thread okuyucu_;
  std::mutex kilit_, yazKilidi_;
  std::deque<std::string> gelen_;
  bool hazir_ = false, bitti_ = false, kapatildi_ = false;
  bool gitti_ = false;  // the window was destroyed (ends a start still waiting)
  int sonBaski_ = 0;
  std::map<int, YazdirmaBitti> baskilar_;  // prints sent and not yet answered
};

}  // namespace

Motor boruMotoru(int girisFd, int cikisFd) {
  Motor m;
  m.NewChromium = [girisFd, cikisFd]() -> std::unique_ptr<browser> {
    return std::make_unique<BoruTarayici>(girisFd, cikisFd);
  };
  // The relay's Chromium stands in for a current runtime.
  m.GetInstalledVersion = [] { return KuruluSurum{"120.0.0.0", "", false}; };
  return m;
}

}  // namespace vn
