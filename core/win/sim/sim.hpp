#pragma once
// Controls of the in-memory Windows (Linux builds only): what tests and the
// development host set up (screens, answers to message boxes and program starts)
// and what they read back (windows, boxes shown, programs started, calls made).
//
// The simulated windows behave like Win32 ones where the shell relies on it: the
// class procedure receives its messages synchronously, show state and placement
// follow ShowWindow/SetWindowPlacement, size limits come from WM_GETMINMAXINFO,
// style changes reach the frame only with SWP_FRAMECHANGED, each thread has a
// blocking message queue. Geometry: a sizing frame is 8 px on each side, a fixed
// frame 3 px, a thin border 1 px, the caption 23 px, a menu 19 px.
#include "core/win/winapi.hpp"

#include <functional>
#include <map>
#include <set>

namespace vn::win::sim {

// Back to a fresh system: no windows, classes, queues or records, one 1920 x 1080
// monitor with a 40 px taskbar, every answer at its default. Call it only while no
// other thread uses the layer.
void sifirla();

// ---- files (real files; only the disk's room is played) -------------------------
// Writes fail as on a full disk once this many more bytes have been written, part-way
// through a write if it comes to that; negative: no limit (the default).
void diskKalani(std::int64_t bayt);

// ---- screens -------------------------------------------------------------------
// The first monitor with monitorflag::Primary set (or else the first) is the primary
// screen; GetSystemMetrics' screen size is its rectangle. Handles of an earlier set
// stop being valid.
void monitorlerAyarla(const std::vector<monitor>& monitorler);
monitor monitorKaydi(int x, int y, int genislik, int yukseklik, int gorevCubugu = 40,
                     bool birincil = false);
void monitorBilgisiBasarisiz(bool basarisiz);  // GetMonitorInfoW fails while set

// ---- windows -------------------------------------------------------------------
enum class Durum { Normal, Kucuk, Buyuk };  // restored, minimised, maximised

struct PencereBilgisi {
  bool canli = false;  // false once destroyed (or never a window)
  std::u16string sinif;
  std::u16string baslik;
  std::uint32_t stil = 0;            // as GetWindowLongPtrW reports it
  std::uint32_t cerceveStili = 0;    // the style the frame was last drawn with
  std::uint32_t genisStil = 0;
  Rect dikdortgen;                   // window rectangle
  Rect normal;                       // restored rectangle
  Durum durum = Durum::Normal;
  bool gorunur = false;
  std::uint32_t thread = 0;
  Hwnd ebeveyn = nullptr;
  Hicon simgeBuyuk = nullptr;
  Hicon simgeKucuk = nullptr;
  std::map<std::uint32_t, std::uint32_t> dwm;  // accepted 4-byte attributes
  int cerceveDegisti = 0;            // SWP_FRAMECHANGED count
  int guncellendi = 0;               // UpdateWindow count
};
PencereBilgisi bilgi(Hwnd hwnd);
std::vector<Hwnd> pencereler();  // live windows, oldest first
Hwnd etkinPencere();

// What a user does, on the window's thread: drag the frame to a size (limited by
// WM_GETMINMAXINFO, only with a sizing frame), drag the window to a place
// (WM_MOVING, then WM_MOVE), click on it (activation).
void kullaniciBoyutlandir(Hwnd hwnd, int genislik, int yukseklik);
void kullaniciTasi(Hwnd hwnd, int x, int y);
void etkinlestir(Hwnd hwnd);

// ---- message queues ------------------------------------------------------------
std::size_t bekleyenMesajlar(std::uint32_t threadId);  // posted and not yet taken
bool cikisBekliyor(std::uint32_t threadId);            // PostQuitMessage not yet taken

// ---- message boxes -------------------------------------------------------------
struct MesajKutusu {
  Hwnd sahip = nullptr;
  std::u16string metin;
  std::u16string baslik;
  bool metinYok = false;   // null text pointer
  bool baslikYok = false;  // null caption pointer
  std::uint32_t tur = 0;
  std::uint32_t thread = 0;
  int yanit = 0;
  // A quit request waiting in (or reaching) the box's modal loop ends the box before
  // the user sees it, as on Windows; the request stays posted.
  bool cikisleKapandi = false;
};
// Answers each box; by default OK for an OK box, No or Cancel otherwise.
void mesajKutusuYanitlayici(std::function<int(const MesajKutusu&)> yanitlayici);
std::vector<MesajKutusu> mesajKutulari();

// ---- program starts ------------------------------------------------------------
struct SurecKaydi {
  Komut komut;
  std::u16string komutSatiri;
  bool beklendi = false;  // surecCalistir rather than surecBaslat
  std::uint32_t sinirMs = SinirsizBekle;  // the bound of the wait
};
// Decides how each start ends; by default it starts and exits with 0. Nothing is
// ever really started. An answer with `zamanAsimi` set stands for a program that never
// ends: a bounded wait then runs the thread's posted messages, as the real wait keeps
// the windows answering, and reports the time-out.
void surecYanitlayici(std::function<SurecSonucu(const Komut&)> yanitlayici);
std::vector<SurecKaydi> surecler();

// ---- icons ---------------------------------------------------------------------
struct SimgeBilgisi {
  bool var = false;
  std::uint16_t kaynak = 0;    // resource number, 0 for a file
  std::u16string dosya;        // file path, for lr::LoadFromFile
  int cx = 0;
  int cy = 0;
};
SimgeBilgisi simgeBilgisi(Hicon icon);
// Icon resources the executable carries (default: 1). A file loads when it exists and
// starts like an icon file (00 00 01 00).
void kaynakSimgeleri(std::set<std::uint16_t> numaralar);

// ---- title bar -----------------------------------------------------------------
struct DwmCagrisi {
  Hwnd hwnd = nullptr;
  std::uint32_t ozellik = 0;
  std::uint32_t deger = 0;  // first four bytes
  Hresult sonuc = 0;
};
void dwmVar(bool var);                          // dwmapi present (default true)
void dwmBilinenler(std::set<std::uint32_t> o);  // attributes the system knows (default 2..40)
std::vector<DwmCagrisi> dwmCagrilari();

// ---- printers --------------------------------------------------------------------
// What yazicilar() answers (default: no printers).
void yazicilarAyarla(std::vector<Yazici> yazicilar);

// ---- process-wide ----------------------------------------------------------------
std::vector<std::u16string> uygulamaKimlikleri();  // every SetCurrentProcessExplicitAppUserModelID
void uygulamaKimligiSonucu(Hresult sonuc);          // its answer (default S_OK)
struct ComCagrisi {
  std::uint32_t thread = 0;
  std::uint32_t model = 0;
  Hresult sonuc = 0;
};
void comSonucu(std::optional<Hresult> zorla);  // force CoInitializeEx's answer
std::vector<ComCagrisi> comCagrilari();
// The executable's path (default: this process's real one); nullopt makes it unreadable.
void modulDosyaAdi(std::optional<std::u16string> yol);
void komutSatiriAyarla(std::u16string satir);  // default: this process's real arguments

// ---- registry ------------------------------------------------------------------
// Puts (or with no value removes) a text value that kayitMetni reads; sifirla keeps them.
void kayitMetniYaz(KayitKoku kok, const std::u16string& anahtar, const std::u16string& ad,
                   std::optional<std::u16string> deger);

}  // namespace vn::win::sim
