#include "core/win/win32/resolve.hpp"

#include <mutex>

#include <windows.h>

namespace vn::win::cozum {
namespace {

std::mutex& kilit() {
  static std::mutex m;
  return m;
}

std::vector<std::string>& kayit() {
  static std::vector<std::string> v;
  return v;
}

}  // namespace

void* bul(const wchar_t* dll, const char* ad) {
  // The system folder only: a DLL of the same name beside the executable (a download
  // folder) must never be picked up.
  HMODULE modul = ::LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!modul) return nullptr;
  void* p = reinterpret_cast<void*>(::GetProcAddress(modul, ad));
  if (p) {
    std::lock_guard lock(kilit());
    kayit().emplace_back(ad);
  }
  return p;
}

std::vector<std::string> cozulenler() {
  std::lock_guard lock(kilit());
  return kayit();
}

}  // namespace vn::win::cozum
