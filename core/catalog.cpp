/*
 * Holds the fixed records of web products and local programs and answers lookups by key. Both
 * lists are built on first use and then stay unchanged for the rest of the run, so pointers to
 * their records can be handed around freely. An edition key is resolved over both lists, while the
 * JSON writer takes whichever list the caller passes.
 */
#include "catalog.hpp"

#include <utility>

#include "json_text.hpp"

namespace vn {
namespace {

constexpr std::string_view alanAdi = VN_HOME_DOMAIN;

uygulama web(std::string anahtar, std::string ad, std::string aciklama, std::string grup) {
  std::string adres = "https://" + anahtar + "." + std::string(alanAdi) + "/";
  return {std::move(anahtar), std::move(ad), std::move(aciklama), std::move(adres), std::move(grup)};
}

struct GorunenAd {
  std::string_view anahtar;
  std::string_view ad;
};
// Names the single-program editions go by; a key without an entry uses the record's Ad.
constexpr GorunenAd gorunenAdlar[] = {
    {"tarvo", "TARVO Kasa"},       {"melvo", "MELVO B2B"},     {"doranka", "DORANKA Büro"},
    {"sulep", "SULEP Personel"},   {"ravik", "RAVIK Filo"},    {"nolte", "NOLTE Satış"},
    {"kebra", "KEBRA"},            {"pomar", "POMAR Yıkama"},  {"zalvo", "ZALVO Pazaryeri"},
    {"ganel", "GANEL"},            {"irves", "IRVES Kiosk"},
};

}  // namespace

const std::vector<uygulama>& uygulamalar() {
  static const std::vector<uygulama> liste = [] {
    std::vector<uygulama> l = {
        web("olvar", "OLVAR", "Ön muhasebe, stok, e-fatura ve kasa", "İşletme"),
        web("tarvo", "TARVO", "Mağaza ve restoranlar için satış noktası", "İşletme"),
        web("nolte", "NOLTE", "Müşteri, teklif ve satış takibi", "İşletme"),
        web("doranka", "DORANKA", "Mali müşavirlik bürosu yönetimi", "İşletme"),
        web("sulep", "SULEP", "Personel, izin ve bordro", "İşletme"),
        web("ravik", "RAVIK", "Araç, yakıt, bakım ve sürücü takibi", "İşletme"),
        web("melvo", "MELVO-B2B", "Bayi portalı, depo ve sipariş", "İşletme"),
        web("zalvo", "ZALVO", "Pazaryeri ve e-ticaret entegrasyonu", "İşletme"),
        web("pomar", "POMAR", "Oto yıkama için ön ödemeli kart kontörü", "Hizmet"),
        web("kebra", "KEBRA", "Çevrim içi eğitim, sınav ve sertifika", "Hizmet"),
    };
    // Written out by hand because its address is a path on the home domain, not a host of its own
    // as web() would build.
    l.push_back({"vernok", "VERNOK Yönetim", "Paketin yönetim paneli",
                 "https://" + std::string(alanAdi) + "/admin", "Yönetim"});
    return l;
  }();
  return liste;
}

const std::vector<uygulama>& yerelUygulamalar() {
  static const std::vector<uygulama> liste = {
      {"ganel", "GANEL", "Raf etiketi, barkod ve fiyat etiketi", "", "Program"},
      {"irves", "IRVES Kiosk", "Mağaza içi fiyat gör ekranı", "", "Program"},
  };
  return liste;
}

// The result points into the caller's list and is valid only as long as that list is.
const uygulama* bulUygulama(std::span<const uygulama> liste, std::string_view anahtar) {
  for (const auto& u : liste)
    if (u.Anahtar == anahtar) return &u;
  return nullptr;
}

// "melvo" gives "MELVO B2B" although its record says "MELVO-B2B"; "vernok" has no entry and keeps
// the record's own name.
std::string gorunenAd(const uygulama& kayit) {
  for (const auto& g : gorunenAdlar)
    if (g.anahtar == kayit.Anahtar) return std::string(g.ad);
  return kayit.Ad;
}

// "ganel" is not in the web list, so it comes from the local one with web false. The web flag
// matters because local records have no address to open.
TekilKayit tekilBul(std::string_view anahtar) {
  if (anahtar.empty()) return {};
  if (const uygulama* u = bulUygulama(uygulamalar(), anahtar)) return {u, true};
  if (const uygulama* u = bulUygulama(yerelUygulamalar(), anahtar)) return {u, false};
  return {};
}

std::string uygulamaJson(std::span<const uygulama> liste) {
  std::string out = "[";
  for (const auto& u : liste) {
    // The output holds just the opening bracket before the first record, so anything longer means
    // a comma is due.
    if (out.size() > 1) out.push_back(',');
    out += "{\"anahtar\":";
    // The call adds the quotes and the escapes, so the literals around it carry only the field
    // names.
    sayfaJsonMetniEkle(out, u.Anahtar);
    out += ",\"ad\":";
    sayfaJsonMetniEkle(out, u.Ad);
    out += ",\"aciklama\":";
    sayfaJsonMetniEkle(out, u.Aciklama);
    out += ",\"adres\":";
    sayfaJsonMetniEkle(out, u.Adres);
    out += ",\"grup\":";
    sayfaJsonMetniEkle(out, u.Grup);
    out.push_back('}');
  }
  out.push_back(']');
  return out;
}

}  // namespace vn
