/*
 * Builds paths by chaining: the local data folder leads to the install and data folders, and these
 * to the files inside them. Every join goes through yolBirlestir, so results come out cleaned and
 * with the separator of the given environment. Changing a base folder therefore moves everything
 * derived from it. Only the desktop lookup touches the disk.
 */
#include "folders.hpp"

#include "casemap.hpp"

namespace vn {
namespace {

std::string_view deger(const std::optional<std::string>& d) { return d ? std::string_view(*d) : std::string_view(); }

// A variable that is set but empty counts as unset.
bool dolu(const std::optional<std::string>& d) { return d && !d->empty(); }

}  // namespace

// Without LOCALAPPDATA, a USERPROFILE of C:\Users\x gives C:\Users\x\AppData\Local.
std::string yerel(const Ortam& o) {
  if (dolu(o.LOCALAPPDATA)) return yolBirlestir(o, {*o.LOCALAPPDATA});
  return yolBirlestir(o, {deger(o.USERPROFILE), "AppData", "Local"});
}

std::string kurulumKlasoru(const Ortam& o) { return yolBirlestir(o, {yerel(o), "Programs", "VERNOK"}); }
std::string simgeKlasoru(const Ortam& o) { return yolBirlestir(o, {kurulumKlasoru(o), "simge"}); }
// Lies beside the Programs folder, not inside the install folder, so the two trees do not overlap.
std::string veriKlasoru(const Ortam& o) { return yolBirlestir(o, {yerel(o), "VERNOK", "Veri"}); }
std::string motorVeriKlasoru(const Ortam& o) { return yolBirlestir(o, {veriKlasoru(o), "wv2"}); }

std::string baslatKlasoru(const Ortam& o) {
  return yolBirlestir(o, {deger(o.APPDATA), "Microsoft", "Windows", "Start Menu", "Programs", "VERNOK"});
}

std::string masaustu(const Ortam& o) {
  std::string masa = yolBirlestir(o, {deger(o.USERPROFILE), "Desktop"});
  if (dirVar(masa)) return masa;
  // Returned without a look at the disk, so the caller may get a folder that does not exist.
  return yolBirlestir(o, {deger(o.USERPROFILE), "OneDrive", "Desktop"});
}

std::string disaAktarimKlasoru(const Ortam& o) {
  return yolBirlestir(o, {deger(o.USERPROFILE), "Documents", "VERNOK"});
}

// Windows asks TMP, TEMP, the profile, then the Windows folder; elsewhere TMPDIR, then /tmp.
std::string geciciKlasor(const Ortam& o) {
  if (o.windows) {
    // The first variable with a value wins; whether its folder exists is not checked.
    for (const auto* d : {&o.TMP, &o.TEMP, &o.USERPROFILE, &o.SystemRoot})
      if (dolu(*d)) return yolBirlestir(o, {**d});
    return "C:\\Windows";
  }
  if (dolu(o.TMPDIR)) return yolBirlestir(o, {*o.TMPDIR});
  return "/tmp";
}

// The key in the name gives each edition a folder of its own next to the suite's: "nolte" goes to
// VERNOK-nolte.
std::string tekilKlasor(const Ortam& o, const uygulama& kayit) {
  return yolBirlestir(o, {yerel(o), "Programs", "VERNOK-" + kayit.Anahtar});
}

std::string kurulumExe(const Ortam& o) { return yolBirlestir(o, {kurulumKlasoru(o), "VERNOK.exe"}); }

std::string kurulumSimgesi(const Ortam& o, std::string_view anahtar) {
  return yolBirlestir(o, {simgeKlasoru(o), std::string(anahtar) + ".ico"});
}

std::string yerlesimDosyasi(const Ortam& o, std::string_view anahtar) {
  // The prefix keeps a window's file apart from a belgeDosyasi of the same name, since both live
  // in the data folder.
  return yolBirlestir(o, {veriKlasoru(o), "pencere-" + std::string(anahtar) + ".json"});
}

std::string belgeDosyasi(const Ortam& o, std::string_view belge) {
  return yolBirlestir(o, {veriKlasoru(o), std::string(belge) + ".json"});
}

std::string geciciSimgeDosyasi(const Ortam& o, std::string_view anahtar) {
  return yolBirlestir(o, {geciciKlasor(o), "vernok-" + std::string(anahtar) + ".ico"});
}

// Hyphens go and the rest is upper-cased, so a key "a-b" would give "AB.exe". The folder and icon
// names keep the key as it is.
std::string tekilDosya(const uygulama& kayit) {
  std::string ad;
  for (char c : kayit.Anahtar)
    if (c != '-') ad.push_back(c);
  return buyukHarf(ad) + ".exe";
}

std::string tekilExe(const Ortam& o, const uygulama& kayit) {
  return yolBirlestir(o, {tekilKlasor(o, kayit), tekilDosya(kayit)});
}

std::string tekilSimge(const Ortam& o, const uygulama& kayit) {
  return yolBirlestir(o, {tekilKlasor(o, kayit), kayit.Anahtar + ".ico"});
}

bool kuruluMu(const Ortam& o, std::string_view exeYolu) {
  if (exeYolu.empty()) return false;
  // Both sides have been through yolTemizle, so slash direction and doubled separators make no
  // difference. A copy run from a subfolder of the install folder does not count.
  return harfsizEsit(ustKlasor(exeYolu, o.windows), kurulumKlasoru(o));
}

// Each of these reads the environment again; a caller needing several paths from one consistent
// state should take one Ortam and pass it.
std::string yerel() { return yerel(ortamOku()); }
std::string kurulumKlasoru() { return kurulumKlasoru(ortamOku()); }
std::string simgeKlasoru() { return simgeKlasoru(ortamOku()); }
std::string veriKlasoru() { return veriKlasoru(ortamOku()); }
std::string motorVeriKlasoru() { return motorVeriKlasoru(ortamOku()); }
std::string baslatKlasoru() { return baslatKlasoru(ortamOku()); }
std::string masaustu() { return masaustu(ortamOku()); }
std::string disaAktarimKlasoru() { return disaAktarimKlasoru(ortamOku()); }
std::string geciciKlasor() { return geciciKlasor(ortamOku()); }
std::string tekilKlasor(const uygulama& kayit) { return tekilKlasor(ortamOku(), kayit); }
std::string kurulumExe() { return kurulumExe(ortamOku()); }
std::string yerlesimDosyasi(std::string_view anahtar) { return yerlesimDosyasi(ortamOku(), anahtar); }

}  // namespace vn
