/*
 * Builds PowerShell text and runs it: psTirnak quotes each value that kisayol puts into a script,
 * ps runs a finished script and turns its outcome into an error text, and psKayit follows a run
 * cut off at the time limit with a cleanup script.
 */
#include "install/powershell.hpp"

#include "core/folders.hpp"
#include "core/utf.hpp"
#include "core/win/winapi.hpp"

namespace vn {

std::string psTirnak(std::string_view deger) {
  // U+2018..U+201B are E2 80 98..9B in UTF-8.
  std::string sonuc = "'";
  for (std::size_t i = 0; i < deger.size(); ++i) {
    if (deger[i] == '\'') {
      // O'Brien becomes 'O''Brien'.
      sonuc += "''";
    } else if (deger.substr(i, 2) == "\xE2\x80" && i + 2 < deger.size() &&
               static_cast<unsigned char>(deger[i + 2]) >= 0x98 &&
               static_cast<unsigned char>(deger[i + 2]) <= 0x9B) {
      sonuc.append(deger.substr(i, 3));
      sonuc.append(deger.substr(i, 3));
      // Two of the three bytes are skipped here and the loop's own step takes the third.
      i += 2;
    } else {
      sonuc += deger[i];
    }
  }
  sonuc += '\'';
  return sonuc;
}

std::optional<std::string> ps(std::string_view betik) {
  win::Komut komut;
  komut.program = u"powershell";
  komut.argumanlar = {u"-NoProfile", u"-NonInteractive", u"-ExecutionPolicy", u"Bypass", u"-Command",
                      utf16Metin(betik)};
  komut.gizli = true;
  win::SurecSonucu sonuc = win::surecCalistir(komut, psSiniriMs);
  // Asked first, so a run that was cut off gives exactly psZamanAsimi, the text psKayit compares
  // with.
  if (sonuc.zamanAsimi) return std::string(psZamanAsimi);
  if (!sonuc.basladi()) return sonuc.hata;
  if (sonuc.cikisKodu != 0) return "exit status " + std::to_string(sonuc.cikisKodu);
  return std::nullopt;
}

void psKayit(std::string_view betik, std::string_view silBetigi) {
  std::optional<std::string> hata = ps(betik);
  if (hata && *hata == psZamanAsimi) ps(silBetigi);
}

std::string kisayol(bool windows, std::string_view lnkYolu, std::string_view hedef, std::string_view argumanlar,
                    std::string_view simge, std::string_view aciklama) {
  std::string s = "$k=$w.CreateShortcut(" + psTirnak(lnkYolu) + ");";
  s += "$k.TargetPath=" + psTirnak(hedef) + ";";
  s += "$k.Arguments=" + psTirnak(argumanlar) + ";";
  // The ",0" picks the first icon in the file.
  s += "$k.IconLocation=" + psTirnak(std::string(simge) + ",0") + ";";
  s += "$k.Description=" + psTirnak(aciklama) + ";";
  s += "$k.WorkingDirectory=" + psTirnak(ustKlasor(hedef, windows)) + ";";
  s += "$k.Save();";
  return s;
}

std::string kisayol(std::string_view lnkYolu, std::string_view hedef, std::string_view argumanlar,
                    std::string_view simge, std::string_view aciklama) {
  // The flag is the default of a fresh Ortam; the environment is not read for it.
  return kisayol(Ortam{}.windows, lnkYolu, hedef, argumanlar, simge, aciklama);
}

}  // namespace vn
