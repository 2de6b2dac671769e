#include "child_process.hpp"

#include <filesystem>

#ifdef _WIN32
#include <process.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "core/utf.hpp"
#include "core/win/winapi.hpp"
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace vn::deneme {

#ifdef _WIN32
std::string yanindakiProgram(const std::string& ad) {
  std::string kendi = vn::utf8Metin(vn::win::GetModuleFileNameW(nullptr).value_or(u""));
  auto ayirac = kendi.find_last_of("\\/");
  return kendi.substr(0, ayirac == std::string::npos ? 0 : ayirac + 1) + ad + ".exe";
}

std::intptr_t cocukBaslat(const std::string& program, const std::vector<std::string>& argumanlar) {
  // _wspawnv joins its arguments with blanks, so each is quoted by the Windows rule first.
  std::vector<std::wstring> metinler;
  for (const auto& a : argumanlar) {
    std::u16string q = vn::win::tirnakla(vn::utf16Metin(a));
    metinler.emplace_back(q.begin(), q.end());
  }
  std::u16string p16 = vn::utf16Metin(program);
  std::wstring p(p16.begin(), p16.end());
  std::wstring pq = L"\"" + p + L"\"";
  std::vector<const wchar_t*> argv{pq.c_str()};
  for (const auto& m : metinler) argv.push_back(m.c_str());
  argv.push_back(nullptr);
  // Wine on a loaded machine now and then refuses one start among hundreds; what the tests look at is
  // the child's work, not its start, so a refused start is tried again a few times.
  for (int kez = 1;; ++kez) {
    std::intptr_t c = _wspawnv(_P_NOWAIT, p.c_str(), argv.data());
    if (c != -1 || kez == 5) return c;
    std::fprintf(stderr, "child start refused (errno %d), try %d of 5\n", errno, kez);
    std::this_thread::sleep_for(std::chrono::milliseconds(200 * kez));
  }
}

int cocukBekle(std::intptr_t cocuk) {
  int kod = 0;
  if (cocuk == -1 || _cwait(&kod, cocuk, 0) == -1) return -1;
  return kod;
}
#else
std::string yanindakiProgram(const std::string& ad) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / ad).string();
}

std::intptr_t cocukBaslat(const std::string& program, const std::vector<std::string>& argumanlar) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : argumanlar) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

int cocukBekle(std::intptr_t cocuk) {
  int durum = 0;
  if (cocuk <= 0 || waitpid(static_cast<pid_t>(cocuk), &durum, 0) < 0) return -1;
  return WIFEXITED(durum) ? WEXITSTATUS(durum) : 128 + WTERMSIG(durum);
}
#endif

}  // namespace vn::deneme
