/*
 * Maps the number of a failed process to a log text and to a recovery action, and limits how often
 * recoveries may happen. It also supplies the two things sent to a troubled page: a probe script
 * and a replacement page. Both report back by posting fixed texts, which must match the constants
 * in the header.
 */
#include "webhost/recovery.hpp"

#include "webhost/browser.hpp"

namespace vn {

// Unlisted numbers keep their value in the text: 12 gives "unknown process failure (12)".
std::string ariza::adi(std::int32_t tur) {
  switch (tur) {
    case 0: return "browser process exited";
    case 1: return "render process exited";
    case 2: return "render process unresponsive";
    case 3: return "frame render process exited";
    case 4: return "utility process exited";
    case 5: return "sandbox helper process exited";
    case 6: return "GPU process exited";
    case 7: return "plugin process exited";
    case 8: return "plugin broker process exited";
    case 9: return "unknown process exited";
    default: return "unknown process failure (" + std::to_string(tur) + ")";
  }
}

// Kinds without a case need no action from the window, so an unfamiliar number never triggers a
// reload or rebuild.
KurtarmaIsi kurtarmaIsi(std::int32_t tur) {
  switch (tur) {
    case ariza::TarayiciKapandi: return KurtarmaIsi::yenidenKur;
    case ariza::SayfaKapandi: return KurtarmaIsi::yenile;
    case ariza::SayfaYanitsiz: return KurtarmaIsi::bekle;
    default: return KurtarmaIsi::yok;
  }
}

bool KurtarmaSayaci::izinVer(std::chrono::steady_clock::time_point simdi) {
  while (!zamanlar_.empty() && simdi - zamanlar_.front() >= s_.pencere) zamanlar_.pop_front();
  // With the default limit of 3 in 10 minutes, recoveries at minutes 0, 2 and 4 pass and one at
  // minute 9 is refused. At minute 10 the first has expired and another passes. Refusals aren't
  // recorded, so repeated attempts don't lengthen the wait. Times must be given in rising order,
  // since expiry looks only at the front.
  if (zamanlar_.size() >= s_.sinir) return false;
  zamanlar_.push_back(simdi);
  return true;
}

std::string_view kurtarmaYoklamaBetigi() {
  // A page without the web message channel posts nothing, which looks the same as one that doesn't
  // answer.
  return "(function(){var w=window.chrome&&window.chrome.webview;if(w&&w.postMessage)w.postMessage('vn-kurtarma canli');})()";
}

// The button scripts repeat the texts of kurtarmaYenidenDene and kurtarmaKapat literally, so a
// change to either constant must be made here too. The page is a raw string and ends at the first
// closing parenthesis followed by a double quote, a pair its markup and scripts must avoid.
std::string kurtarmaSayfasi() {
  // Plain and self-contained: it must show even when nothing else of the program can.
  return R"(<!doctype html><html lang="tr"><head><meta charset="utf-8"><title>VERNOK</title><style>
html,body{height:100%;margin:0}body{display:flex;align-items:center;justify-content:center;background:#0b1120;color:#e5e7eb;font:18px/1.5 "Segoe UI",system-ui,sans-serif}
main{max-width:560px;padding:40px;background:#111827;border:1px solid #374151;border-radius:14px;box-shadow:0 10px 40px #0008}
h1{margin:0 0 12px;font-size:26px;color:#fbbf24}p{margin:0 0 10px}
.dugmeler{display:flex;gap:14px;margin-top:26px}
button{font:inherit;font-weight:600;padding:12px 26px;border-radius:10px;border:0;cursor:pointer}
#dene{background:#2563eb;color:#fff}#kapat{background:#374151;color:#e5e7eb}button:focus-visible{outline:3px solid #fbbf24;outline-offset:2px}
</style></head><body><main role="alertdialog" aria-labelledby="b" aria-describedby="a">
<h1 id="b">Sayfa yeniden açılamıyor</h1>
<p id="a">Görüntüleme motoru kısa sürede birkaç kez durdu; program kendini yeniden başlatmayı bıraktı.</p>
<p>Kaydedilmiş bilgileriniz yerinde duruyor. Yeniden denemek için <b>Yeniden dene</b>'ye basın; sorun sürerse programı kapatıp yeniden açın.</p>
<div class="dugmeler"><button id="dene" autofocus>Yeniden dene</button><button id="kapat">Kapat</button></div>
</main><script>
function g(s){var w=window.chrome&&window.chrome.webview;if(w&&w.postMessage)w.postMessage(s);}
document.getElementById('dene').onclick=function(){g('vn-kurtarma yeniden-dene');};
document.getElementById('kapat').onclick=function(){g('vn-kurtarma kapat');};
</script></body></html>)";
}

}  // namespace vn
