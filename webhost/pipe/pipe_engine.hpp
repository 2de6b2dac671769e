#pragma once
// The development host's engine (Linux): the engine's side of seam 2 spoken as
// JSON lines over two file descriptors to a relay that drives a real browser.
// The relay (tools/devhost/relay.mjs) renders the pages in Chromium; the host code
// above the seam (windows, bridge, store, pages) is the real one.
//
// Host to relay, one object per line: {"islem":"hazirla"} when the window embeds,
// then {"islem":"betik","metin":…} (document-creation script), {"islem":"git",
// "adres":…}, {"islem":"html","html":…}, {"islem":"calistir","metin":…},
// {"islem":"ileti","metin":…} (a web message to the page),
// {"islem":"yazdir","no":n,"yazici":…,"genislikMm":…,"yukseklikMm":…} (print n),
// {"islem":"yenile"} (load the page again).
// Relay to host: {"tur":"hazir"} once the page can be used, {"tur":"ileti",
// "metin":…} for every page message, {"tur":"yazdirildi","no":n,"sonuc":…} when
// print n has ended, {"tur":"ariza","tur_no":k} when the page's process failed
// (k as WebView2's ProcessFailed kinds: 1 crashed, 2 unresponsive),
// {"tur":"kapat"} for the window's close button. The end of the
// relay's stream closes the window (and ends the prints it has not answered).
#include "webhost/browser.hpp"

namespace vn {

Motor boruMotoru(int girisFd, int cikisFd);

// Makes `m` the engine of varsayilanMotor() for the rest of the process.
void varsayilanMotoruAyarla(Motor m);

}  // namespace vn
