#pragma once
#include <cstdint>
#include <string>

#include "webhost/webview.hpp"

namespace vn {

// Binds the nine functions every program window offers its pages, in their fixed order.
// `uiThread` is the window's thread: a full-screen toggle asked for from any other
// thread is queued there.
void sayfaIslevleriniBagla(WebView& w, const std::string& urunAdi, std::uint32_t uiThread);

// The full-screen toggle as the page functions do it: directly on the window's thread,
// queued with a 2-second wait from any other.
bool tamEkranIste(WebView& w, std::uint32_t uiThread);

}  // namespace vn
