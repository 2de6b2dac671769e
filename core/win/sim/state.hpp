#pragma once
// Inside of the in-memory Windows: one lock over all of it. Window procedures are
// always called with the lock released, because they call back into the layer.
#include "core/win/sim/sim.hpp"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace vn::win::sim::ic {

struct Sinif {
  WindowClass wc;
  std::u16string ad;
};

struct Pencere {
  std::u16string sinif;
  Wndproc proc = nullptr;
  std::u16string baslik;
  std::uint32_t stil = 0;
  std::uint32_t cerceveStili = 0;
  std::uint32_t genisStil = 0;
  Rect dikdortgen;
  Rect normal;
  bool buyukIdi = false;  // minimised from maximised: restores to maximised
  std::uint32_t thread = 0;
  Hwnd ebeveyn = nullptr;
  Hinstance instance = nullptr;
  std::intptr_t kullaniciVerisi = 0;
  std::intptr_t no = 0;
  Hicon simgeBuyuk = nullptr;
  Hicon simgeKucuk = nullptr;
  std::map<std::uint32_t, std::uint32_t> dwm;
  int cerceveDegisti = 0;
  int guncellendi = 0;
  bool canli = true;
  std::uint64_t sira = 0;
};

// A message sent from another thread, handled by the owner inside GetMessageW.
struct Gonderilen {
  Msg msg;
  Lresult sonuc = 0;
  bool bitti = false;
};

struct Kuyruk {
  std::deque<Msg> postalar;
  std::deque<std::shared_ptr<Gonderilen>> gonderilenler;
  bool cikis = false;
  int cikisKodu = 0;
  Hwnd odak = nullptr;
};

struct SimgeKaydi {
  SimgeBilgisi bilgi;
};

struct Sistem {
  std::mutex m;
  std::condition_variable degisti;  // any queue changed, any sent message answered

  std::map<std::u16string, Sinif> siniflar;  // by lower-cased name
  std::map<std::uintptr_t, Pencere> pencereler;
  std::uintptr_t sonrakiPencere = 0x10010;
  std::uint64_t pencereSirasi = 0;
  std::map<std::uint32_t, Kuyruk> kuyruklar;
  Hwnd etkin = nullptr;

  std::vector<monitor> monitorler;
  std::uint32_t monitorNesli = 1;
  bool monitorBasarisiz = false;

  std::function<int(const MesajKutusu&)> kutuYanit;
  std::vector<MesajKutusu> kutular;
  std::function<SurecSonucu(const Komut&)> surecYanit;
  std::vector<SurecKaydi> surecler;

  std::set<std::uint16_t> kaynaklar{1};
  std::map<std::uintptr_t, SimgeBilgisi> simgeler;
  std::uintptr_t sonrakiSimge = 0x20010;

  bool dwmVar = true;
  std::set<std::uint32_t> dwmBilinen;
  std::vector<DwmCagrisi> dwmCagrilari;

  std::vector<std::u16string> kimlikler;
  Hresult kimlikSonucu = 0;
  std::optional<Hresult> comZorla;
  std::vector<ComCagrisi> comCagrilari;
  std::map<std::uint32_t, std::uint32_t> comModeli;  // thread -> model + 1
  std::optional<std::u16string> modulYolu;
  bool modulYoluAyarli = false;
  std::optional<std::u16string> komutSatiri;

  void varsayilanlar();
};

Sistem& durum();

// Lock held by the caller.
Pencere* bul(Sistem& d, Hwnd h);  // live windows only
Kuyruk& kuyruk(Sistem& d, std::uint32_t thread);
Rect cerceve(std::uint32_t stil, bool menu);  // frame thickness on each side
monitor birincil(const Sistem& d);
Rect sanalEkran(const Sistem& d);
const monitor* monitorBul(const Sistem& d, Hmonitor h);
Hmonitor monitorTutamagi(const Sistem& d, std::size_t sira);
std::size_t enYakinMonitor(const Sistem& d, const Rect& r);  // index of the nearest monitor

inline Hwnd tutamak(std::uintptr_t v) { return reinterpret_cast<Hwnd>(v); }
inline std::uintptr_t deger(Hwnd h) { return reinterpret_cast<std::uintptr_t>(h); }
inline Lparam paket(int a, int b) {
  return static_cast<Lparam>((static_cast<std::uint32_t>(b & 0xFFFF) << 16) |
                             static_cast<std::uint32_t>(a & 0xFFFF));
}
std::string utf8(std::u16string_view s);
std::u16string utf16(std::string_view s);

// The limits a window reports through WM_GETMINMAXINFO (calls its procedure: no lock).
MinMaxInfo sinirlar(Hwnd h);

// Moves/sizes with the messages Windows sends (no lock held). Returns false for a
// window that does not exist.
bool konumla(Hwnd h, std::optional<Point> konum, std::optional<Point> boyut, bool cerceveDegisti,
             bool sinirla);
void etkinYap(Hwnd h);

// Dispatches what is posted to the calling thread, as a modal box's loop does; tells
// whether a quit request arrived (it stays posted).
void modalDongu(bool& cikisGeldi);

}  // namespace vn::win::sim::ic
