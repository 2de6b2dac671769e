#pragma once
// The launcher: the suite's window listing every web product, each opened in a process
// of its own, with the suite's installation in its footer.
#include <string>
#include <string_view>
#include <vector>

#include "core/startup.hpp"
#include "webhost/browser.hpp"

namespace vn {

// Standard Base64 with padding.
std::string base64(std::string_view veri);

// A launcher template with the catalog, the icons and the version filled in, in one pass.
std::string sablonDoldur(std::string_view sablon);
// The embedded launcher page, filled.
std::string baslaticiSayfasi();

// What the page's three functions do, for the executable the launcher runs as.
// vnUygulamaAc: starts the installed copy (when this is it, or it exists) or else
// `calisanExe` with "--uygulama" and the key, without waiting; an unknown key does nothing.
void uygulamaAc(const std::string& calisanExe, std::string_view anahtar);
struct KurSonucu {
  bool ok = false;
  std::string mesaj;
};
KurSonucu kurIstegi(const std::vector<std::string>& masaustuAnahtarlari);
struct KurulumDurumu {
  bool kurulu = false;
  std::string surum;
  std::string klasor;
};
KurulumDurumu kurulumDurumu(const std::string& calisanExe);

// The extra-bindings hook of the launcher's window: the three functions, then the page.
void baslaticiBagla(WebView& w, const std::string& calisanExe);

// Opens the launcher window and returns when it closes.
void baslatici();
// The same with a given engine (tests, the development host).
void baslatici(const Motor& motor);

}  // namespace vn
