// Printing without the dialog: settings made by the environment, handed to the web view's
// Print; the completion's status becomes the page's answer.
#include <atomic>

#include "core/log.hpp"
#include "core/utf.hpp"
#include "webhost/print.hpp"
#include "webhost/webview2/chromium.hpp"
#include "webhost/webview2/com_print.hpp"

namespace vn::wv2 {
namespace {

const GUID kUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The completion handler. The engine holds it until the print ends, so unlike the
// wrapper's event handlers it counts its references and frees itself. It answers once:
// a Print call that fails may or may not still call it.
class BaskiBitti final : public PrintCompletedHandler {
 public:
  explicit BaskiBitti(YazdirmaBitti bitti) : bitti_(std::move(bitti)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (IsEqualGUID(riid, kUnknown) || IsEqualGUID(riid, IID_PrintCompletedHandler)) {
      AddRef();
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }
  HRESULT STDMETHODCALLTYPE Invoke(HRESULT code, PrintStatus status) override {
    yanitla(yazdirmaSonucu(code, status));
    return S_OK;
  }
  void yanitla(std::string sonuc) {
    if (answered_.exchange(true)) return;
    if (bitti_) bitti_(std::move(sonuc));
  }

 private:
  std::atomic<ULONG> refs_{1};
  std::atomic<bool> answered_{false};
  YazdirmaBitti bitti_;
};

std::string reddedildi(const char* ne, HRESULT hr) {
  return std::string("hata: ") + ne + " ayarlanamadı (" + hataKodu(hr) + ")";
}

// Fills the settings; the first refusal's text, or empty.
std::string ayarla(PrintSettings2* s, const YazdirmaIstegi& istek) {
  HRESULT hr;
  if (FAILED(hr = s->put_Orientation(PRINT_ORIENTATION_PORTRAIT))) return reddedildi("yön", hr);
  if (FAILED(hr = s->put_ScaleFactor(1.0))) return reddedildi("ölçek", hr);
  if (FAILED(hr = s->put_MediaSize(PRINT_MEDIA_SIZE_CUSTOM))) return reddedildi("kağıt türü", hr);
  if (FAILED(hr = s->put_PageWidth(incOlarak(istek.genislikMm)))) return reddedildi("sayfa genişliği", hr);
  if (FAILED(hr = s->put_PageHeight(incOlarak(istek.yukseklikMm)))) return reddedildi("sayfa yüksekliği", hr);
  if (FAILED(hr = s->put_MarginTop(0)) || FAILED(hr = s->put_MarginBottom(0)) || FAILED(hr = s->put_MarginLeft(0)) ||
      FAILED(hr = s->put_MarginRight(0))) {
    return reddedildi("kenar boşluğu", hr);
  }
  if (FAILED(hr = s->put_ShouldPrintHeaderAndFooter(FALSE))) return reddedildi("üst ve alt bilgi", hr);
  if (FAILED(hr = s->put_ShouldPrintBackgrounds(TRUE))) return reddedildi("arka plan", hr);
  if (FAILED(hr = s->put_Copies(1))) return reddedildi("kopya sayısı", hr);
  // No name: the engine prints on the system's default printer.
  if (!istek.yazici.empty()) {
    GenisMetin ad = u16(istek.yazici);
    if (ad.nulVar) return "hata: yazıcı adı geçersiz";
    if (FAILED(hr = s->put_PrinterName(reinterpret_cast<LPCWSTR>(ad.isaret())))) return reddedildi("yazıcı", hr);
  }
  return {};
}

template <class T>
void birak(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

}  // namespace

void Chromium::Yazdir(const YazdirmaIstegi& istek, YazdirmaBitti bitti) {
  if (!bitti) bitti = [](std::string) {};
  if (webview == nullptr || environment == nullptr) {
    bitti("hata: tarayıcı hazır değil");
    return;
  }
  WebView16* w16 = nullptr;
  Environment6* e6 = nullptr;
  PrintSettings* ayar = nullptr;
  PrintSettings2* ayar2 = nullptr;
  std::string sonuc;
  HRESULT hr = S_OK;
  if (FAILED(webview->QueryInterface(IID_WebView16, reinterpret_cast<void**>(&w16))) || w16 == nullptr ||
      FAILED(environment->QueryInterface(IID_Environment6, reinterpret_cast<void**>(&e6))) || e6 == nullptr) {
    sonuc = yazdirma::Desteklenmiyor;
  } else if (FAILED(hr = e6->CreatePrintSettings(&ayar)) || ayar == nullptr) {
    sonuc = "hata: yazdırma ayarları oluşturulamadı (" + hataKodu(FAILED(hr) ? hr : E_POINTER) + ")";
  } else if (FAILED(ayar->QueryInterface(IID_PrintSettings2, reinterpret_cast<void**>(&ayar2))) || ayar2 == nullptr) {
    sonuc = yazdirma::Desteklenmiyor;  // no printer name or paper size on this runtime
  } else {
    sonuc = ayarla(ayar2, istek);
  }
  if (sonuc.empty()) {
    auto* isleyici = new BaskiBitti(std::move(bitti));
    hr = w16->Print(ayar, isleyici);
    if (FAILED(hr)) isleyici->yanitla("hata: yazdırma başlatılamadı (" + hataKodu(hr) + ")");
    isleyici->Release();
  }
  birak(ayar2);
  birak(ayar);
  birak(e6);
  birak(w16);
  if (!sonuc.empty()) bitti(std::move(sonuc));
}

}  // namespace vn::wv2
