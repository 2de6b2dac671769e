// Test child: writes the arguments it received, as Windows split them, to the file
// named by VN_COCUK_CIKTI (UTF-16, each argument ended by a NUL) and exits with
// 100 + their number, so the parent sees both the text and the exit code.
#include "core/win/winapi.hpp"

#include <cstdio>
#include <cstdlib>

int wmain(int, wchar_t**) {
  using namespace vn::win;
  auto args = CommandLineToArgvW(GetCommandLineW().c_str());
  const wchar_t* yol = _wgetenv(L"VN_COCUK_CIKTI");
  if (yol && *yol) {
    std::FILE* f = _wfopen(yol, L"wb");
    if (!f) return 1;
    for (std::size_t i = 1; i < args.size(); ++i) {
      std::fwrite(args[i].c_str(), sizeof(char16_t), args[i].size() + 1, f);
    }
    std::fclose(f);
  }
  return 100 + static_cast<int>(args.size() - 1);
}
