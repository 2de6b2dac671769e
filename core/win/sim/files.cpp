// Files on Linux: the same guarantees as the Windows layer with POSIX calls, on
// real files, so the document store is tested against a real file system.
#include "core/win/winapi.hpp"
#include "core/win/sim/sim.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vn::win {
namespace {

// Reads errno, so it must run before another call can change it. The reason stays at the end of
// the text, because yazimEngeli recognises it there.
std::string hataMetni(const char* islem) { return std::string(islem) + ": " + std::strerror(errno); }

const std::string gecersizAd = "geçersiz dosya adı";

// A NUL would silently shorten the name the system sees.
bool gecerli(const std::string& yol) { return !yol.empty() && yol.find('\0') == std::string::npos; }

// Bytes the disk still takes (sim::diskKalani); negative: no limit.
std::atomic<std::int64_t> g_diskKalani{-1};

// Loops because write may take only part of the data. With a simulated limit of 10 and 16 bytes to
// write, the first round writes 10 and the second fails with ENOSPC; the 10 bytes stay in the
// file.
std::string hepsiniYaz(int fd, std::string_view veri) {
  while (!veri.empty()) {
    std::size_t istenen = veri.size();
    if (std::int64_t kalan = g_diskKalani.load(); kalan >= 0) {
      if (kalan == 0) {
        errno = ENOSPC;
        return hataMetni("write");
      }
      istenen = std::min<std::size_t>(istenen, static_cast<std::size_t>(kalan));
    }
    ssize_t n = ::write(fd, veri.data(), istenen);
    if (n > 0 && g_diskKalani.load() >= 0) g_diskKalani -= n;
    if (n < 0) {
      if (errno == EINTR) continue;
      return hataMetni("write");
    }
    veri.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// A rename is an entry in the folder, so the folder itself has to be flushed for the new name to
// survive a power loss. A bare file name has no parent path and means the current folder.
std::string klasoruEsitle(const std::string& dosya) {
  std::filesystem::path klasor = std::filesystem::path(dosya).parent_path();
  if (klasor.empty()) klasor = ".";
  int fd = ::open(klasor.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return hataMetni("open");
  std::string hata;
  if (::fsync(fd) != 0) hata = hataMetni("fsync");
  ::close(fd);
  return hata;
}

}  // namespace

// ENOTDIR also means absent: a part of the path is a file, so nothing can lie below it. Other
// failures, such as a denied search, leave the answer open instead of claiming the path is
// missing.
YolTuru yolTuru(const std::string& yol) {
  if (!gecerli(yol)) return YolTuru::bilinmiyor;
  struct stat st {};
  if (::stat(yol.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? YolTuru::yok : YolTuru::bilinmiyor;
  return S_ISDIR(st.st_mode) ? YolTuru::klasor : YolTuru::dosya;
}

std::string klasorOlustur(const std::string& yol) {
  if (!gecerli(yol)) return gecersizAd;
  std::error_code ec;
  std::filesystem::create_directories(yol, ec);
  // What stands there afterwards decides, not the error code, so a folder that already existed or
  // was made by another process meanwhile counts as success.
  if (yolTuru(yol) == YolTuru::klasor) return {};
  return ec ? ec.message() : "mkdir: " + yol;
}

// A path that does not exist is no error for remove, so deleting twice succeeds; a folder that is
// not empty fails.
std::string yolSil(const std::string& yol) {
  if (!gecerli(yol)) return gecersizAd;
  std::error_code ec;
  std::filesystem::remove(yol, ec);
  return ec ? ec.message() : std::string();
}

// Like yolSil, a missing path counts as success. A symbolic link is removed itself and its target
// left alone.
std::string agacSil(const std::string& yol) {
  if (!gecerli(yol)) return gecersizAd;
  std::error_code ec;
  std::filesystem::remove_all(yol, ec);
  return ec ? ec.message() : std::string();
}

std::string dosyaBoyutu(const std::string& yol, std::uint64_t& boyut) {
  boyut = 0;
  if (!gecerli(yol)) return gecersizAd;
  struct stat st {};
  if (::stat(yol.c_str(), &st) != 0) return hataMetni("stat");
  if (S_ISDIR(st.st_mode)) {
    // stat succeeded here, so errno holds no reason of its own; it is set by hand for hataMetni.
    errno = EISDIR;
    return hataMetni("stat");
  }
  boyut = static_cast<std::uint64_t>(st.st_size);
  return {};
}

std::string dosyaDurumu(const std::string& yol, std::uint64_t& boyut, std::uint64_t& zaman) {
  boyut = zaman = 0;
  if (!gecerli(yol)) return gecersizAd;
  struct stat st {};
  if (::stat(yol.c_str(), &st) != 0) return hataMetni("stat");
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return hataMetni("stat");
  }
  boyut = static_cast<std::uint64_t>(st.st_size);
  // Nanoseconds since the epoch in one number: 2 s and 5 ns become 2000000005.
  zaman = static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000u + static_cast<std::uint64_t>(st.st_mtim.tv_nsec);
  return {};
}

// Finds the cause by comparing the end of the text with strerror's wording, so "write: " followed
// by the ENOSPC text gives diskDolu. A message whose wording is changed or extended at the end
// falls through to diger.
YazimEngeli yazimEngeli(std::string_view hata) {
  auto neden = [hata](int kod) {
    const std::string_view m = std::strerror(kod);
    return hata.size() >= m.size() && hata.substr(hata.size() - m.size()) == m;
  };
  if (neden(ENOSPC) || neden(EDQUOT)) return YazimEngeli::diskDolu;
  if (neden(EACCES) || neden(EPERM)) return YazimEngeli::izinYok;
  if (neden(EROFS)) return YazimEngeli::saltOkunur;
  if (neden(EBUSY) || neden(ETXTBSY)) return YazimEngeli::kullanimda;
  return YazimEngeli::diger;
}

namespace sim {
void diskKalani(std::int64_t bayt) { g_diskKalani = bayt; }
}  // namespace sim

// Empties an existing file before writing, so a failure can leave it shortened. Success is
// reported only after fsync, when the data has been handed to the disk.
std::string dosyaYazKalici(const std::string& yol, std::string_view veri, bool calistirilabilir) {
  if (!gecerli(yol)) return gecersizAd;
  int fd = ::open(yol.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, calistirilabilir ? 0755 : 0644);
  if (fd < 0) return hataMetni("open");
  std::string hata = hepsiniYaz(fd, veri);
  if (hata.empty() && ::fsync(fd) != 0) hata = hataMetni("fsync");
  // close stands first in the condition so that it runs after an earlier error too; that first
  // error is the one kept.
  if (::close(fd) != 0 && hata.empty()) hata = hataMetni("close");
  return hata;
}

std::string dosyaOkuTamami(const std::string& yol, std::string& veri) {
  veri.clear();
  if (!gecerli(yol)) return gecersizAd;
  int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return hataMetni("open");
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    // Set after close, which could change errno itself.
    errno = EISDIR;
    return hataMetni("read");
  }
  // The size is only a hint for the reserve; the loop reads until read returns 0, so a file that
  // grows meanwhile is still read on.
  if (st.st_size > 0) veri.reserve(static_cast<std::size_t>(st.st_size));
  std::string hata;
  char parca[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, parca, sizeof parca);
    if (n < 0) {
      if (errno == EINTR) continue;
      hata = hataMetni("read");
      break;
    }
    if (n == 0) break;
    veri.append(parca, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // After a failed read the caller gets an empty text, not the part read so far.
  if (!hata.empty()) veri.clear();
  return hata;
}

std::string yedekOlustur(const std::string& belge, const std::string& yedek) {
  if (!gecerli(belge) || !gecerli(yedek)) return gecersizAd;
  // link refuses a name that already exists, so the old backup goes first; having none is fine.
  if (::unlink(yedek.c_str()) != 0 && errno != ENOENT) return hataMetni("unlink");
  // Both names now share one file. The backup keeps the old content as long as the document is
  // replaced through dosyaYerineKoy; writing into the document in place would change the backup
  // with it.
  if (::link(belge.c_str(), yedek.c_str()) == 0) return {};
  // No hard links here (FAT, some network shares): a flushed copy instead.
  std::string icerik;
  std::string hata = dosyaOkuTamami(belge, icerik);
  if (!hata.empty()) return hata;
  return dosyaYazKalici(yedek, icerik);
}

// rename swaps the name in one step, so a reader finds either the old file or the new one. An
// error from the folder flush comes after the swap, when hedef already has the new content.
std::string dosyaYerineKoy(const std::string& yeni, const std::string& hedef) {
  if (!gecerli(yeni) || !gecerli(hedef)) return gecersizAd;
  if (::rename(yeni.c_str(), hedef.c_str()) != 0) return hataMetni("rename");
  return klasoruEsitle(hedef);
}

// flock has no time limit, so the lock is tried without blocking every millisecond until the time
// is up; a wait of 0 still makes one try. hata is filled only when the open fails, so a busy lock
// comes back without a text.
DosyaKilidi dosyaKilitle(const std::string& kilitDosyasi, int beklemeMs) {
  DosyaKilidi kilit;
  if (!gecerli(kilitDosyasi)) return kilit;
  int fd = ::open(kilitDosyasi.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    kilit.hata = hataMetni("open");
    return kilit;
  }
  auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(beklemeMs);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      kilit.tutamak = fd;
      return kilit;
    }
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= son) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::close(fd);
  return kilit;
}

void kilidiBirak(DosyaKilidi& kilit) {
  if (kilit.tutamak < 0) return;
  ::flock(static_cast<int>(kilit.tutamak), LOCK_UN);
  ::close(static_cast<int>(kilit.tutamak));
  // Marks the record as released, so a second call does nothing and cannot close a descriptor
  // number that has since been reused.
  kilit.tutamak = -1;
}

}  // namespace vn::win
