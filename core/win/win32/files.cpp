// Files on Windows: flushed writes, share-friendly reads, write-through replace,
// a lock file and the folder operations, all on UTF-16 names made here.
#include "core/win/winapi.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

#include <windows.h>

namespace vn::win {
namespace {

std::string hataMetni(const char* islem, DWORD kod) {
  char tampon[32];
  std::snprintf(tampon, sizeof tampon, ": hata %lu", static_cast<unsigned long>(kod));  // wsprintfA would import user32
  return std::string(islem) + tampon;
}

bool gecici(DWORD kod) {
  // Another process holds the file for a moment (a reader, a virus scanner).
  return kod == ERROR_SHARING_VIOLATION || kod == ERROR_ACCESS_DENIED || kod == ERROR_LOCK_VIOLATION;
}

// Access denied is waited out for `izinMs` at most (the whole wait when negative).
template <typename Islem>
bool tekrarla(Islem islem, DWORD& kod, int ms, int izinMs = -1) {
  const auto bas = std::chrono::steady_clock::now();
  const auto son = bas + std::chrono::milliseconds(ms);
  const auto izinSonu = izinMs < 0 ? son : bas + std::chrono::milliseconds(izinMs);
  for (;;) {
    if (islem()) return true;
    kod = GetLastError();
    const auto simdi = std::chrono::steady_clock::now();
    if (!gecici(kod) || simdi >= son || (kod == ERROR_ACCESS_DENIED && simdi >= izinSonu)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool onekli(const std::wstring& yol) {
  return yol.size() >= 4 && yol[0] == L'\\' && yol[1] == L'\\' && (yol[2] == L'?' || yol[2] == L'.') && yol[3] == L'\\';
}

// Paths past MAX_PATH (a shared folder deep in a share, say) reach the file calls in
// the extended form: "\\?\C:\..." for a drive, "\\?\UNC\server\share\..." for
// a share. That form is taken literally, so the path is made full and clean first.
// Shorter paths stay as given; a path already in that form keeps it, slashes made backslashes.
void uzunBicim(std::wstring& yol) {
  if (onekli(yol)) {
    for (std::size_t i = 4; i < yol.size(); ++i)
      if (yol[i] == L'/') yol[i] = L'\\';
    return;
  }
  if (yol.size() < 240) return;
  const DWORD n = GetFullPathNameW(yol.c_str(), 0, nullptr, nullptr);
  if (n == 0) return;
  std::wstring tam(n, L'\0');
  const DWORD m = GetFullPathNameW(yol.c_str(), n, tam.data(), nullptr);
  if (m == 0 || m >= n) return;
  tam.resize(m);
  if (tam.size() >= 2 && tam[1] == L':') {
    yol = L"\\\\?\\" + tam;
  } else if (tam.size() > 2 && tam[0] == L'\\' && tam[1] == L'\\' && !onekli(tam)) {
    yol = L"\\\\?\\UNC\\" + tam.substr(2);
  } else {
    yol = tam;
  }
}

// UTF-8 to UTF-16; false for ill-formed UTF-8 or a NUL, which would silently
// shorten the name Windows sees.
bool genis(const std::string& utf8, std::wstring& sonuc) {
  sonuc.clear();
  if (utf8.empty() || utf8.find('\0') != std::string::npos || utf8.size() > 0x7fffffff) return false;
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                    nullptr, 0);
  if (n <= 0) return false;
  sonuc.resize(static_cast<std::size_t>(n));
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), sonuc.data(),
                          n) != n)
    return false;
  uzunBicim(sonuc);
  return true;
}

const std::string gecersizAd = "geçersiz dosya adı";

bool ayiracMi(wchar_t c) { return c == L'\\' || c == L'/'; }

// The folder above `yol`; "" when `yol` sits at a root (C:, a share, the drive's root).
std::wstring ustu(const std::wstring& yol) {
  std::size_t son = yol.size();
  while (son > 0 && ayiracMi(yol[son - 1])) --son;
  while (son > 0 && !ayiracMi(yol[son - 1])) --son;
  while (son > 0 && ayiracMi(yol[son - 1])) --son;
  if (son == 0 || (son == 2 && yol[1] == L':')) return {};
  if (yol.size() > 2 && ayiracMi(yol[0]) && ayiracMi(yol[1])) {
    // A network share (two leading separators, server, share) is a root: it cannot be created.
    // In the extended form the prefix adds one separator, "\\?\UNC\" two.
    const bool unc = yol.compare(0, 8, L"\\\\?\\UNC\\") == 0;
    std::size_t ayirac = 0;
    for (std::size_t i = 2; i < son; ++i) ayirac += ayiracMi(yol[i]) ? 1 : 0;
    if (ayirac < (unc ? 4u : 2u)) return {};
  }
  return yol.substr(0, son);
}

bool klasorMu(const std::wstring& yol) {
  const DWORD a = GetFileAttributesW(yol.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

DWORD klasorYap(const std::wstring& yol, int derinlik) {
  if (CreateDirectoryW(yol.c_str(), nullptr)) return 0;
  DWORD kod = GetLastError();
  if (kod == ERROR_ALREADY_EXISTS || kod == ERROR_ACCESS_DENIED) return klasorMu(yol) ? 0 : kod;
  if (kod != ERROR_PATH_NOT_FOUND || derinlik > 512) return kod;
  const std::wstring ust = ustu(yol);
  if (ust.empty()) return kod;
  if (DWORD k = klasorYap(ust, derinlik + 1)) return k;
  if (CreateDirectoryW(yol.c_str(), nullptr)) return 0;
  kod = GetLastError();
  return kod == ERROR_ALREADY_EXISTS && klasorMu(yol) ? 0 : kod;
}

bool yokHatasi(DWORD kod) { return kod == ERROR_FILE_NOT_FOUND || kod == ERROR_PATH_NOT_FOUND; }

DWORD agacBosalt(const std::wstring& klasor, int derinlik) {
  if (derinlik > 512) return ERROR_FILENAME_EXCED_RANGE;
  WIN32_FIND_DATAW bulunan;
  HANDLE ara = FindFirstFileW((klasor + L"\\*").c_str(), &bulunan);
  if (ara == INVALID_HANDLE_VALUE) {
    const DWORD kod = GetLastError();
    return kod == ERROR_FILE_NOT_FOUND ? 0 : kod;
  }
  DWORD ilkHata = 0;
  do {
    const std::wstring ad = bulunan.cFileName;
    if (ad == L"." || ad == L"..") continue;
    const std::wstring tam = klasor + L"\\" + ad;
    const DWORD a = bulunan.dwFileAttributes;
    DWORD kod = 0;
    if (a & FILE_ATTRIBUTE_DIRECTORY) {
      // A junction or folder link goes as a link: what it points at is not ours.
      if (!(a & FILE_ATTRIBUTE_REPARSE_POINT)) kod = agacBosalt(tam, derinlik + 1);
      if (!kod && !RemoveDirectoryW(tam.c_str())) kod = GetLastError();
    } else if (!DeleteFileW(tam.c_str())) {
      kod = GetLastError();
    }
    if (kod && !ilkHata) ilkHata = kod;
  } while (FindNextFileW(ara, &bulunan));
  FindClose(ara);
  return ilkHata;
}

}  // namespace

YolTuru yolTuru(const std::string& yol) {
  std::wstring w;
  if (!genis(yol, w)) return YolTuru::bilinmiyor;
  const DWORD a = GetFileAttributesW(w.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return yokHatasi(GetLastError()) ? YolTuru::yok : YolTuru::bilinmiyor;
  return (a & FILE_ATTRIBUTE_DIRECTORY) ? YolTuru::klasor : YolTuru::dosya;
}

std::string klasorOlustur(const std::string& yol) {
  std::wstring w;
  if (!genis(yol, w)) return gecersizAd;
  const DWORD kod = klasorYap(w, 0);
  return kod ? hataMetni("CreateDirectoryW", kod) : std::string();
}

namespace {

// Looks `yol` up before removing it; false, with the result to give, when there
// is nothing to remove (nothing there is success) or the name is bad.
bool silinecek(const std::string& yol, std::wstring& w, DWORD& ozellik, std::string& sonuc) {
  if (!genis(yol, w)) {
    sonuc = gecersizAd;
    return false;
  }
  ozellik = GetFileAttributesW(w.c_str());
  if (ozellik != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD kod = GetLastError();
  sonuc = yokHatasi(kod) ? std::string() : hataMetni("GetFileAttributesW", kod);
  return false;
}

}  // namespace

std::string yolSil(const std::string& yol) {
  std::wstring w;
  DWORD a = 0;
  std::string sonuc;
  if (!silinecek(yol, w, a, sonuc)) return sonuc;
  if (a & FILE_ATTRIBUTE_DIRECTORY)
    return RemoveDirectoryW(w.c_str()) ? std::string() : hataMetni("RemoveDirectoryW", GetLastError());
  return DeleteFileW(w.c_str()) ? std::string() : hataMetni("DeleteFileW", GetLastError());
}

std::string agacSil(const std::string& yol) {
  std::wstring w;
  DWORD a = 0;
  std::string sonuc;
  if (!silinecek(yol, w, a, sonuc)) return sonuc;
  if (!(a & FILE_ATTRIBUTE_DIRECTORY) || (a & FILE_ATTRIBUTE_REPARSE_POINT)) return yolSil(yol);
  while (!w.empty() && ayiracMi(w.back())) w.pop_back();
  if (w.empty() || (w.size() == 2 && w[1] == L':')) return gecersizAd;
  if (const DWORD kod = agacBosalt(w, 0)) return hataMetni("DeleteFileW", kod);
  return RemoveDirectoryW(w.c_str()) ? std::string() : hataMetni("RemoveDirectoryW", GetLastError());
}

std::string dosyaBoyutu(const std::string& yol, std::uint64_t& boyut) {
  boyut = 0;
  std::wstring w;
  if (!genis(yol, w)) return gecersizAd;
  WIN32_FILE_ATTRIBUTE_DATA bilgi;
  if (!GetFileAttributesExW(w.c_str(), GetFileExInfoStandard, &bilgi))
    return hataMetni("GetFileAttributesExW", GetLastError());
  if (bilgi.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return hataMetni("GetFileAttributesExW", ERROR_DIRECTORY);
  boyut = (static_cast<std::uint64_t>(bilgi.nFileSizeHigh) << 32) | bilgi.nFileSizeLow;
  return {};
}

std::string dosyaDurumu(const std::string& yol, std::uint64_t& boyut, std::uint64_t& zaman) {
  boyut = zaman = 0;
  std::wstring w;
  if (!genis(yol, w)) return gecersizAd;
  WIN32_FILE_ATTRIBUTE_DATA bilgi;
  if (!GetFileAttributesExW(w.c_str(), GetFileExInfoStandard, &bilgi))
    return hataMetni("GetFileAttributesExW", GetLastError());
  if (bilgi.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return hataMetni("GetFileAttributesExW", ERROR_DIRECTORY);
  boyut = (static_cast<std::uint64_t>(bilgi.nFileSizeHigh) << 32) | bilgi.nFileSizeLow;
  zaman = (static_cast<std::uint64_t>(bilgi.ftLastWriteTime.dwHighDateTime) << 32) | bilgi.ftLastWriteTime.dwLowDateTime;
  return {};
}

YazimEngeli yazimEngeli(std::string_view hata) {
  const std::size_t yer = hata.rfind(": hata ");
  if (yer == std::string_view::npos) return YazimEngeli::diger;
  unsigned long kod = 0;
  for (char c : hata.substr(yer + 7)) {
    if (c < '0' || c > '9') return YazimEngeli::diger;
    kod = kod * 10 + static_cast<unsigned long>(c - '0');
  }
  switch (kod) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return YazimEngeli::diskDolu;
    case ERROR_ACCESS_DENIED: return YazimEngeli::izinYok;
    case ERROR_WRITE_PROTECT: return YazimEngeli::saltOkunur;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return YazimEngeli::kullanimda;
    default: return YazimEngeli::diger;
  }
}

std::string dosyaYazKalici(const std::string& yol, std::string_view veri, bool) {
  std::wstring w;
  if (!genis(yol, w)) return gecersizAd;
  HANDLE h = INVALID_HANDLE_VALUE;
  DWORD kod = 0;
  bool acik = tekrarla(
      [&] {
        h = CreateFileW(w.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        return h != INVALID_HANDLE_VALUE;
      },
      kod, 1000);
  if (!acik) return hataMetni("CreateFileW", kod);
  std::string hata;
  while (!veri.empty()) {
    DWORD parca = veri.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(veri.size());
    DWORD yazilan = 0;
    if (!WriteFile(h, veri.data(), parca, &yazilan, nullptr)) {
      hata = hataMetni("WriteFile", GetLastError());
      break;
    }
    veri.remove_prefix(yazilan);
  }
  if (hata.empty() && !FlushFileBuffers(h)) hata = hataMetni("FlushFileBuffers", GetLastError());
  CloseHandle(h);
  return hata;
}

std::string dosyaOkuTamami(const std::string& yol, std::string& veri) {
  veri.clear();
  std::wstring w;
  if (!genis(yol, w)) return gecersizAd;
  HANDLE h = INVALID_HANDLE_VALUE;
  DWORD kod = 0;
  bool acik = tekrarla(
      [&] {
        h = CreateFileW(w.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return h != INVALID_HANDLE_VALUE;
      },
      kod, 1000);
  if (!acik) return hataMetni("CreateFileW", kod);
  LARGE_INTEGER boyut{};
  if (GetFileSizeEx(h, &boyut) && boyut.QuadPart > 0) veri.reserve(static_cast<std::size_t>(boyut.QuadPart));
  std::string hata;
  char parca[1 << 16];
  for (;;) {
    DWORD okunan = 0;
    if (!ReadFile(h, parca, sizeof parca, &okunan, nullptr)) {
      hata = hataMetni("ReadFile", GetLastError());
      break;
    }
    if (okunan == 0) break;
    veri.append(parca, okunan);
  }
  CloseHandle(h);
  if (!hata.empty()) veri.clear();
  return hata;
}

std::string yedekOlustur(const std::string& belge, const std::string& yedek) {
  std::wstring b, y;
  if (!genis(belge, b) || !genis(yedek, y)) return gecersizAd;
  if (!DeleteFileW(y.c_str())) {
    DWORD kod = GetLastError();
    if (kod != ERROR_FILE_NOT_FOUND && kod != ERROR_PATH_NOT_FOUND) return hataMetni("DeleteFileW", kod);
  }
  if (CreateHardLinkW(y.c_str(), b.c_str(), nullptr)) return {};
  // FAT and some network shares have no hard links: a flushed copy instead.
  std::string icerik;
  std::string hata = dosyaOkuTamami(belge, icerik);
  if (!hata.empty()) return hata;
  return dosyaYazKalici(yedek, icerik);
}

std::string dosyaYerineKoy(const std::string& yeni, const std::string& hedef) {
  std::wstring y, h;
  if (!genis(yeni, y) || !genis(hedef, h)) return gecersizAd;
  DWORD kod = 0;
  bool tamam = tekrarla(
      [&] {
        return MoveFileExW(y.c_str(), h.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
      },
      kod, 2000);
  return tamam ? std::string() : hataMetni("MoveFileExW", kod);
}

DosyaKilidi dosyaKilitle(const std::string& kilitDosyasi, int beklemeMs) {
  DosyaKilidi kilit;
  std::wstring w;
  if (!genis(kilitDosyasi, w)) return kilit;
  HANDLE h = INVALID_HANDLE_VALUE;
  DWORD kod = 0;
  // Opened with every sharing mode, the lock file stays refused only by a folder (or a
  // file) that refuses writing, which no wait cures: access denied is waited out
  // briefly, not for the whole wait, which the window would spend frozen at every
  // retry of a save and every minute's read.
  bool acik = tekrarla(
      [&] {
        h = CreateFileW(w.c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
        return h != INVALID_HANDLE_VALUE;
      },
      kod, beklemeMs, 250);
  if (!acik) {
    kilit.hata = hataMetni("CreateFileW", kod);
    return kilit;
  }
  auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(beklemeMs);
  for (;;) {
    OVERLAPPED ov{};
    if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov)) {
      kilit.tutamak = reinterpret_cast<std::intptr_t>(h);
      return kilit;
    }
    if (std::chrono::steady_clock::now() >= son) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  CloseHandle(h);
  return kilit;
}

void kilidiBirak(DosyaKilidi& kilit) {
  if (kilit.tutamak == -1) return;
  HANDLE h = reinterpret_cast<HANDLE>(kilit.tutamak);
  OVERLAPPED ov{};
  UnlockFileEx(h, 0, 1, 0, &ov);
  CloseHandle(h);
  kilit.tutamak = -1;
}

}  // namespace vn::win
