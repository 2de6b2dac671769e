// The message loop's operations with the real user32.
#include "core/win/win32/convert.hpp"
#include "core/win/win32/resolve.hpp"

namespace vn::win {
using namespace donustur;

namespace {
// Thin wrappers over the message procedures of user32, each found by name on its first call. A
// message is copied into a local MSG for the call and copied back where the procedure may change
// it. A missing procedure or null message gives a plain failure value instead of a crash.
constexpr const wchar_t* kUser = L"user32.dll";
}

int GetMessageW(Msg* msg, Hwnd hwnd, std::uint32_t filterMin, std::uint32_t filterMax) {
  VN_ISLEV(f, kUser, GetMessageW);
  auto p = f();
  // The same value GetMessageW gives for an error; as a bare loop condition it counts as true, so
  // callers must test for it.
  if (!p || !msg) return -1;
  MSG m{};
  BOOL r = p(&m, h(hwnd), filterMin, filterMax);
  // A result of 0 is copied too: WM_QUIT carries its exit code in wParam.
  if (r != -1) *msg = donustur::msg(m);
  return r;
}

bool TranslateMessage(const Msg* msg) {
  VN_ISLEV(f, kUser, TranslateMessage);
  auto p = f();
  if (!p || !msg) return false;
  MSG m = donustur::msg(*msg);
  return p(&m);
}

Lresult DispatchMessageW(const Msg* msg) {
  VN_ISLEV(f, kUser, DispatchMessageW);
  auto p = f();
  if (!p || !msg) return 0;
  MSG m = donustur::msg(*msg);
  return p(&m);
}

bool IsDialogMessageW(Hwnd dialog, Msg* msg) {
  VN_ISLEV(f, kUser, IsDialogMessageW);
  auto p = f();
  if (!p || !msg) return false;
  MSG m = donustur::msg(*msg);
  BOOL r = p(h(dialog), &m);
  *msg = donustur::msg(m);
  return r;
}

void PostQuitMessage(int exitCode) {
  VN_ISLEV(f, kUser, PostQuitMessage);
  if (auto p = f()) p(exitCode);
}

bool PostMessageW(Hwnd hwnd, std::uint32_t msg, Wparam wParam, Lparam lParam) {
  VN_ISLEV(f, kUser, PostMessageW);
  auto p = f();
  return p && p(h(hwnd), msg, wParam, lParam);
}

bool PostThreadMessageW(std::uint32_t threadId, std::uint32_t msg, Wparam wParam, Lparam lParam) {
  VN_ISLEV(f, kUser, PostThreadMessageW);
  auto p = f();
  return p && p(threadId, msg, wParam, lParam);
}

Lresult SendMessageW(Hwnd hwnd, std::uint32_t msg, Wparam wParam, Lparam lParam) {
  VN_ISLEV(f, kUser, SendMessageW);
  auto p = f();
  // This 0 cannot be told from a window procedure's own 0.
  return p ? p(h(hwnd), msg, wParam, lParam) : 0;
}

}  // namespace vn::win
