#pragma once
// Every folder and file the shell reads or writes, derived from the user's environment.
// Each function is pure over an environment record, so tests can give any environment
// (and the Windows separator on Linux); the overloads without one read the process's
// environment anew at each call. None of them creates anything.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "catalog.hpp"

namespace vn {

struct Ortam {
  // Environment variables; nullopt when unset.
  std::optional<std::string> LOCALAPPDATA, USERPROFILE, APPDATA, TMP, TEMP, SystemRoot, TMPDIR;
#ifdef _WIN32
  bool windows = true;
#else
  bool windows = false;
#endif
};

// The process's environment (UTF-8; read with the wide API on Windows).
Ortam ortamOku();

// Windows: "\", either slash accepted on input, drive and UNC prefixes kept.
// Otherwise "/". Repeated separators collapse, "." goes, ".." removes the element before
// it (never the root), a trailing separator is dropped; an empty result is ".".
std::string yolTemizle(std::string_view yol, bool windows);
// Empty parts add nothing; no parts at all, or only empty ones, give "".
std::string yolBirlestir(const Ortam& o, std::initializer_list<std::string_view> parcalar);
// Folder part of a path, cleaned ("." when there is none).
std::string ustKlasor(std::string_view yol, bool windows);

std::string yerel(const Ortam& o);
std::string kurulumKlasoru(const Ortam& o);
std::string simgeKlasoru(const Ortam& o);
std::string veriKlasoru(const Ortam& o);
std::string motorVeriKlasoru(const Ortam& o);  // the engine's profile, "wv2"
std::string baslatKlasoru(const Ortam& o);
std::string masaustu(const Ortam& o);          // looks at the disk: Desktop or OneDrive\Desktop
std::string disaAktarimKlasoru(const Ortam& o);
std::string geciciKlasor(const Ortam& o);
std::string tekilKlasor(const Ortam& o, const uygulama& kayit);

std::string kurulumExe(const Ortam& o);
std::string kurulumSimgesi(const Ortam& o, std::string_view anahtar);  // "vernok" for the suite itself
std::string yerlesimDosyasi(const Ortam& o, std::string_view anahtar);
std::string belgeDosyasi(const Ortam& o, std::string_view belge);      // data folder + belge.json
std::string geciciSimgeDosyasi(const Ortam& o, std::string_view anahtar);
std::string tekilDosya(const uygulama& kayit);  // file name only: "NOLTE.exe"
std::string tekilExe(const Ortam& o, const uygulama& kayit);
std::string tekilSimge(const Ortam& o, const uygulama& kayit);

// Whether a program started from `exeYolu` is the installed suite copy: its folder equals
// the install folder, letter case aside. An empty path is never installed.
bool kuruluMu(const Ortam& o, std::string_view exeYolu);

// The running executable's full path; none when it cannot be read.
std::optional<std::string> calisanExeYolu();
// kuruluMu for the running executable and the process's environment.
bool kuruluMu();

// The same, for the process's own environment.
std::string yerel();
std::string kurulumKlasoru();
std::string simgeKlasoru();
std::string veriKlasoru();
std::string motorVeriKlasoru();
std::string baslatKlasoru();
std::string masaustu();
std::string disaAktarimKlasoru();
std::string geciciKlasor();
std::string tekilKlasor(const uygulama& kayit);
std::string kurulumExe();
std::string yerlesimDosyasi(std::string_view anahtar);

// Following links; any failure to look (missing, no access, bad name) is false.
bool dirVar(std::string_view yol);
bool fileVar(std::string_view yol);

}  // namespace vn
