#include "webhost/webview2/loader.hpp"

#include <cstdio>
#include <mutex>

#include "core/utf.hpp"
#include "core/win/winapi.hpp"

namespace vn::wv2 {

namespace {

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

// The runtime found once per process: the start-up check and the engine see the same.
const std::optional<BulunanRuntime>& bulunan() {
  static const std::optional<BulunanRuntime> r = runtimeAra(varsayilanRuntimeYerleri());
  return r;
}

// The engine library's entry point, loaded once per library; a failure is held too.
struct Giris {
  CreateInternalFn olustur = nullptr;
  std::string hata;
};

Giris girisYukle(const std::wstring& dll) {
  Giris g;
  HMODULE m = LoadLibraryExW(dll.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (m == nullptr) {
    g.hata = win32Hata("LoadLibrary(" + dar(dll) + ")", GetLastError());
    return g;
  }
  auto* p = GetProcAddress(m, "CreateWebViewEnvironmentWithOptionsInternal");
  if (p == nullptr) {
    g.hata = win32Hata("CreateWebViewEnvironmentWithOptionsInternal", GetLastError());
    return g;
  }
  g.olustur = reinterpret_cast<CreateInternalFn>(reinterpret_cast<void*>(p));
  return g;
}

const Giris& giris(const std::wstring& dll) {
  static std::mutex m;
  static std::vector<std::pair<std::wstring, Giris>> yuklenen;
  std::lock_guard g(m);
  for (const auto& [yol, gir] : yuklenen) {
    if (yol == dll) return gir;
  }
  yuklenen.emplace_back(dll, girisYukle(dll));
  return yuklenen.back().second;
}

std::string ikiYerHatasi(const std::string& sistem, const std::string& yerlesikHata) {
  return "Unable to load WebView2Loader.dll from disk: " + sistem + " -- or from memory: " + yerlesikHata;
}

const GUID kUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// What Microsoft's loader hands the runtime in place of the program's handler: it asks
// the object it receives for the environment interface before the program sees it,
// and on a failed creation it starts once more.
class OrtamSarici final : public EnvironmentCompletedHandler {
 public:
  OrtamSarici(CreateInternalFn olustur, int tur, PCWSTR veriKlasoru, IUnknown* secenekler,
              EnvironmentCompletedHandler* isleyici)
      : olustur_(olustur), tur_(tur), veri_(veriKlasoru ? veriKlasoru : L""), veriVar_(veriKlasoru != nullptr),
        secenekler_(secenekler), isleyici_(isleyici) {
    if (secenekler_) secenekler_->AddRef();
    if (isleyici_) isleyici_->AddRef();
  }

  HRESULT baslat() { return olustur_(true, tur_, veriVar_ ? veri_.c_str() : nullptr, secenekler_, this); }

  // One more start after a failure; false when that was done already or fails at once.
  bool yenidenDene(HRESULT& hr) {
    if (denendi_) return false;
    denendi_ = true;
    hr = baslat();
    return SUCCEEDED(hr);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualGUID(riid, kUnknown) || IsEqualGUID(riid, IID_EnvironmentCompletedHandler)) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++sayac_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const long n = --sayac_;
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }

  HRESULT STDMETHODCALLTYPE Invoke(HRESULT kod, Environment* gelen) override {
    Environment* ortam = nullptr;
    if (SUCCEEDED(kod) && gelen != nullptr) {
      const HRESULT q = gelen->QueryInterface(IID_Environment, reinterpret_cast<void**>(&ortam));
      if (FAILED(q) || ortam == nullptr) {
        ortam = nullptr;
        kod = FAILED(q) ? q : E_NOINTERFACE;
      }
    } else if (SUCCEEDED(kod)) {
      kod = E_POINTER;
    }
    if (ortam == nullptr) {
      HRESULT tekrar = S_OK;
      if (yenidenDene(tekrar)) return S_OK;  // the next completion comes to this object again
      if (denendi_ && FAILED(tekrar)) kod = tekrar;
    }
    if (isleyici_) isleyici_->Invoke(ortam ? S_OK : kod, ortam);
    if (ortam) ortam->Release();
    return S_OK;
  }

 private:
  ~OrtamSarici() {
    if (secenekler_) secenekler_->Release();
    if (isleyici_) isleyici_->Release();
  }

  long sayac_ = 1;
  CreateInternalFn olustur_;
  int tur_;
  std::wstring veri_;
  bool veriVar_;
  IUnknown* secenekler_;
  EnvironmentCompletedHandler* isleyici_;
  bool denendi_ = false;
};

}  // namespace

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
  const std::optional<BulunanRuntime>& r = bulunan();
  if (!r) return KuruluSurum{};
  return KuruluSurum{dar(r->surum), "", false};
}

OrtamSonucu CreateCoreWebView2EnvironmentWithOptions(PCWSTR browserFolder, PCWSTR userDataFolder,
                                                     IUnknown* options, EnvironmentCompletedHandler* handler) {
  std::string why;
  if (FARPROC p = sistemdeBul("CreateCoreWebView2EnvironmentWithOptions", why)) {
    auto create = reinterpret_cast<CreateEnvironmentFn>(reinterpret_cast<void*>(p));
    return OrtamSonucu{create(browserFolder, userDataFolder, options, handler), "", false};
  }
  const std::optional<BulunanRuntime> r =
      browserFolder && *browserFolder ? klasordekiRuntime(browserFolder) : bulunan();
  // As Microsoft's loader answers when no runtime is installed.
  if (!r) return OrtamSonucu{static_cast<HRESULT>(0x80070002u), "", false};
  const Giris& g = giris(r->dll);
  if (g.olustur == nullptr) return OrtamSonucu{S_OK, ikiYerHatasi(why, g.hata), true};
  auto* sarici = new OrtamSarici(g.olustur, r->runtimeTuru, userDataFolder, options, handler);
  HRESULT hr = sarici->baslat();
  if (FAILED(hr)) {
    HRESULT tekrar = hr;
    hr = sarici->yenidenDene(tekrar) ? S_OK : tekrar;
  }
  sarici->Release();
  return OrtamSonucu{hr, "", false};
}

}  // namespace vn::wv2
