#pragma once
// Start-up: make sure the browser engine is there, then turn the process into exactly
// one mode (edition, suite removal, one product's window, launcher).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog.hpp"
#include "core/win/winapi.hpp"

namespace vn {

class WebView;  // the host window (webhost/)

// The caller's hook into a program window: more bindings and the page's content.
using ekBaglamalar = std::function<void(WebView& webView, win::Hwnd pencereTutamaci)>;

// What the engine loader says about the installed runtime.
struct CalismaZamaniSurumu {
  std::string surum;                // empty: no runtime installed
  std::optional<std::string> hata;  // the query itself failed
};

// The modes start-up hands over to. An empty callable does nothing (and an empty
// GetInstalledVersion means no runtime), so a build can leave out what it lacks.
struct Modlar {
  std::function<CalismaZamaniSurumu()> GetInstalledVersion;
  // Gets the arguments after the program; true when it handled the run.
  std::function<bool(const std::vector<std::string>& argumanlar)> tekilCalis;
  std::function<void()> kaldir;
  // key, address, title, width, height, maximised, extra bindings; returns when closed.
  std::function<void(const std::string& anahtar, const std::string& adres, const std::string& baslik,
                     unsigned genislik, unsigned yukseklik, bool buyutulmus, const ekBaglamalar& ek)>
      pencere;
  std::function<void()> baslatici;
};

// Microsoft's forward link to the WebView2 runtime download.
inline constexpr std::string_view calismaZamaniAdresi = "https://go.microsoft.com/fwlink/p/?LinkId=2124703";
// The box shown when there is no runtime (caption: kabukAdi).
std::string calismaZamaniYokMetni();

bool calismaZamaniVar(const CalismaZamaniSurumu& s);

enum class Mod {
  calismaZamaniYok,  // message, download page, end
  tekil,             // the edition runner takes the run
  kaldir,            // suite removal
  uygulama,          // one web product's window
  baslatici,         // the launcher
};

struct Karar {
  Mod mod = Mod::baslatici;
  const uygulama* kayit = nullptr;  // the web product, for Mod::uygulama
  bool operator==(const Karar&) const = default;
};

// The scan of the arguments: "--kaldir", "--uygulama <web key>", else the launcher.
Karar argumanKarari(const std::vector<std::string>& argumanlar);
// The whole decision: runtime, then the edition (a key naming a catalog record takes
// every run), then the arguments.
Karar baslangicKarari(const std::vector<std::string>& argumanlar, std::string_view tekilAnahtar,
                      const CalismaZamaniSurumu& calismaZamani);

// Hands an address to the user's default program (rundll32 url.dll,FileProtocolHandler),
// without waiting; returns the start's error text, empty when it started.
std::string varsayilanlaAc(std::string_view adres);
// The taskbar identity of the process; a failure is ignored.
void kimlikAta(std::string_view kimlik);

// The process entry after the executable's path: UTF-8 arguments (unpaired surrogates
// already replaced by U+FFFD). Returns the exit code, 0 on every path.
int baslat(const std::vector<std::string>& argumanlar, const Modlar& modlar);

}  // namespace vn
