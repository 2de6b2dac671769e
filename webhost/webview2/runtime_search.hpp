#pragma once
// Where the WebView2 runtime is, found the way Microsoft's loader finds it, for the
// built-in loader (no WebView2Loader.dll on the system).
#include <array>
#include <optional>
#include <string>

namespace vn::wv2 {

// The two install roots of today's layout (...\Microsoft\EdgeWebView\Application under
// Program Files (x86) and under LOCALAPPDATA); tests point them at folders of their own.
struct RuntimeYerleri {
  std::wstring makineKoku;
  std::wstring kullaniciKoku;
};
RuntimeYerleri varsayilanRuntimeYerleri();

// The runtime to start: its engine library, its version and the runtime type its entry
// point is given (0 the installed runtime, 1 a fixed folder).
struct BulunanRuntime {
  std::wstring dll;
  std::wstring surum;
  int runtimeTuru = 0;
};

// In this order, the first usable one: the folder of WEBVIEW2_BROWSER_EXECUTABLE_FOLDER
// (type 1); the folder named by the EdgeUpdate value EBWebView, machine-wide then per
// user; the version `pv` joined to the install roots. Usable: the library file exists
// and the version is at least 86.0.616.0.
std::optional<BulunanRuntime> runtimeAra(const RuntimeYerleri& yerler);
// A fixed runtime folder given by the program (type 1), under the same conditions.
std::optional<BulunanRuntime> klasordekiRuntime(const std::wstring& klasor);

// "a.b.c.d" as four numbers; empty optional for anything else.
std::optional<std::array<unsigned, 4>> surumParcala(const std::wstring& metin);
// The oldest runtime Microsoft's loader accepts.
inline constexpr std::array<unsigned, 4> kEnEskiSurum = {86, 0, 616, 0};

}  // namespace vn::wv2
