#pragma once
// Shortcuts and uninstall entries are made by Windows PowerShell scripts passed on
// its command line; these are the pieces every installation shares.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vn {

// A value as a single-quoted PowerShell string. PowerShell ends such a string at any
// of ' ‘ ’ ‚ ‛, so each of them is doubled (which keeps the character itself); nothing
// else needs escaping inside single quotes.
std::string psTirnak(std::string_view deger);

// How long a PowerShell run may take: on a locked-down or busy machine it may never end,
// and the window waiting for it must not freeze for good.
inline constexpr std::uint32_t psSiniriMs = 60000;
// The error of a run that was ended at the bound.
inline constexpr std::string_view psZamanAsimi = "zaman aşımı";

// Runs the script with a hidden "powershell" and waits at most psSiniriMs. The error is
// the start's failure, "exit status N" for a non-zero exit code, or psZamanAsimi.
std::optional<std::string> ps(std::string_view betik);

// Runs an uninstall-entry script; a run ended at the bound may have left the entry half
// made, so then `silBetigi` removes it. The outcome is not reported.
void psKayit(std::string_view betik, std::string_view silBetigi);

// One shortcut as a script fragment; the script must have put WScript.Shell in $w.
// The working directory is the target's folder.
std::string kisayol(std::string_view lnkYolu, std::string_view hedef, std::string_view argumanlar,
                    std::string_view simge, std::string_view aciklama);
// The same with the path rules of the given platform (tests build Windows paths on Linux).
std::string kisayol(bool windows, std::string_view lnkYolu, std::string_view hedef,
                    std::string_view argumanlar, std::string_view simge, std::string_view aciklama);

// What starts every shortcut script.
inline constexpr std::string_view kabukNesnesi = "$w=New-Object -ComObject WScript.Shell;";

}  // namespace vn
