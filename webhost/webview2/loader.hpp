#pragma once
// Access to the WebView2 loader: Microsoft's WebView2Loader.dll when the system has it,
// else our built-in loader that finds the installed runtime itself.
#include <string>

#include "webhost/browser.hpp"
#include "webhost/webview2/com.hpp"
#include "webhost/webview2/runtime_search.hpp"

namespace vn::wv2 {

struct OrtamSonucu {
  HRESULT sonuc = S_OK;
  std::string hata;  // set only when no loader could be found at all
  bool hataVar = false;
};

KuruluSurum GetInstalledVersion();
OrtamSonucu CreateCoreWebView2EnvironmentWithOptions(PCWSTR browserFolder, PCWSTR userDataFolder,
                                                     IUnknown* options, EnvironmentCompletedHandler* handler);

}  // namespace vn::wv2
