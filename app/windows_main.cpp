// The Windows entry point. The C runtime has already split the command line by the
// rules CommandLineToArgvW follows (-municode), so no library is loaded for it here.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/modes.hpp"
#include "core/utf.hpp"
#include "webhost/com_init.hpp"

extern "C" int __stdcall wWinMain(void* /*instance*/, void* /*previous*/, wchar_t* /*command line*/, int /*show*/) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  std::vector<std::string> args;
  for (int i = 1; i < __argc; ++i) {
    const auto* arg = reinterpret_cast<const char16_t*>(__wargv[i]);
    // Unpaired surrogates become U+FFFD here.
    args.push_back(vn::utf8Metin(std::u16string_view(arg)));
  }
  // This thread is the UI thread for the whole run: its apartment comes before anything else.
  vn::comBaslat();
  return vn::baslat(args, vn::uygulamaModlari());
}
