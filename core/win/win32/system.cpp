// Message boxes, the taskbar identity, thread, module, command line and COM.
#include "core/win/win32/convert.hpp"
#include "core/win/win32/resolve.hpp"

#include <objbase.h>
#include <shellapi.h>
#include <shobjidl.h>

namespace vn::win {
using namespace donustur;

// Wrappers for separate system services, each loading its library's procedure on first use. Texts
// go in as UTF-16 pointers, and texts that Windows returns are copied into strings the caller
// owns. When a procedure is missing, the result is 0, null, empty or hr::NotImpl.
int MessageBoxW(Hwnd owner, const char16_t* text, const char16_t* caption, std::uint32_t type) {
  VN_ISLEV(f, L"user32.dll", MessageBoxW);
  auto p = f();
  return p ? p(h(owner), w(text), w(caption), type) : 0;
}

Hresult SetCurrentProcessExplicitAppUserModelID(const char16_t* appId) {
  VN_ISLEV(f, L"shell32.dll", SetCurrentProcessExplicitAppUserModelID);
  auto p = f();
  return p ? p(w(appId)) : hr::NotImpl;
}

std::uint32_t GetCurrentThreadId() {
  VN_ISLEV(f, L"kernel32.dll", GetCurrentThreadId);
  auto p = f();
  // No real thread has the id 0, so it can stand for a failure.
  return p ? p() : 0;
}

Hinstance GetModuleHandleExW(std::uint32_t flags, const char16_t* moduleName) {
  VN_ISLEV(f, L"kernel32.dll", GetModuleHandleExW);
  auto p = f();
  HMODULE m = nullptr;
  if (!p || !p(flags, w(moduleName), &m)) return nullptr;
  return i(m);
}

std::optional<std::u16string> GetModuleFileNameW(Hinstance module) {
  VN_ISLEV(f, L"kernel32.dll", GetModuleFileNameW);
  auto p = f();
  if (!p) return std::nullopt;
  // Long paths do not fit MAX_PATH: grow until the whole path is there.
  std::u16string s(260, u'\0');
  for (;;) {
    // A path that does not fit is cut and the full buffer size is returned, so only a smaller
    // result proves that the path is whole.
    DWORD n = p(i(module), reinterpret_cast<wchar_t*>(s.data()), static_cast<DWORD>(s.size()));
    if (n == 0) return std::nullopt;
    if (n < s.size()) {
      s.resize(n);
      return s;
    }
    // The size doubles from 260, so the last buffer tried has 66560 units.
    if (s.size() >= 65536) return std::nullopt;
    s.resize(s.size() * 2);
  }
}

std::u16string GetCommandLineW() {
  VN_ISLEV(f, L"kernel32.dll", GetCommandLineW);
  auto p = f();
  const wchar_t* s = p ? p() : nullptr;
  return s ? std::u16string(u(s)) : std::u16string();
}

std::vector<std::u16string> CommandLineToArgvW(const char16_t* commandLine) {
  VN_ISLEV(f, L"shell32.dll", CommandLineToArgvW);
  VN_ISLEV(serbest, L"kernel32.dll", LocalFree);
  auto p = f();
  if (!p || !commandLine) return {};
  int n = 0;
  // For an empty command line Windows returns the path of the running executable instead of an
  // empty list.
  wchar_t** argv = p(w(commandLine), &n);
  if (!argv) return {};
  std::vector<std::u16string> out;
  for (int k = 0; k < n; ++k) out.emplace_back(u(argv[k]));
  // The pointers and their texts share one block, so the texts are copied first and a single
  // LocalFree releases everything.
  if (auto lf = serbest()) lf(argv);
  return out;
}

Hresult CoInitializeEx(void* reserved, std::uint32_t coInit) {
  VN_ISLEV(f, L"ole32.dll", CoInitializeEx);
  auto p = f();
  return p ? p(reserved, coInit) : hr::NotImpl;
}

void* CoTaskMemAlloc(std::size_t size) {
  VN_ISLEV(f, L"ole32.dll", CoTaskMemAlloc);
  auto p = f();
  return p ? p(size) : nullptr;
}

void CoTaskMemFree(void* memory) {
  VN_ISLEV(f, L"ole32.dll", CoTaskMemFree);
  // Only for memory from the COM task allocator, such as CoTaskMemAlloc above; the heap of new or
  // malloc is a different one.
  if (auto p = f()) p(memory);
}

}  // namespace vn::win
