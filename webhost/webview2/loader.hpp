#pragma once
// Access to the WebView2 loader: Microsoft's WebView2Loader.dll when the system has it,
// else our built-in loader that finds the installed Evergreen runtime itself.
#include <string>

#include "webhost/browser.hpp"
#include "webhost/webview2/com.hpp"

namespace vn::wv2 {

struct OrtamSonucu {
  HRESULT sonuc = S_OK;
  std::string hata;  // set only when no loader could be found at all
  bool hataVar = false;
};

KuruluSurum GetInstalledVersion();
OrtamSonucu CreateCoreWebView2EnvironmentWithOptions(PCWSTR browserFolder, PCWSTR userDataFolder,
                                                     IUnknown* options, EnvironmentCompletedHandler* handler);

// Where the built-in loader looks (tests point it at a folder layout of their own).
struct RuntimeYerleri {
  std::wstring makineKoku;  // ...\Microsoft\EdgeWebView\Application under Program Files (x86)
  std::wstring kullaniciKoku;  // ...\Microsoft\EdgeWebView\Application under LOCALAPPDATA
};
RuntimeYerleri varsayilanRuntimeYerleri();

}  // namespace vn::wv2
