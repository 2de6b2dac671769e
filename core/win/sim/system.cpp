// Simulated process-wide services: message boxes, taskbar identity, icons, the title
// bar, COM, the module and command line, and program starts (recorded, never run).
#include "core/win/sim/state.hpp"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace vn::win {
using namespace sim::ic;

namespace {

// Answers the process-wide calls from the shared state and records most of them for tests to read
// back. Functions that a test supplies are copied under the lock and called after it is released,
// because they may call back into the layer. Message boxes and timed-out waits run the thread's
// posted messages through modalDongu, so window procedures can run in the middle of these calls.
// This constant is the only module handle the layer knows, and it is compared, not dereferenced.
const Hinstance kModul = reinterpret_cast<Hinstance>(static_cast<std::uintptr_t>(0x140000000ull));

int varsayilanYanit(std::uint32_t tur) {
  // The low four bits of the type hold the button set; icon and modality flags lie above them.
  switch (tur & 0xF) {
    case mb::Ok: return id::Ok;
    case mb::YesNo: return id::No;
    default: return id::Cancel;
  }
}

// The kernel ends each argument with a NUL, hence the delimiter and the binary mode. If the file
// cannot be opened, the list is empty.
std::vector<std::u16string> gercekArgumanlar() {
  std::vector<std::u16string> out;
  std::ifstream f("/proc/self/cmdline", std::ios::binary);
  std::string parca;
  while (std::getline(f, parca, '\0')) out.push_back(utf16(parca));
  return out;
}

SurecSonucu surec(const Komut& komut, bool bekle, std::uint32_t sinirMs = SinirsizBekle) {
  auto& d = durum();
  std::function<SurecSonucu(const Komut&)> yanit;
  {
    std::lock_guard lock(d.m);
    // Recorded before the program name is checked, so a rejected start with an empty name also
    // shows up in surecler.
    d.surecler.push_back(sim::SurecKaydi{komut, komutSatiri(komut), bekle, sinirMs});
    yanit = d.surecYanit;
  }
  if (komut.program.empty()) return SurecSonucu{"program adı boş", 0};
  SurecSonucu s = yanit ? yanit(komut) : SurecSonucu{};
  // A start without waiting returns the answer as it is, even with zamanAsimi set.
  if (!bekle || !s.zamanAsimi) return s;
  // A program that never ends: an unbounded wait would never return.
  if (sinirMs == SinirsizBekle) std::abort();
  bool cikis = false;  // a quit request stays queued for the loop around
  sim::ic::modalDongu(cikis);
  return SurecSonucu{"zaman aşımı", 0, true};
}

}  // namespace

int MessageBoxW(Hwnd owner, const char16_t* text, const char16_t* caption, std::uint32_t type) {
  sim::MesajKutusu kutu;
  kutu.sahip = owner;
  kutu.metin = text ? text : u"";
  kutu.baslik = caption ? caption : u"";
  kutu.metinYok = !text;
  kutu.baslikYok = !caption;
  kutu.tur = type;
  kutu.thread = GetCurrentThreadId();
  bool cikisGeldi = false;
  // Runs before the box is answered. A procedure called here may open another box, which is then
  // recorded ahead of this one.
  modalDongu(cikisGeldi);
  auto& d = durum();
  std::function<int(const sim::MesajKutusu&)> yanit;
  {
    std::lock_guard lock(d.m);
    yanit = d.kutuYanit;
  }
  // The box closed by a quit request returns 0 and the supplied answer function is not asked.
  if (cikisGeldi) {
    kutu.cikisleKapandi = true;
    kutu.yanit = 0;
  } else {
    kutu.yanit = yanit ? yanit(kutu) : varsayilanYanit(type);
  }
  std::lock_guard lock(d.m);
  d.kutular.push_back(kutu);
  return kutu.yanit;
}

Hresult SetCurrentProcessExplicitAppUserModelID(const char16_t* appId) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  if (!appId) return hr::InvalidArg;
  d.kimlikler.push_back(appId);
  // The identity is recorded even when the configured result is a failure; only a null one is left
  // out.
  return d.kimlikSonucu;
}

Hicon LoadImageW(Hinstance instance, const char16_t* name, std::uint32_t type, int cx, int cy,
                 std::uint32_t flags) {
  if (type != image::Icon || !name) return nullptr;
  if (cx == 0 && cy == 0) cx = cy = 32;  // the resource's own size or the default: both 32 here
  sim::SimgeBilgisi b;
  b.var = true;
  b.cx = cx;
  b.cy = cy;
  // A resource number travels in the pointer itself, with a value below 0x10000, so name must not
  // be read as text until LoadFromFile is known to be set.
  const auto no = reinterpret_cast<std::uintptr_t>(name);
  if (flags & lr::LoadFromFile) {
    std::ifstream f(std::filesystem::path(utf8(name)), std::ios::binary);
    char bas[4] = {};
    // A file shorter than four bytes fails here as well as one with another header.
    if (!f.read(bas, 4) || std::memcmp(bas, "\0\0\1\0", 4) != 0) return nullptr;
    b.dosya = name;
  } else if (no < 0x10000) {
    auto& d = durum();
    std::lock_guard lock(d.m);
    // System icons are asked for without an instance; other numbers need the module handle and an
    // entry in kaynaklar.
    bool sistem = !instance && no >= IdiApplication && no <= IdiApplication + 8;
    if (!sistem && (instance != kModul || !d.kaynaklar.count(static_cast<std::uint16_t>(no)))) return nullptr;
    b.kaynak = static_cast<std::uint16_t>(no);
  } else {
    return nullptr;  // named resources: the executable has none
  }
  auto& d = durum();
  std::lock_guard lock(d.m);
  // A shared resource icon of the same number and size gets its earlier handle back. File icons
  // have kaynak 0 and get a new handle on each load.
  if ((flags & lr::Shared) && b.kaynak) {
    for (const auto& [h, s] : d.simgeler) {
      if (s.kaynak == b.kaynak && s.cx == b.cx && s.cy == b.cy) return reinterpret_cast<Hicon>(h);
    }
  }
  std::uintptr_t h = d.sonrakiSimge;
  d.sonrakiSimge += 0x10;
  d.simgeler[h] = b;
  return reinterpret_cast<Hicon>(h);
}

bool DwmSetWindowAttributeAvailable() {
  auto& d = durum();
  std::lock_guard lock(d.m);
  return d.dwmVar;
}

Hresult DwmSetWindowAttribute(Hwnd hwnd, std::uint32_t attribute, const void* value, std::uint32_t size) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  // Without dwmapi the call leaves no record.
  if (!d.dwmVar) return hr::NotImpl;
  sim::DwmCagrisi c;
  c.hwnd = hwnd;
  c.ozellik = attribute;
  // Copies at most four bytes; a shorter value leaves the rest of deger zero.
  if (value && size > 0) std::memcpy(&c.deger, value, std::min<std::size_t>(size, 4));
  Pencere* p = bul(d, hwnd);
  if (!p) {
    c.sonuc = static_cast<Hresult>(0x80070006u);  // E_HANDLE
  } else if (!value || size == 0 || !d.dwmBilinen.count(attribute)) {
    c.sonuc = hr::InvalidArg;
  } else {
    p->dwm[attribute] = c.deger;
  }
  // Refused calls are recorded too, with their result, but only accepted ones reach the window's
  // dwm map.
  d.dwmCagrilari.push_back(c);
  return c.sonuc;
}

Hinstance GetModuleHandleExW(std::uint32_t, const char16_t* moduleName) {
  return moduleName ? nullptr : kModul;
}

std::optional<std::u16string> GetModuleFileNameW(Hinstance module) {
  // A null module stands for the executable itself.
  if (module && module != kModul) return std::nullopt;
  auto& d = durum();
  {
    std::lock_guard lock(d.m);
    if (d.modulYoluAyarli) return d.modulYolu;
  }
  std::error_code hata;
  auto yol = std::filesystem::read_symlink("/proc/self/exe", hata);
  if (hata) return std::nullopt;
  return utf16(yol.string());
}

std::u16string GetCommandLineW() {
  auto& d = durum();
  {
    std::lock_guard lock(d.m);
    if (d.komutSatiri) return *d.komutSatiri;
  }
  auto args = gercekArgumanlar();
  Komut k;
  if (!args.empty()) {
    k.program = args.front();
    k.argumanlar.assign(args.begin() + 1, args.end());
  }
  return komutSatiri(k);
}

std::vector<std::u16string> CommandLineToArgvW(const char16_t* commandLine) {
  if (!commandLine) return {};
  // An empty command line yields the executable's path as the only argument, as the Win32 function
  // does.
  if (!*commandLine) return {GetModuleFileNameW(nullptr).value_or(u"")};
  return argumanlaraAyir(commandLine);
}

Hresult CoInitializeEx(void*, std::uint32_t coInit) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  const std::uint32_t tid = GetCurrentThreadId();
  Hresult sonuc = hr::Ok;
  if (d.comZorla) {
    sonuc = *d.comZorla;
  } else {
    auto it = d.comModeli.find(tid);
    if (it == d.comModeli.end()) {
      // Stores the model plus one. After a first call with 2 the entry is 3: another 2 gives
      // False, while a 0 compares as 1 and gives ChangedMode.
      d.comModeli[tid] = coInit + 1;
    } else {
      sonuc = it->second == coInit + 1 ? hr::False : hr::ChangedMode;
    }
  }
  d.comCagrilari.push_back(sim::ComCagrisi{tid, coInit, sonuc});
  return sonuc;
}

// A request for zero bytes asks malloc for one, so null means only that memory ran out.
void* CoTaskMemAlloc(std::size_t size) { return std::malloc(size ? size : 1); }
void CoTaskMemFree(void* memory) { std::free(memory); }

std::string surecBaslat(const Komut& komut) { return surec(komut, false).hata; }
SurecSonucu surecCalistir(const Komut& komut, std::uint32_t enFazlaMs) { return surec(komut, true, enFazlaMs); }

}  // namespace vn::win
