/*
 * Sends reads and writes of the shared document to the chosen folder and falls back to the data
 * folder's copy for reads alone. Routing is worked out from the setting file on each call, so
 * nothing is cached and a new setting holds from the next call. A successful write, or a read that
 * finds text, passes the share's text and version to the local copy, which lets a page keep
 * comparing versions when the share goes away. Choosing a folder tests it, seeds it if it has no
 * list, and only then saves the setting.
 */
#include "local/shared_folder.hpp"

#include "core/win/winapi.hpp"
#include "local/fs_path.hpp"
#include "local/store.hpp"

namespace vn {
namespace {

// Trims both ends and keeps inner blanks: " D:\a b\r\n" becomes "D:\a b", and a text of blanks
// becomes "". The setting file can thus end in a newline.
std::string kirp(std::string_view s) {
  auto bosluk = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && bosluk(s.front())) s.remove_prefix(1);
  while (!s.empty() && bosluk(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// The shared folder for this document, or "" when it stays in the data folder.
std::string ortakKlasorFor(const std::string& veri, std::string_view ad) {
  return ad == ortakBelgeAdi ? ortakKlasorOku(veri) : std::string();
}

bool ulasilir(const std::string& klasor) { return win::yolTuru(klasor) == win::YolTuru::klasor; }

// Keeps the data folder's copy at the version just read or written; a copy already
// at that version is left alone, so the kiosk's minute re-read writes nothing.
void yerelKopyala(const std::string& veri, std::string_view ad, std::string_view metin, const std::string& surum) {
  // With an empty version belgeYazSurumle would draw a fresh token, and the copy would carry a
  // version the share never had.
  if (surum.empty()) return;
  BelgeYolu y = belgeYolu(veri, ad);
  if (!y.hata.empty()) return;
  std::string yerelSurum;
  if (win::dosyaOkuTamami(surumYolu(y.yol), yerelSurum).empty() && yerelSurum == surum) return;
  belgeYazSurumle(veri, ad, metin, surum);
}

}  // namespace

std::string ortakAyarDosyasi(const std::string& veriKlasoru) { return yolEkle(veriKlasoru, "ortak-klasor.txt"); }

std::string ortakKlasorOku(const std::string& veriKlasoru) {
  std::string metin;
  // A setting file that cannot be read counts as no shared folder, the same as one that is absent.
  if (!win::dosyaOkuTamami(ortakAyarDosyasi(veriKlasoru), metin).empty()) return {};
  return kirp(metin);
}

std::string ortakKlasorDene(std::string_view verilen) {
  const std::string klasor = kirp(verilen);
  if (klasor.empty()) return "Klasör yolu boş.";
  switch (win::yolTuru(klasor)) {
    case win::YolTuru::klasor: break;
    case win::YolTuru::yok: return "Klasör bulunamadı: " + klasor;
    case win::YolTuru::dosya: return "Bu yol bir klasör değil: " + klasor;
    default: return "Klasöre ulaşılamıyor: " + klasor;
  }
  // The random part keeps two machines testing the same folder at once from using one file.
  const std::string deneme = yolEkle(klasor, "vernok-deneme-" + yeniSurum() + ".tmp");
  const std::string icerik = "VERNOK deneme";
  if (!win::dosyaYazKalici(deneme, icerik).empty()) {
    win::yolSil(deneme);
    return "Klasöre yazılamıyor (yazma izni yok ya da disk dolu): " + klasor;
  }
  std::string geri;
  const bool okundu = win::dosyaOkuTamami(deneme, geri).empty() && geri == icerik;
  // Removal is tried before either result is judged, so a failed read-back does not skip the
  // cleanup.
  const bool silindi = win::yolSil(deneme).empty();
  if (!okundu) return "Klasördeki dosyalar okunamıyor: " + klasor;
  if (!silindi) return "Klasördeki dosyalar silinemiyor: " + klasor;
  // A missing list still counts as read, so a new, empty folder passes. This read also starts the
  // list's version file if there is none.
  const SurumluMetin liste = belgeOkuSurumlu(klasor, ortakBelgeAdi);
  if (!liste.okundu) return "Klasördeki ürün listesi okunamıyor: " + klasor;
  return {};
}

std::string ortakKlasorKaydet(const std::string& veriKlasoru, std::string_view verilen) {
  const std::string klasor = kirp(verilen);
  const std::string ayar = ortakAyarDosyasi(veriKlasoru);
  if (klasor.empty()) {
    return win::yolSil(ayar).empty() ? std::string() : "Ayar kaydedilemedi.";
  }
  if (std::string hata = ortakKlasorDene(klasor); !hata.empty()) return hata;
  // The first machine to join brings its list; a share that has one keeps it.
  BelgeYolu ortak = belgeYolu(klasor, ortakBelgeAdi);
  // Only a list file that is absent is seeded; one that exists but is empty is left as it is.
  if (win::yolTuru(ortak.yol) == win::YolTuru::yok) {
    const SurumluMetin bos = belgeOkuSurumlu(klasor, ortakBelgeAdi);
    const std::string yerel = belgeOku(veriKlasoru, ortakBelgeAdi);
    // The write is tied to the version just read. If another machine puts its list there in
    // between, the answer is yeniSurumVar, not basarisiz, and this machine joins with that list.
    if (bos.okundu && bos.metin.empty() && !yerel.empty())
      if (belgeYazKosullu(klasor, ortakBelgeAdi, yerel, bos.surum).sonuc == YazimSonucu::basarisiz)
        return "Ürün listesi ortak klasöre yazılamadı: " + klasor;
  }
  win::klasorOlustur(veriKlasoru);
  // Saved last, so a failed test or seed leaves the earlier setting in force.
  if (!win::dosyaYazKalici(ayar, klasor).empty()) return "Ayar kaydedilemedi.";
  return {};
}

std::string depoOku(const std::string& veri, std::string_view ad) {
  if (ortakKlasorFor(veri, ad).empty()) return belgeOku(veri, ad);
  return depoOkuSurumlu(veri, ad).metin;
}

SurumluMetin depoOkuSurumlu(const std::string& veri, std::string_view ad) {
  const std::string ortak = ortakKlasorFor(veri, ad);
  if (ortak.empty()) return belgeOkuSurumlu(veri, ad);
  // Needed before the read: belgeOkuSurumlu reports a folder that does not exist as a successful
  // read of an empty text, which would show an absent share as an empty list.
  if (ulasilir(ortak)) {
    SurumluMetin r = belgeOkuSurumlu(ortak, ad);
    if (r.okundu) {
      // An empty share (its list removed by hand) must not empty the copy that
      // stands in for it when it is away.
      if (!r.metin.empty()) yerelKopyala(veri, ad, r.metin, r.surum);
      return r;
    }
  }
  SurumluMetin kopya = belgeOkuSurumlu(veri, ad);
  kopya.yerelKopya = true;
  return kopya;
}

SurumluMetin depoSurumu(const std::string& veri, std::string_view ad) {
  SurumluMetin r;
  const std::string ortak = ortakKlasorFor(veri, ad);
  r.yerelKopya = !ortak.empty() && !ulasilir(ortak);
  // Asks the same place a read would try first. A document with no version file yet gives "", and
  // okundu is then false.
  r.surum = belgeSurumu(ortak.empty() || r.yerelKopya ? veri : ortak, ad);
  r.okundu = !r.surum.empty();
  return r;
}

KosulluYazim depoYazKosullu(const std::string& veri, std::string_view ad, std::string_view metin,
                            std::string_view surum) {
  const std::string ortak = ortakKlasorFor(veri, ad);
  if (ortak.empty()) return belgeYazKosullu(veri, ad, metin, surum);
  // The write fails instead of going to the local copy, where the next read from the share would
  // replace it.
  if (!ulasilir(ortak)) return KosulluYazim{YazimSonucu::basarisiz, "", "ortak klasöre ulaşılamıyor"};
  KosulluYazim r = belgeYazKosullu(ortak, ad, metin, surum);
  // After yeniSurumVar the share holds another text than metin, so only a completed write may
  // refresh the copy.
  if (r.sonuc == YazimSonucu::yazildi) yerelKopyala(veri, ad, metin, r.surum);
  return r;
}

KosulluYazim depoYazNedenli(const std::string& veri, std::string_view ad, std::string_view metin) {
  const std::string ortak = ortakKlasorFor(veri, ad);
  if (ortak.empty()) return belgeYazNedenli(veri, ad, metin);
  if (!ulasilir(ortak)) return KosulluYazim{YazimSonucu::basarisiz, "", "ortak klasöre ulaşılamıyor"};
  KosulluYazim r = belgeYazNedenli(ortak, ad, metin);
  if (r.sonuc != YazimSonucu::yazildi) return r;
  // The local copy keeps the version readers of the share see.
  const std::string surum = belgeSurumu(ortak, ad);
  if (!surum.empty()) yerelKopyala(veri, ad, metin, surum);
  return r;
}

bool depoYaz(const std::string& veri, std::string_view ad, std::string_view metin) {
  return depoYazNedenli(veri, ad, metin).sonuc == YazimSonucu::yazildi;
}

}  // namespace vn
