// Files on Windows: flushed writes, share-friendly reads, write-through replace
// and a lock file, for the document store and the executable copy.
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

template <typename Islem>
bool tekrarla(Islem islem, DWORD& kod, int ms) {
  auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (islem()) return true;
    kod = GetLastError();
    if (!gecici(kod) || std::chrono::steady_clock::now() >= son) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

std::string dosyaYazKalici(const std::filesystem::path& yol, std::string_view veri, bool) {
  HANDLE h = INVALID_HANDLE_VALUE;
  DWORD kod = 0;
  bool acik = tekrarla(
      [&] {
        h = CreateFileW(yol.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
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

std::string dosyaOkuTamami(const std::filesystem::path& yol, std::string& veri) {
  veri.clear();
  HANDLE h = INVALID_HANDLE_VALUE;
  DWORD kod = 0;
  bool acik = tekrarla(
      [&] {
        h = CreateFileW(yol.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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

std::string yedekOlustur(const std::filesystem::path& belge, const std::filesystem::path& yedek) {
  if (!DeleteFileW(yedek.c_str())) {
    DWORD kod = GetLastError();
    if (kod != ERROR_FILE_NOT_FOUND && kod != ERROR_PATH_NOT_FOUND) return hataMetni("DeleteFileW", kod);
  }
  if (CreateHardLinkW(yedek.c_str(), belge.c_str(), nullptr)) return {};
  // FAT and some network shares have no hard links: a flushed copy instead.
  std::string icerik;
  std::string hata = dosyaOkuTamami(belge, icerik);
  if (!hata.empty()) return hata;
  return dosyaYazKalici(yedek, icerik);
}

std::string dosyaYerineKoy(const std::filesystem::path& yeni, const std::filesystem::path& hedef) {
  DWORD kod = 0;
  bool tamam = tekrarla(
      [&] {
        return MoveFileExW(yeni.c_str(), hedef.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
      },
      kod, 2000);
  return tamam ? std::string() : hataMetni("MoveFileExW", kod);
}

DosyaKilidi dosyaKilitle(const std::filesystem::path& kilitDosyasi, int beklemeMs) {
  DosyaKilidi kilit;
  HANDLE h = INVALID_HANDLE_VALUE;
  DWORD kod = 0;
  bool acik = tekrarla(
      [&] {
        h = CreateFileW(kilitDosyasi.c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
        return h != INVALID_HANDLE_VALUE;
      },
      kod, beklemeMs);
  if (!acik) return kilit;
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
