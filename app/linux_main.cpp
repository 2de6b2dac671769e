// The Linux development host: the same start-up over the simulated Windows.
// With VN_BORU="<in-fd>,<out-fd>" its engine is a relay that shows the pages in a
// real browser (webhost/pipe/pipe_engine.hpp).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/modes.hpp"
#include "core/utf.hpp"
#include "core/win/sim/sim.hpp"
#include "webhost/pipe/pipe_engine.hpp"

int main(int argc, char** argv) {
  if (const char* boru = std::getenv("VN_BORU")) {
    int giris = -1, cikis = -1;
    if (std::sscanf(boru, "%d,%d", &giris, &cikis) != 2 || giris < 0 || cikis < 0) {
      std::fprintf(stderr, "VN_BORU: expected <in-fd>,<out-fd>\n");
      return 2;
    }
    vn::varsayilanMotoruAyarla(vn::boruMotoru(giris, cikis));
  }
  // Stand-in printers (the relay prints each to PDF in a folder of its name): an office
  // printer that is the default and a 203 dpi label printer.
  vn::win::sim::yazicilarAyarla({{u"Ofis Yazıcısı", true, 600}, {u"Etiket Yazıcısı", false, 203}});
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    // Arguments arrive as bytes; bad UTF-8 becomes U+FFFD like bad UTF-16 on Windows.
    args.push_back(vn::utf8Metin(vn::kodNoktalari(argv[i])));
  }
  return vn::baslat(args, vn::uygulamaModlari());
}
