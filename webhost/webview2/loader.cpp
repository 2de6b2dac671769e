#include "webhost/webview2/loader.hpp"

#include <cstdio>
#include <mutex>

#include "core/utf.hpp"
#include "core/win/winapi.hpp"

namespace vn::wv2 {

namespace {

constexpr wchar_t kClientKey[] = L"\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";

std::string win32Hata(const std::string& what, DWORD code) {
  return what + " failed with Win32 error " + std::to_string(code);
}

std::string dar(const std::wstring& w) {
  return utf8Metin(std::u16string_view(reinterpret_cast<const char16_t*>(w.data()), w.size()));
}

// The system's WebView2Loader.dll (tried on every call: a library put beside the
// executable later is found then). The executable's folder and the system folders only:
// the current folder and PATH would let a DLL dropped into, say, the download folder
// the program was started from run inside it.
FARPROC sistemdeBul(const char* exportName, std::string& why) {
  HMODULE m = LoadLibraryExW(L"WebView2Loader.dll", nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  if (m == nullptr) {
    why = win32Hata("LoadLibrary(WebView2Loader)", GetLastError());
    return nullptr;
  }
  FARPROC p = GetProcAddress(m, exportName);
  if (p == nullptr) why = win32Hata(exportName, GetLastError());
  return p;
}

std::wstring ortamDegiskeni(const wchar_t* name) {
  wchar_t buf[32768];
  DWORD n = GetEnvironmentVariableW(name, buf, 32768);
  if (n == 0 || n >= 32768) return {};
  return std::wstring(buf, n);
}

// advapi32 is not linked; its one call is resolved on first use like every other.
using RegGetValueWFn = LONG(WINAPI*)(HKEY, LPCWSTR, LPCWSTR, DWORD, LPDWORD, PVOID, LPDWORD);

std::wstring pvOku(HKEY root, const std::wstring& key) {
  static RegGetValueWFn get = [] {
    HMODULE m = LoadLibraryW(L"advapi32.dll");
    return m ? reinterpret_cast<RegGetValueWFn>(reinterpret_cast<void*>(GetProcAddress(m, "RegGetValueW"))) : nullptr;
  }();
  if (get == nullptr) return {};
  wchar_t buf[256];
  DWORD size = sizeof buf;
  if (get(root, key.c_str(), L"pv", RRF_RT_REG_SZ, nullptr, buf, &size) != ERROR_SUCCESS) return {};
  std::wstring v(buf);
  if (v == L"0.0.0.0") return {};
  return v;
}

// The built-in loader's outcome, found once per process.
struct Yerlesik {
  bool runtimeVar = false;      // a registry entry names an installed version
  std::wstring surum;
  CreateInternalFn olustur = nullptr;
  std::string hata;             // why the runtime found could not be used
};

RuntimeYerleri& yerler() {
  static RuntimeYerleri y = varsayilanRuntimeYerleri();
  return y;
}

const Yerlesik& yerlesik() {
  static std::once_flag once;
  static Yerlesik y;
  std::call_once(once, [] {
    const RuntimeYerleri& r = yerler();
    struct Aday {
      HKEY root;
      std::wstring key;
      std::wstring kok;
    };
    const Aday adaylar[] = {
        {HKEY_LOCAL_MACHINE, std::wstring(L"SOFTWARE\\WOW6432Node") + kClientKey, r.makineKoku},
        {HKEY_CURRENT_USER, std::wstring(L"Software") + kClientKey, r.kullaniciKoku},
    };
    for (const Aday& a : adaylar) {
      std::wstring pv = pvOku(a.root, a.key);
      if (pv.empty() || a.kok.empty()) continue;
      y.runtimeVar = true;
      y.surum = pv;
      const std::wstring dll = a.kok + L"\\" + pv + L"\\EBWebView\\x64\\EmbeddedBrowserWebView.dll";
      HMODULE m = LoadLibraryExW(dll.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
      if (m == nullptr) {
        y.hata = win32Hata("LoadLibrary(" + dar(dll) + ")", GetLastError());
        continue;
      }
      auto* p = GetProcAddress(m, "CreateWebViewEnvironmentWithOptionsInternal");
      if (p == nullptr) {
        y.hata = win32Hata("CreateWebViewEnvironmentWithOptionsInternal", GetLastError());
        continue;
      }
      y.olustur = reinterpret_cast<CreateInternalFn>(reinterpret_cast<void*>(p));
      y.hata.clear();
      return;
    }
    if (y.runtimeVar && y.hata.empty()) y.hata = "no usable WebView2 runtime folder";
  });
  return y;
}

std::string ikiYerHatasi(const std::string& sistem, const std::string& yerlesikHata) {
  return "Unable to load WebView2Loader.dll from disk: " + sistem + " -- or from memory: " + yerlesikHata;
}

}  // namespace

RuntimeYerleri varsayilanRuntimeYerleri() {
  RuntimeYerleri r;
  std::wstring x86 = ortamDegiskeni(L"ProgramFiles(x86)");
  if (!x86.empty()) r.makineKoku = x86 + L"\\Microsoft\\EdgeWebView\\Application";
  std::wstring local = ortamDegiskeni(L"LOCALAPPDATA");
  if (!local.empty()) r.kullaniciKoku = local + L"\\Microsoft\\EdgeWebView\\Application";
  return r;
}

KuruluSurum GetInstalledVersion() {
  std::string why;
  if (FARPROC p = sistemdeBul("GetAvailableCoreWebView2BrowserVersionString", why)) {
    auto get = reinterpret_cast<GetVersionFn>(reinterpret_cast<void*>(p));
    LPWSTR text = nullptr;
    const HRESULT hr = get(nullptr, &text);
    if (hr == S_OK) {
      // A null text also means "not installed" in Microsoft's distribution notes.
      std::string v = text ? utf8Metin(std::u16string_view(reinterpret_cast<const char16_t*>(text))) : std::string();
      if (text) win::CoTaskMemFree(text);
      return KuruluSurum{v, "", false};
    }
    if (text) win::CoTaskMemFree(text);
    if ((static_cast<DWORD>(hr) & 0xFFFF) == 2) return KuruluSurum{};
    char buf[80];
    std::snprintf(buf, sizeof buf, "GetAvailableCoreWebView2BrowserVersionString returned HRESULT 0x%X",
                  static_cast<unsigned>(hr));
    return KuruluSurum{"", buf, true};
  }
  const Yerlesik& y = yerlesik();
  if (!y.hata.empty()) return KuruluSurum{"", ikiYerHatasi(why, y.hata), true};
  if (!y.runtimeVar) return KuruluSurum{};
  return KuruluSurum{dar(y.surum), "", false};
}

OrtamSonucu CreateCoreWebView2EnvironmentWithOptions(PCWSTR browserFolder, PCWSTR userDataFolder,
                                                     IUnknown* options, EnvironmentCompletedHandler* handler) {
  std::string why;
  if (FARPROC p = sistemdeBul("CreateCoreWebView2EnvironmentWithOptions", why)) {
    auto create = reinterpret_cast<CreateEnvironmentFn>(reinterpret_cast<void*>(p));
    return OrtamSonucu{create(browserFolder, userDataFolder, options, handler), "", false};
  }
  const Yerlesik& y = yerlesik();
  if (!y.hata.empty()) return OrtamSonucu{S_OK, ikiYerHatasi(why, y.hata), true};
  // As Microsoft's loader answers when no runtime is installed.
  if (!y.runtimeVar) return OrtamSonucu{static_cast<HRESULT>(0x80070002u), "", false};
  return OrtamSonucu{y.olustur(true, 0, userDataFolder, options, handler), "", false};
}

}  // namespace vn::wv2
