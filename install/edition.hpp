#pragma once
// The single-program edition: its own offer, installation, window and removal.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalog.hpp"
#include "core/folders.hpp"
#include "core/startup.hpp"
#include "install/suite.hpp"

namespace vn {

// The yes/no box: no owner, MB_YESNO | MB_ICONQUESTION; true only for IDYES.
bool soru(std::string_view baslik, std::string_view metin);

// The windows an edition opens; an empty one is skipped (the run then ends after the offer).
struct TekilPencereler {
  decltype(Modlar::pencere) pencere;
  std::function<void(const uygulama& kayit, const std::string& baslik)> yerelPencere;
};

// The edition runner for the edition key `anahtar`: false when the key names no
// catalog record (start-up then runs as the suite), true when it handled the run.
bool tekilCalis(std::string_view anahtar, const std::vector<std::string>& argumanlar,
                const TekilPencereler& pencereler);
bool tekilCalis(const Ortam& o, std::string_view anahtar, const std::vector<std::string>& argumanlar,
                const TekilPencereler& pencereler);

KurulumSonucu tekilKur(const uygulama& kayit);
KurulumSonucu tekilKur(const Ortam& o, const uygulama& kayit);
void tekilKaldir(const uygulama& kayit);
void tekilKaldir(const Ortam& o, const uygulama& kayit);

// The texts and scripts of an edition.
std::string tekilSoruMetni(const uygulama& kayit);
std::string tekilKisayolBetigi(const Ortam& o, const uygulama& kayit);
std::string tekilKayitYolu(const uygulama& kayit);  // the uninstall entry, PowerShell's naming
std::string tekilKayitBetigi(const Ortam& o, const uygulama& kayit);
std::string tekilKayitSilBetigi(const uygulama& kayit);

}  // namespace vn
