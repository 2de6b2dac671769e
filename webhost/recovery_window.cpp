#include "core/log.hpp"
#include "webhost/host.hpp"

namespace vn {

void webview::Navigate(std::string_view url) {
  sayfaAdresi = std::string(url);
  sayfaHtml.clear();
  sayfaHtmlMi = false;
  mesajda = false;
  engine->Navigate(url);
}

void webview::SetHtml(std::string_view html) {
  sayfaHtml = std::string(html);
  sayfaHtmlMi = true;
  mesajda = false;
  engine->NavigateToString(html);
}

void webview::Init(std::string_view script) {
  betikler.emplace_back(script);
  engine->Init(script);
}

void webview::motoruBagla() {
  engine->MessageCallback = [this](std::string_view text) { msgcb(text); };
  engine->ArizaCallback = [this](std::int32_t tur) { arizaBildir(tur); };
  engine->DataPath = secenekler.DataPath;
  engine->SetPermission(izin::KindClipboardRead, izin::StateAllow);
}

void webview::arizaBildir(std::int32_t tur) {
  const KurtarmaIsi is = kurtarmaIsi(tur);
  logYaz("Engine: " + ariza::adi(tur) + (is == KurtarmaIsi::yok ? "; the engine restarts it" : ""));
  if (is == KurtarmaIsi::yok || gitti) return;
  if (is == KurtarmaIsi::bekle) {
    // It may answer again: ask it to say so, and reload only if it has not by then.
    if (yanitsizBekliyor || mesajda) return;
    yanitsizBekliyor = true;
    engine->Eval(kurtarmaYoklamaBetigi());
    const std::uint64_t once = iletiSayisi;
    yanitsizGecikme.baslat(secenekler.Kurtarma.yanitsizBekleme, [this, once] {
      Dispatch([this, once] {
        yanitsizBekliyor = false;
        if (gitti) return;
        if (iletiSayisi != once) {
          logYaz("Engine: the page answers again; nothing to recover");
          return;
        }
        kurtar(ariza::SayfaYanitsiz);
      });
    });
    return;
  }
  // Out of the engine's callback first: making the engine again destroys its caller.
  Dispatch([this, tur] { kurtar(tur); });
}

void webview::kurtar(std::int32_t tur) {
  if (gitti) return;
  const bool izin = sayac.izinVer(std::chrono::steady_clock::now());
  if (tur == ariza::TarayiciKapandi) {
    // Past the limit with the message already up, the engine is left dead until asked.
    if (!izin && mesajda) {
      motorOlu = true;
      logYaz("Recovery: limit reached; the engine is made again when asked");
      return;
    }
    if (!motoruYenidenKur()) return;
  }
  if (!izin) {
    logYaz("Recovery: " + std::to_string(secenekler.Kurtarma.sinir) +
           " recoveries in a short time; showing the message instead of the page");
    mesajiGoster();
    return;
  }
  logYaz("Recovery: " + ariza::adi(tur) + "; " +
         (tur == ariza::TarayiciKapandi ? "engine made again, page loaded again" : "page loaded again"));
  sayfayiYukle(tur != ariza::TarayiciKapandi);
}

bool webview::motoruYenidenKur() {
  // Every reference of the dead engine goes first; the window stays as it is.
  engine->Kapat();
  engine = motor.NewChromium ? motor.NewChromium() : nullptr;
  motorOlu = true;
  if (!engine) {
    logYaz("Recovery: the engine could not be made again");
    return false;
  }
  motoruBagla();
  const bool gomuldu = engine->Embed(hwnd);
  // The engine's start read the queue's wake-ups (and the end of the loop, if the
  // window went meanwhile): they are posted again for Run.
  {
    std::lock_guard<std::mutex> g(lock);
    if (!dispatchq.empty()) win::PostThreadMessageW(mainthread, win::wm::App, 0, 0);
  }
  if (gitti) {
    win::PostQuitMessage(0);
    return false;
  }
  if (!gomuldu) {
    logYaz("Recovery: the engine could not be made again");
    // Nobody may be there to close it: a window that retries by itself keeps trying.
    if (secenekler.Kurtarma.kendiligindenDene.count() > 0) {
      denemeGecikmesi.baslat(secenekler.Kurtarma.kendiligindenDene, [this] { Dispatch([this] { yenidenDene(); }); });
    } else {
      win::PostMessageW(hwnd, win::wm::Close, 0, 0);
    }
    return false;
  }
  motorOlu = false;
  engine->Resize();
  ayarlariUygula(*engine, secenekler, motor, false);
  for (const std::string& b : betikler) engine->Init(b);
  if (autofocus) engine->Focus();
  return true;
}

void webview::sayfayiYukle(bool yenidenYukle) {
  const bool mesajdaydi = mesajda;
  mesajda = false;
  denemeGecikmesi.durdur();
  if (sayfaHtmlMi) {
    engine->NavigateToString(sayfaHtml);
  } else if (!sayfaAdresi.empty()) {
    // Reload keeps where the user was in a web product; from the message it would reload that.
    if (yenidenYukle && !mesajdaydi) engine->Yenile();
    else engine->Navigate(sayfaAdresi);
  }
}

void webview::mesajiGoster() {
  mesajda = true;
  engine->NavigateToString(kurtarmaSayfasi());
  if (secenekler.Kurtarma.kendiligindenDene.count() > 0) {
    denemeGecikmesi.baslat(secenekler.Kurtarma.kendiligindenDene, [this] {
      Dispatch([this] {
        if (mesajda || motorOlu) yenidenDene();
      });
    });
  }
}

void webview::yenidenDene() {
  if (gitti) return;
  logYaz("Recovery: trying again");
  sayac.sifirla();
  sayac.izinVer(std::chrono::steady_clock::now());
  if (motorOlu && !motoruYenidenKur()) return;
  sayfayiYukle(false);
  mesajda = false;
}

bool webview::kurtarmaIletisi(std::string_view text) {
  if (text.rfind("vn-kurtarma ", 0) != 0) return false;
  if (text == kurtarmaCanli) {
    ++iletiSayisi;
  } else if (mesajda && text == kurtarmaYenidenDene) {
    yenidenDene();
  } else if (mesajda && text == kurtarmaKapat) {
    win::PostMessageW(hwnd, win::wm::Close, 0, 0);
  }
  return true;
}

}  // namespace vn
