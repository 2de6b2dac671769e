#pragma once
// Holding back a window's close until its page has finished what it was doing (for the
// local programs: writing every pending document), but never for longer than a bound.
#include <chrono>
#include <functional>
#include <memory>

#include "webhost/webview.hpp"

namespace vn {

class KapanisBekcisi {
 public:
  virtual ~KapanisBekcisi() = default;
  // The host's own close request (UI thread). While a close already waits for the page,
  // this is the page's answer and the window closes now; otherwise it asks the page first,
  // exactly as the close button does.
  virtual void kapat() = 0;
  // The window is gone (UI thread): stops the bound's timer; later close messages pass.
  virtual void birak() = 0;
};

// From now on a close request (close button, Alt+F4, a posted WM_CLOSE, kapat) runs `sor`
// on the UI thread and holds the close; the window closes at the next kapat, or `sinir`
// after the request, whichever comes first.
std::shared_ptr<KapanisBekcisi> kapanisiBeklet(WebView& w, std::function<void()> sor,
                                               std::chrono::milliseconds sinir);

}  // namespace vn
