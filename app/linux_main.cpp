// The Linux development host: the same start-up over the simulated Windows.
#include <string>
#include <vector>

#include "app/modes.hpp"
#include "core/utf.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    // Arguments arrive as bytes; bad UTF-8 becomes U+FFFD like bad UTF-16 on Windows.
    args.push_back(vn::utf8Metin(vn::kodNoktalari(argv[i])));
  }
  return vn::baslat(args, vn::uygulamaModlari());
}
