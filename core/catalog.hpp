#pragma once
// The fixed catalog of what the shell can open: web products and local programs.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vn {

struct uygulama {
  std::string Anahtar;
  std::string Ad;
  std::string Aciklama;
  std::string Adres;
  std::string Grup;
  bool operator==(const uygulama&) const = default;
};

// The suite's web products, in the launcher's order.
const std::vector<uygulama>& uygulamalar();
// The programs embedded in the executable; their address is empty.
const std::vector<uygulama>& yerelUygulamalar();

// First record whose key equals `anahtar` byte for byte, or null.
const uygulama* bulUygulama(std::span<const uygulama> liste, std::string_view anahtar);

// The edition's name for a record: the display-name map's entry, else the record's Ad.
std::string gorunenAd(const uygulama& kayit);

// The record an edition key names: the web catalog first, then the local one.
struct TekilKayit {
  const uygulama* kayit = nullptr;  // null: the key names nothing, the build runs as the suite
  bool web = false;
};
TekilKayit tekilBul(std::string_view anahtar);

// Compact JSON array in list order, safe to put inside an HTML page unchanged.
std::string uygulamaJson(std::span<const uygulama> liste);

}  // namespace vn
