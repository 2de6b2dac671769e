/*
 * Finds an installed or fixed-folder WebView2 runtime whose engine library exists and whose
 * version is recent enough. runtimeAra walks the sources in order and passes candidate folders to
 * aday, the one place where a folder is accepted or refused. The version comes from the caller,
 * else from the folder's name, else from the library's file version. A failed lookup is an empty
 * string or an empty optional, so the search moves on to the next source.
 */
#include "webhost/webview2/runtime_search.hpp"

#include <windows.h>

#include <cwctype>

#include "core/win/winapi.hpp"
#include "core/win/win32/resolve.hpp"

namespace vn::wv2 {

namespace {

// Must stay above the two key paths built from it: globals of one source file are initialised in
// order of definition.
const std::u16string kGuid = u"{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";
const std::u16string kClientState = u"Software\\Microsoft\\EdgeUpdate\\ClientState\\" + kGuid;
const std::u16string kClients = u"Software\\Microsoft\\EdgeUpdate\\Clients\\" + kGuid;
constexpr wchar_t kMotorDll[] = L"\\EBWebView\\x64\\EmbeddedBrowserWebView.dll";

std::wstring ortamDegiskeni(const wchar_t* name) {
  std::wstring buf(32768, L'\0');
  const DWORD n = GetEnvironmentVariableW(name, buf.data(), static_cast<DWORD>(buf.size()));
  // An unset variable gives 0, and a buffer that is too small gives the size needed; both end as
  // an empty string, which callers take as not configured.
  if (n == 0 || n >= buf.size()) return {};
  buf.resize(n);
  return buf;
}

std::wstring genis(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

std::wstring kayit(win::KayitKoku kok, const std::u16string& anahtar, const std::u16string& ad) {
  std::optional<std::u16string> v = win::kayitMetni(kok, anahtar, ad);
  return v ? genis(*v) : std::wstring();
}

bool dosyaVar(const std::wstring& yol) {
  const DWORD a = GetFileAttributesW(yol.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Without this, a path such as "C:\rt\120.0.2210.91\" would have an empty last component and
// adindakiSurum would find no version in it.
std::wstring sondakiAyiraci(std::wstring klasor) {
  while (!klasor.empty() && (klasor.back() == L'\\' || klasor.back() == L'/')) klasor.pop_back();
  return klasor;
}

// The last run of four dot-separated numbers in the folder's own name
// ("120.0.2210.91", "Microsoft.WebView2.FixedVersionRuntime.120.0.2210.91.x64").
std::wstring adindakiSurum(const std::wstring& klasor) {
  // With no separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is the
  // name.
  const std::wstring ad = klasor.substr(klasor.find_last_of(L"\\/") + 1);
  std::wstring bulunan;
  for (std::size_t i = 0; i < ad.size(); ++i) {
    // Starts only at the first digit of a run, so "120.0.2210.91" is not matched again as
    // "20.0.2210.91".
    if (!iswdigit(ad[i]) || (i > 0 && iswdigit(ad[i - 1]))) continue;
    std::size_t j = i;
    int parca = 0;
    while (parca < 4) {
      const std::size_t bas = j;
      while (j < ad.size() && iswdigit(ad[j])) ++j;
      if (j == bas) break;
      ++parca;
      if (parca < 4 && j < ad.size() && ad[j] == L'.') ++j;
      else break;
    }
    if (parca == 4 && (j == ad.size() || !iswdigit(ad[j]))) bulunan = ad.substr(i, j - i);
  }
  return bulunan;
}

// The library's own file version, for a folder whose name carries none.
std::wstring dosyaSurumu(const std::wstring& dll) {
  using BoyutFn = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
  using BilgiFn = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
  using SorFn = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);
  auto boyutF = reinterpret_cast<BoyutFn>(win::cozum::bul(L"version.dll", "GetFileVersionInfoSizeW"));
  auto bilgiF = reinterpret_cast<BilgiFn>(win::cozum::bul(L"version.dll", "GetFileVersionInfoW"));
  auto sorF = reinterpret_cast<SorFn>(win::cozum::bul(L"version.dll", "VerQueryValueW"));
  if (!boyutF || !bilgiF || !sorF) return {};
  DWORD bos = 0;
  const DWORD n = boyutF(dll.c_str(), &bos);
  if (n == 0) return {};
  std::string veri(n, '\0');
  if (!bilgiF(dll.c_str(), 0, n, veri.data())) return {};
  VS_FIXEDFILEINFO* f = nullptr;
  UINT uz = 0;
  if (!sorF(veri.data(), L"\\", reinterpret_cast<LPVOID*>(&f), &uz) || f == nullptr || uz < sizeof *f) return {};
  // Each 32-bit half packs two 16-bit numbers: 0x00780000 in the upper half reads as "120.0".
  return std::to_wstring(HIWORD(f->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(f->dwFileVersionMS)) + L"." +
         std::to_wstring(HIWORD(f->dwFileVersionLS)) + L"." + std::to_wstring(LOWORD(f->dwFileVersionLS));
}

bool yeterli(const std::wstring& surum) {
  std::optional<std::array<unsigned, 4>> s = surumParcala(surum);
  return s && *s >= kEnEskiSurum;
}

// The runtime in `klasor` (a version folder or a fixed runtime folder), when usable.
std::optional<BulunanRuntime> aday(const std::wstring& klasorHam, std::wstring surum, int tur) {
  const std::wstring klasor = sondakiAyiraci(klasorHam);
  if (klasor.empty()) return std::nullopt;
  BulunanRuntime r{klasor + kMotorDll, {}, tur};
  if (!dosyaVar(r.dll)) return std::nullopt;
  // Both fallbacks run only while the version is still empty. If they fail too, yeterli refuses
  // the empty text, so a folder of unknown version is not used.
  if (surum.empty()) surum = adindakiSurum(klasor);
  if (surum.empty()) surum = dosyaSurumu(r.dll);
  if (!yeterli(surum)) return std::nullopt;
  r.surum = surum;
  return r;
}

}  // namespace

std::optional<std::array<unsigned, 4>> surumParcala(const std::wstring& metin) {
  std::array<unsigned, 4> s{};
  std::size_t i = 0;
  for (int p = 0; p < 4; ++p) {
    if (p > 0) {
      if (i >= metin.size() || metin[i] != L'.') return std::nullopt;
      ++i;
    }
    const std::size_t bas = i;
    // At most nine digits are taken, which keeps the value within unsigned. A tenth digit then
    // stands where a dot or the end is expected, and the text is refused.
    unsigned long long v = 0;
    while (i < metin.size() && metin[i] >= L'0' && metin[i] <= L'9' && i - bas < 9) v = v * 10 + (metin[i++] - L'0');
    if (i == bas) return std::nullopt;
    s[p] = static_cast<unsigned>(v);
  }
  if (i != metin.size()) return std::nullopt;
  return s;
}

RuntimeYerleri varsayilanRuntimeYerleri() {
  RuntimeYerleri r;
  std::wstring x86 = ortamDegiskeni(L"ProgramFiles(x86)");
  if (!x86.empty()) r.makineKoku = x86 + L"\\Microsoft\\EdgeWebView\\Application";
  std::wstring local = ortamDegiskeni(L"LOCALAPPDATA");
  if (!local.empty()) r.kullaniciKoku = local + L"\\Microsoft\\EdgeWebView\\Application";
  return r;
}

std::optional<BulunanRuntime> klasordekiRuntime(const std::wstring& klasor) { return aday(klasor, {}, 1); }

std::optional<BulunanRuntime> runtimeAra(const RuntimeYerleri& yerler) {
  // An unset variable or an unusable folder does not end the search; the registry is tried next.
  if (auto r = klasordekiRuntime(ortamDegiskeni(L"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER"))) return r;
  for (win::KayitKoku kok : {win::KayitKoku::makine, win::KayitKoku::kullanici}) {
    const std::wstring klasor = kayit(kok, kClientState, u"EBWebView");
    if (klasor.empty()) continue;
    // The folder's name is its version; a name that is not one takes the hive's pv.
    std::wstring surum = adindakiSurum(sondakiAyiraci(klasor));
    if (surum.empty()) surum = kayit(kok, kClients, u"pv");
    if (auto r = aday(klasor, surum, 0)) return r;
  }
  // Each hive's pv is joined only to the root of the same scope, giving for example
  // root\120.0.2210.91.
  const std::pair<win::KayitKoku, std::wstring> kokler[] = {{win::KayitKoku::makine, yerler.makineKoku},
                                                            {win::KayitKoku::kullanici, yerler.kullaniciKoku}};
  for (const auto& [kok, yer] : kokler) {
    const std::wstring pv = kayit(kok, kClients, u"pv");
    if (pv.empty() || yer.empty()) continue;
    if (auto r = aday(yer + L"\\" + pv, pv, 0)) return r;
  }
  return std::nullopt;
}

}  // namespace vn::wv2
