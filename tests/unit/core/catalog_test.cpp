/*
 * Pins the two application catalogs, the lookups over them and their JSON form to exact values.
 * The tests read the lists through uygulamalar() and yerelUygulamalar() and often address rows by
 * index, so inserting or moving a row breaks expectations in several tests at once. bulUygulama
 * searches the one list it is given, while tekilBul covers both and also tells which one matched.
 * The JSON tests compare raw bytes first and then parse the text back, so both the escaping and
 * the content are held fixed.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "core/catalog.hpp"
#include "core/edition.hpp"

namespace vn {
namespace {

// The domain comes from the build, so expected addresses are put together from it and not written
// out.
const std::string alan = VN_HOME_DOMAIN;

TEST(Catalog, WebCatalogRowsInOrder) {
  const std::vector<std::pair<std::string, std::string>> beklenen = {
      {"olvar", "OLVAR"}, {"tarvo", "TARVO"}, {"nolte", "NOLTE"}, {"doranka", "DORANKA"},
      {"sulep", "SULEP"}, {"ravik", "RAVIK"}, {"melvo", "MELVO-B2B"}, {"zalvo", "ZALVO"},
      {"pomar", "POMAR"}, {"kebra", "KEBRA"}, {"vernok", "VERNOK Yönetim"}};
  const auto& l = uygulamalar();
  // Fatal on a mismatch, because the loop uses the same index for both lists.
  ASSERT_EQ(l.size(), beklenen.size());
  for (std::size_t i = 0; i < l.size(); ++i) {
    SCOPED_TRACE(l[i].Anahtar);
    EXPECT_EQ(l[i].Anahtar, beklenen[i].first);
    EXPECT_EQ(l[i].Ad, beklenen[i].second);
    EXPECT_FALSE(l[i].Aciklama.empty());
    // Rows 0 to 7 are İşletme, 8 and 9 Hizmet, and row 10 Yönetim.
    const std::string grup = i < 8 ? "İşletme" : i < 10 ? "Hizmet" : "Yönetim";
    EXPECT_EQ(l[i].Grup, grup);
    // The first ten rows live on a subdomain named after their key, so row 2 is at nolte. followed
    // by the domain. The last row is the /admin path of the bare domain.
    const std::string adres =
        i < 10 ? "https://" + l[i].Anahtar + "." + alan + "/" : "https://" + alan + "/admin";
    EXPECT_EQ(l[i].Adres, adres);
  }
}

TEST(Catalog, LocalCatalog) {
  const std::vector<uygulama> beklenen = {
      {"ganel", "GANEL", "Raf etiketi, barkod ve fiyat etiketi", "", "Program"},
      {"irves", "IRVES Kiosk", "Mağaza içi fiyat gör ekranı", "", "Program"}};
  EXPECT_EQ(yerelUygulamalar(), beklenen);
}

// One set collects the keys of both lists, so a key used in both fails as well. 11 web rows and 2
// local ones give 13.
TEST(Catalog, KeysAreUniqueLowerCaseAscii) {
  std::set<std::string> goruldu;
  for (const auto* liste : {&uygulamalar(), &yerelUygulamalar()})
    for (const auto& u : *liste) {
      EXPECT_TRUE(goruldu.insert(u.Anahtar).second) << u.Anahtar;
      for (char c : u.Anahtar) EXPECT_TRUE(c >= 'a' && c <= 'z') << u.Anahtar;
    }
  EXPECT_EQ(goruldu.size(), 13u);
}

TEST(Catalog, LookupIsExactAndFirstMatchWins) {
  ASSERT_NE(bulUygulama(uygulamalar(), "nolte"), nullptr);
  // Compares addresses: the lookup must return the catalog's own element, not an equal copy.
  EXPECT_EQ(bulUygulama(uygulamalar(), "nolte"), &uygulamalar()[2]);
  EXPECT_EQ(bulUygulama(uygulamalar(), "NOLTE"), nullptr);
  EXPECT_EQ(bulUygulama(uygulamalar(), "nolte "), nullptr);
  EXPECT_EQ(bulUygulama(uygulamalar(), ""), nullptr);
  // A key of the other catalog is not found, since only the list passed in is searched.
  EXPECT_EQ(bulUygulama(uygulamalar(), "ganel"), nullptr);
  EXPECT_EQ(bulUygulama(yerelUygulamalar(), "ganel"), &yerelUygulamalar()[0]);
  // The view is 7 characters long with a NUL inside. A comparison that stopped at the NUL would
  // wrongly find nolte.
  EXPECT_EQ(bulUygulama(uygulamalar(), std::string_view("nolte\0x", 7)), nullptr);

  // Two rows share a key here, which the real catalogs never do, to show that the earlier row is
  // returned.
  std::vector<uygulama> ikili = {{"a", "ilk", "", "", ""}, {"a", "ikinci", "", "", ""}};
  ASSERT_NE(bulUygulama(ikili, "a"), nullptr);
  EXPECT_EQ(bulUygulama(ikili, "a")->Ad, "ilk");
}

TEST(Catalog, DisplayNames) {
  const std::vector<std::pair<std::string, std::string>> tablo = {
      {"olvar", "OLVAR"},          {"tarvo", "TARVO Kasa"},     {"nolte", "NOLTE Satış"},
      {"doranka", "DORANKA Büro"}, {"sulep", "SULEP Personel"}, {"ravik", "RAVIK Filo"},
      {"melvo", "MELVO B2B"},      {"zalvo", "ZALVO Pazaryeri"}, {"pomar", "POMAR Yıkama"},
      {"kebra", "KEBRA"},          {"vernok", "VERNOK Yönetim"}, {"ganel", "GANEL"},
      {"irves", "IRVES Kiosk"}};
  for (const auto& [anahtar, ad] : tablo) {
    const TekilKayit t = tekilBul(anahtar);
    ASSERT_NE(t.kayit, nullptr) << anahtar;
    EXPECT_EQ(gorunenAd(*t.kayit), ad) << anahtar;
  }
  // The display name is separate from the stored one: this row keeps its hyphen in Ad, though
  // gorunenAd gives it with a space.
  EXPECT_EQ(uygulamalar()[6].Ad, "MELVO-B2B");
  // A key without a display name of its own falls back to Ad.
  EXPECT_EQ(gorunenAd({"yok", "Kendi Adı", "", "", ""}), "Kendi Adı");
}

TEST(Catalog, EditionLookupWebFirstThenLocalAndNeverChangesCase) {
  struct Satir {
    std::string anahtar;
    const uygulama* kayit;
    bool web;
  };
  // A miss must give a null record and web false together, so web alone cannot tell a local match
  // from no match.
  const std::vector<Satir> tablo = {
      {"nolte", &uygulamalar()[2], true},
      {"vernok", &uygulamalar()[10], true},
      {"ganel", &yerelUygulamalar()[0], false},
      {"irves", &yerelUygulamalar()[1], false},
      {"", nullptr, false},
      {"NOLTE", nullptr, false},
      {"baslatici", nullptr, false},
  };
  for (const auto& s : tablo) {
    const TekilKayit t = tekilBul(s.anahtar);
    EXPECT_EQ(t.kayit, s.kayit) << s.anahtar;
    EXPECT_EQ(t.web, s.web) << s.anahtar;
  }
}

TEST(Catalog, VersionAndShellName) {
  EXPECT_EQ(surumMetni, "1.1.0");
  EXPECT_EQ(kabukAdi, "VERNOK Masaüstü");
}

TEST(CatalogJson, EscapesForHtmlByteForByte) {
  const std::vector<uygulama> liste = {
      {"a", "Çay & <Simit>", "\"tırnak\" \\ ters", "", "G"},
      {"b", "satır\nsonu\t\x01", "\xe2\x80\xa8|\xe2\x80\xa9", "https://x.test/?a=1&b=2", ""},
  };
  EXPECT_EQ(uygulamaJson(liste),
            "[{\"anahtar\":\"a\",\"ad\":\"Çay \\u0026 \\u003cSimit\\u003e\",\"aciklama\":\"\\\"tırnak\\\" "
            "\\\\ ters\",\"adres\":\"\",\"grup\":\"G\"},"
            "{\"anahtar\":\"b\",\"ad\":\"satır\\nsonu\\t\\u0001\",\"aciklama\":\"\\u2028|\\u2029\","
            "\"adres\":\"https://x.test/?a=1\\u0026b=2\",\"grup\":\"\"}]");
  EXPECT_EQ(uygulamaJson({}), "[]");
}

TEST(CatalogJson, CatalogsByteForByte) {
  EXPECT_EQ(uygulamaJson(yerelUygulamalar()),
            "[{\"anahtar\":\"ganel\",\"ad\":\"GANEL\",\"aciklama\":\"Raf etiketi, barkod ve fiyat etiketi\","
            "\"adres\":\"\",\"grup\":\"Program\"},"
            "{\"anahtar\":\"irves\",\"ad\":\"IRVES Kiosk\",\"aciklama\":\"Mağaza içi fiyat gör ekranı\","
            "\"adres\":\"\",\"grup\":\"Program\"}]");
  const std::string web = uygulamaJson(uygulamalar());
  const std::string ilk = "[{\"anahtar\":\"olvar\",\"ad\":\"OLVAR\",\"aciklama\":\"Ön muhasebe, stok, e-fatura ve kasa\","
                          "\"adres\":\"https://olvar." + alan + "/\",\"grup\":\"İşletme\"},{";
  EXPECT_EQ(web.substr(0, ilk.size()), ilk);
  const std::string son = "{\"anahtar\":\"vernok\",\"ad\":\"VERNOK Yönetim\",\"aciklama\":\"Paketin yönetim paneli\","
                          "\"adres\":\"https://" + alan + "/admin\",\"grup\":\"Yönetim\"}]";
  // Without this check a shorter text would make the subtraction below wrap around, and substr
  // would throw.
  ASSERT_GE(web.size(), son.size());
  EXPECT_EQ(web.substr(web.size() - son.size()), son);
}

TEST(CatalogJson, IllFormedTextStillGivesValidJson) {
  const std::vector<uygulama> liste = {{"a", "kırık \xff\xc3", "", "", ""}};
  const std::string json = uygulamaJson(liste);
  // The stray byte and the cut-off sequence are replaced one by one, giving two U+FFFD characters.
  EXPECT_EQ(json, "[{\"anahtar\":\"a\",\"ad\":\"kırık \xef\xbf\xbd\xef\xbf\xbd\",\"aciklama\":\"\",\"adres\":\"\",\"grup\":\"\"}]");
  EXPECT_TRUE(nlohmann::json::accept(json));
}

TEST(CatalogJson, WebCatalogReadsBackWithKeysInOrder) {
  const std::string json = uygulamaJson(uygulamalar());
  // The output has to be compact, with no space after a colon or comma and no raw line break.
  for (const char* bosluklu : {"\": ", "\", \"", "}, {", "\n"}) EXPECT_EQ(json.find(bosluklu), std::string::npos);
  // ordered_json keeps members in the order they were read. The plain json type sorts its keys,
  // which would hide a wrong order.
  const auto veri = nlohmann::ordered_json::parse(json);
  ASSERT_TRUE(veri.is_array());
  ASSERT_EQ(veri.size(), 11u);
  for (std::size_t i = 0; i < veri.size(); ++i) {
    std::vector<std::string> anahtarlar;
    for (const auto& [k, v] : veri[i].items()) anahtarlar.push_back(k);
    EXPECT_EQ(anahtarlar, (std::vector<std::string>{"anahtar", "ad", "aciklama", "adres", "grup"}));
    const auto& u = uygulamalar()[i];
    EXPECT_EQ(veri[i]["anahtar"], u.Anahtar);
    EXPECT_EQ(veri[i]["ad"], u.Ad);
    EXPECT_EQ(veri[i]["aciklama"], u.Aciklama);
    EXPECT_EQ(veri[i]["adres"], u.Adres);
    EXPECT_EQ(veri[i]["grup"], u.Grup);
  }
  // Checked on the raw text, because after parsing an escaped ö would look the same as a literal
  // one.
  EXPECT_NE(json.find("\"ad\":\"VERNOK Yönetim\""), std::string::npos);  // UTF-8 as it is
}

}  // namespace
}  // namespace vn
