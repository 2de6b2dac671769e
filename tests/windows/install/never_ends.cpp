// A PowerShell stand-in that never ends (a hung script on a locked-down machine; the
// real PowerShell cannot run under Wine). Writes its process id to the file it is given.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc > 1) {
    FILE* f = _wfopen(argv[1], L"w");
    if (f != nullptr) {
      std::fprintf(f, "%lu", GetCurrentProcessId());
      std::fclose(f);
    }
  }
  Sleep(INFINITE);
  return 0;
}
