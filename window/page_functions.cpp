/*
 * Binds the functions a page can call to actions on the native window. Window changes are handed
 * to the window's thread through Dispatch; the full-screen toggle must also return the new state,
 * so it runs directly or waits for the queued task.
 */
#include "window/page_functions.hpp"

#include <chrono>
#include <future>
#include <memory>

#include "core/startup.hpp"
#include "window/fullscreen.hpp"
#include "window/program_window.hpp"
#include "window/title.hpp"
#include "window/url.hpp"

namespace vn {

bool tamEkranIste(WebView& w, std::uint32_t uiThread) {
  // Queuing from the window's own thread and then waiting would block the thread that has to run
  // the task.
  if (win::GetCurrentThreadId() == uiThread) return tamEkranDegistir(w.Window());
  // Shared ownership keeps the promise alive for a task that runs after the wait below has given
  // up.
  auto sonuc = std::make_shared<std::promise<bool>>();
  auto gelecek = sonuc->get_future();
  w.Dispatch([&w, sonuc] { sonuc->set_value(tamEkranDegistir(w.Window())); });
  if (gelecek.wait_for(std::chrono::seconds(2)) != std::future_status::ready) return false;
  return gelecek.get();
}

void sayfaIslevleriniBagla(WebView& w, const std::string& urunAdi, std::uint32_t uiThread) {
  w.Bind("vnDisAc", [](std::string adres) {
    if (const auto normal = disariAcilabilir(adres)) varsayilanlaAc(*normal);
  });
  w.Bind("vnBaslik", [&w, urunAdi](std::string sayfaBasligi) {
    w.Dispatch([&w, yeni = pencereBasligi(sayfaBasligi, urunAdi)] { w.SetTitle(yeni); });
  });
  auto tamEkran = [&w, uiThread] { return tamEkranIste(w, uiThread); };
  w.Bind("vnTamEkran", tamEkran);
  w.Bind("olvarTamEkran", tamEkran);
  w.Bind("olvarTamEkranMi", [] { return tamEkranda.load(); });
  auto kucult = [&w] {
    w.Dispatch([&w] { win::ShowWindow(w.Window(), win::sw::Minimize); });
  };
  w.Bind("vnKucult", kucult);
  w.Bind("olvarKucult", kucult);
  w.Bind("olvarTema", [](bool, std::string) {});
  w.Bind("olvarSurum", [] { return surumYazisi(); });
}

}  // namespace vn
