// For the README's first command on a machine without a desktop: starts the program on
// the runner's virtual display, prints the message box it shows, presses OK and passes
// on the program's exit code.
#include <windows.h>

#include <cstdio>
#include <string>

#include "message_box.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <program.exe>\n", argv[0]);
    return 2;
  }
  std::wstring command = L"\"" + vn::e2e::windowsYolu(argv[1]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "could not start %s\n", argv[1]);
    return 2;
  }
  vn::e2e::Kutu box = vn::e2e::kutuBekle(process.hProcess, process.dwProcessId, 60000);
  if (box.pencere) {
    std::printf("[%s]\n%s\n", vn::e2e::utf8(box.baslik).c_str(), vn::e2e::utf8(box.metin).c_str());
    std::fflush(stdout);
    vn::e2e::tamamaBas(box);
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  std::printf("exit code %lu\n", static_cast<unsigned long>(code));
  return static_cast<int>(code);
}
