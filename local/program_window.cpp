#include "local/program_window.hpp"

#include <cstdint>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "assets/embedded.hpp"
#include "core/edition.hpp"
#include "core/stop_signal.hpp"
#include "core/utf.hpp"
#include "local/export.hpp"
#include "local/known_store.hpp"
#include "local/planned_write.hpp"
#include "local/print_bindings.hpp"
#include "local/shared_folder.hpp"
#include "local/store.hpp"
#include "local/write_pieces.hpp"
#include "webhost/close_hold.hpp"
#include "webhost/json_encode.hpp"
#include "webhost/webview.hpp"
#include "window/fullscreen.hpp"
#include "window/program_window.hpp"

namespace vn {
namespace {

constexpr std::string_view ortakIsareti = "<!--ORTAK-->";

// A conditional write's answer as the page reads it: {sonuc, surum}.
nlohmann::json kosulluYanit(KosulluYazim r) {
  nlohmann::json j = nlohmann::json::object();
  j["sonuc"] = std::string(yazimSonucuMetni(r.sonuc));
  j["surum"] = std::move(r.surum);
  if (r.sonuc == YazimSonucu::basarisiz) j["neden"] = r.neden.empty() ? std::string("dosya yazılamadı") : r.neden;
  return j;
}

// The shared product list: versioned reads, conditional writes and the machine's
// shared folder. Whole documents travel as texts, as with vnVeri.
void bagOrtakListe(WebView& w) {
  w.Bind("vnVeriSurumlu", [](const std::string& ad) {
    // What is read is kept as the known text a planned write builds on.
    SurumluMetin r = veriOkuTaban(ad);
    nlohmann::json j = nlohmann::json::object();
    j["surum"] = std::move(r.surum);
    j["yerel"] = r.yerelKopya;
    j["ortak"] = !ortakKlasor().empty() && ad == ortakBelgeAdi;
    // The document stays raw: a whole list goes to the page unescaped (see Yanit).
    if (utf8Gecerli(r.metin)) {
      Yanit y = encodeJson(j);
      y.uyeAdi = "metin";
      y.uyeMetni = std::move(r.metin);
      return y;
    }
    j["metin"] = std::move(r.metin);
    return encodeJson(j);
  });
  w.Bind("vnVeriSurumu", [](const std::string& ad) {
    SurumluMetin r = veriSurumu(ad);
    nlohmann::json j = nlohmann::json::object();
    j["surum"] = std::move(r.surum);
    j["yerel"] = r.yerelKopya;
    return j;
  });
  w.Bind("vnVeriYazKosullu", [](const std::string& ad, const std::string& metin, const std::string& surum) {
    return kosulluYanit(veriYazKosulluTaban(ad, std::make_shared<const std::string>(metin), surum));
  });
  w.Bind("vnOrtakKlasor", [] { return ortakKlasor(); });
  w.Bind("vnOrtakKlasorKaydet", [](const std::string& klasor) { return ortakKlasorAyarla(klasor); });
  // A whole list's conditional write in pieces, each a message of its own: pieces under a
  // name, then the write of the text they make (refused when a piece is missing).
  w.Bind("vnVeriParca", [](const std::string& anahtar, const std::string& parca) { return parcaEkle(anahtar, parca); });
  w.Bind("vnVeriYazKosulluParcali",
         [](const std::string& ad, const std::string& anahtar, std::uint32_t adet, const std::string& surum) {
           std::optional<std::string> metin = parcalariAl(anahtar, adet);
           if (!metin) return kosulluYanit(KosulluYazim{});
           return kosulluYanit(veriYazKosulluTaban(ad, std::make_shared<const std::string>(std::move(*metin)), surum));
         });
  // Only the changed records in pieces, the rest named as runs of the known text's
  // elements (local/planned_write.hpp). With nothing to build on the page is told to
  // send the whole text: {"sonuc":"tabansiz"}.
  w.Bind("vnVeriYazKosulluPlanli", [](const std::string& ad, const std::string& anahtar, std::uint32_t adet,
                                      const std::string& plan, const std::string& surum) {
    PlanliYazim r = veriYazPlanli(ad, parcalariAyriAl(anahtar, adet), plan, surum);
    if (r.tabansiz) {
      nlohmann::json j = nlohmann::json::object();
      j["sonuc"] = "tabansiz";
      return j;
    }
    return kosulluYanit(std::move(r.yazim));
  });
}

}  // namespace

std::string yerelSayfa(std::string_view anahtar) {
  std::string sayfa(gomulu(anahtar == "irves" ? "pages/kiosk.html" : "pages/label.html"));
  const size_t yer = sayfa.find(ortakIsareti);
  if (yer == std::string::npos) return sayfa;
  std::string betik = "<script>";
  betik += gomulu("pages/helpers.js");
  betik += "</script>";
  sayfa.replace(yer, ortakIsareti.size(), betik);
  return sayfa;
}

void yerelPencere(const uygulama& kayit, const std::string& baslik) {
  yerelPencere(varsayilanMotor(), kayit, baslik);
}

void yerelPencere(const Motor& motor, const uygulama& kayit, const std::string& baslik) {
  const std::string sayfa = yerelSayfa(kayit.Anahtar);
  const bool kiosk = kayit.Anahtar == "irves";
  Gecikme tamEkran;
  std::shared_ptr<KapanisBekcisi> bekci;

  pencere(motor, kayit.Anahtar, "", baslik, 1366, 860, true,
          [&sayfa, kiosk, &tamEkran, &bekci](WebView& w, win::Hwnd hwnd) {
            WebView* web = &w;
            bekci = kapanisiBeklet(w, [web] { web->Eval(kapanisBetigi); }, kapanisSiniri);
            w.Bind("vnVeri", [](const std::string& ad) { return veriOku(ad); });
            // vnVeriYaz answers true or false as it always has; the reason of the last
            // failed write is asked for apart (empty after a write that succeeded).
            auto sonNeden = std::make_shared<std::string>();
            w.Bind("vnVeriYaz", [sonNeden](const std::string& ad, const std::string& metin) {
              KosulluYazim r = veriYazNedenli(ad, metin);
              const bool tamam = r.sonuc == YazimSonucu::yazildi;
              *sonNeden = tamam ? std::string() : r.neden.empty() ? std::string("dosya yazılamadı") : r.neden;
              return tamam;
            });
            w.Bind("vnDisaKaydet",
                   [](const std::string& ad, const std::string& metin) { return disaKaydet(ad, metin); });
            w.Bind("vnSurum", [] { return std::string(surumMetni); });
            // Through the queue: the window must not go away inside the page's own call.
            w.Bind("vnKapat", [web, b = std::weak_ptr<KapanisBekcisi>(bekci)] {
              web->Dispatch([b] {
                if (auto k = b.lock()) k->kapat();
              });
            });
            if (!kiosk) yazdirmaBagla(w);
            bagOrtakListe(w);
            w.Bind("vnYazimHatasi", [sonNeden] { return *sonNeden; });
            w.SetHtml(sayfa);
            if (kiosk) {
              // Nobody may be at the kiosk to press "Yeniden dene".
              w.KendiligindenYenidenDene(kioskYenidenDeneme);
              tamEkran.baslat(kioskTamEkranGecikmesi, [web, hwnd] {
                web->Dispatch([hwnd] {
                  if (!tamEkranda) tamEkranDegistir(hwnd);
                });
              });
            }
          });
  tamEkran.durdur();
  if (bekci) bekci->birak();
}

}  // namespace vn
