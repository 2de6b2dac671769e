/*
 * Fills the launcher page from the catalog and hands it to a web view together with three native
 * functions the page can call. baslatici opens the window and gives pencere a hook, which binds
 * the functions and only then loads the page, so the page's script finds them in place. uygulamaAc
 * and kurulumDurumu look up the installation anew on each call, so a copy installed from the page
 * is used for the next product opened. The path of the running executable is read once, at the
 * start, and copied into the callbacks.
 */
#include "install/launcher.hpp"

#include <nlohmann/json.hpp>

#include "assets/embedded.hpp"
#include "core/catalog.hpp"
#include "core/edition.hpp"
#include "core/folders.hpp"
#include "core/utf.hpp"
#include "core/win/winapi.hpp"
#include "install/suite.hpp"
#include "webhost/webview.hpp"
#include "window/program_window.hpp"

namespace vn {
namespace {

std::string simgeNesnesi() {
  std::string s = "{";
  for (const uygulama& u : uygulamalar()) {
    // More than the opening brace means an entry stands there already, so a comma has to come
    // first.
    if (s.size() > 1) s += ',';
    s += '"' + u.Anahtar + "\":\"data:image/png;base64,";
    s += base64(gomulu("simge/" + u.Anahtar + ".png"));
    s += '"';
  }
  s += '}';
  return s;
}

// The suite counts as installed when this is the installed copy or one is there.
bool kuruluKopyaVar(const Ortam& o, const std::string& calisanExe) {
  return kuruluMu(o, calisanExe) || fileVar(kurulumExe(o));
}

}  // namespace

std::string base64(std::string_view veri) {
  static constexpr char abc[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Every three bytes, or what is left of them, become four characters: 5 bytes reserve (5 + 2) /
  // 3 * 4 = 8.
  out.reserve((veri.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= veri.size(); i += 3) {
    const auto n = static_cast<std::uint32_t>(static_cast<unsigned char>(veri[i])) << 16 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(veri[i + 1])) << 8 |
                   static_cast<unsigned char>(veri[i + 2]);
    out += abc[n >> 18 & 63];
    out += abc[n >> 12 & 63];
    out += abc[n >> 6 & 63];
    out += abc[n & 63];
  }
  // One or two bytes left over sit at the top of the 24 bits with zeros below, and one '=' stands
  // for each missing byte: "M" gives "TQ==" and "Ma" gives "TWE=".
  if (const size_t kalan = veri.size() - i; kalan > 0) {
    std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(veri[i])) << 16;
    if (kalan == 2) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(veri[i + 1])) << 8;
    out += abc[n >> 18 & 63];
    out += abc[n >> 12 & 63];
    out += kalan == 2 ? abc[n >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string baslaticiSayfasi() { return sablonDoldur(gomulu("pages/launcher.html")); }

std::string sablonDoldur(std::string_view sablon) {
  struct Yer {
    std::string_view ad;
    std::string deger;
  };
  const Yer yerler[] = {
      {"{{UYGULAMALAR}}", uygulamaJson(uygulamalar())},
      {"{{SIMGELER}}", simgeNesnesi()},
      {"{{SURUM}}", std::string(surumMetni)},
  };
  // One pass: what a replacement puts in is never searched again.
  std::string out;
  out.reserve(sablon.size() + yerler[0].deger.size() + yerler[1].deger.size());
  size_t i = 0;
  while (i < sablon.size()) {
    const Yer* bulunan = nullptr;
    if (sablon.compare(i, 2, "{{") == 0) {
      for (const Yer& y : yerler) {
        if (sablon.compare(i, y.ad.size(), y.ad) == 0) {
          bulunan = &y;
          break;
        }
      }
    }
    if (bulunan != nullptr) {
      out += bulunan->deger;
      i += bulunan->ad.size();
    } else {
      // Text that starts no known placeholder, an unknown "{{...}}" included, goes out byte by
      // byte as it stands.
      out += sablon[i++];
    }
  }
  return out;
}

void uygulamaAc(const std::string& calisanExe, std::string_view anahtar) {
  // The key comes from the page, so only one the catalog knows gets as far as a command line.
  if (bulUygulama(uygulamalar(), anahtar) == nullptr) return;
  const Ortam o = ortamOku();
  const std::string exe = kuruluKopyaVar(o, calisanExe) ? kurulumExe(o) : calisanExe;
  win::Komut k;
  k.program = utf16Metin(exe);
  k.argumanlar = {u"--uygulama", utf16Metin(anahtar)};
  win::surecBaslat(k);  // a failure to start is not reported
}

KurSonucu kurIstegi(const std::vector<std::string>& masaustuAnahtarlari) {
  const KurulumSonucu s = kur(masaustuAnahtarlari);
  // The error wins even when s.yol is set: kur gives both when the executable is in place but the
  // shortcuts failed.
  if (s.hata) return {false, *s.hata};
  return {true, "Kuruldu: " + s.yol.value_or(kurulumExe())};
}

KurulumDurumu kurulumDurumu(const std::string& calisanExe) {
  const Ortam o = ortamOku();
  // The folder is filled in even when nothing is installed there yet.
  return {kuruluKopyaVar(o, calisanExe), std::string(surumMetni), kurulumKlasoru(o)};
}

void baslaticiBagla(WebView& w, const std::string& calisanExe) {
  w.Bind("vnUygulamaAc", [calisanExe](const std::string& anahtar) { uygulamaAc(calisanExe, anahtar); });
  // The list may be left out; null and nothing both mean no desktop shortcuts.
  w.Bind("vnKur", [](const Variadic<std::vector<std::string>>& listeler) {
    const KurSonucu s = kurIstegi(listeler.empty() ? std::vector<std::string>{} : listeler.front());
    return nlohmann::json{{"ok", s.ok}, {"mesaj", s.mesaj}};
  });
  w.Bind("vnDurum", [calisanExe] {
    const KurulumDurumu d = kurulumDurumu(calisanExe);
    return nlohmann::json{{"kurulu", d.kurulu}, {"surum", d.surum}, {"klasor", d.klasor}};
  });
  w.SetHtml(baslaticiSayfasi());
}

void baslatici() { baslatici(varsayilanMotor()); }

void baslatici(const Motor& motor) {
  const std::string calisanExe = calisanExeYolu().value_or("");
  pencere(motor, "baslatici", "", std::string(kabukAdi), 1080, 720, false,
          [calisanExe](WebView& w, win::Hwnd) { baslaticiBagla(w, calisanExe); });
}

}  // namespace vn
