// The simulated system's state, its defaults and the controls tests use.
#include "core/win/sim/state.hpp"

#include <algorithm>
#include <cmath>

namespace vn::win::sim {
namespace ic {

// Holds the one state object of the simulated system, its reset, the controls tests call, and
// helpers for frames, monitors and text. The controls take the single lock, then store a value or
// return a copy, so a caller keeps no reference into guarded data. The helpers that receive a
// Sistem take no lock themselves: their caller must already hold it, and the mutex is not
// recursive. Monitor handles carry a generation number that rises with each new monitor list,
// which is how old handles are recognised.
Sistem& durum() {
  static Sistem* d = [] {
    auto* yeni = new Sistem;  // never destroyed: threads may outlive static destruction
    yeni->varsayilanlar();
    return yeni;
  }();
  return *d;
}

// Runs under the caller's lock, or before the object is shared. The counters for window handles,
// icon handles and creation order are left running, so a handle from before the reset is not given
// to a new window or icon.
void Sistem::varsayilanlar() {
  siniflar.clear();
  pencereler.clear();
  kuyruklar.clear();
  etkin = nullptr;
  monitorler = {monitorKaydi(0, 0, 1920, 1080, 40, true)};
  // Raised rather than set back to 1; otherwise monitor handles from before the reset would pass
  // the check in monitorBul.
  ++monitorNesli;
  monitorBasarisiz = false;
  kutuYanit = nullptr;
  kutular.clear();
  surecYanit = nullptr;
  surecler.clear();
  kaynaklar = {1};
  simgeler.clear();
  dwmVar = true;
  dwmBilinen.clear();
  for (std::uint32_t a = 2; a <= 40; ++a) dwmBilinen.insert(a);
  dwmCagrilari.clear();
  kimlikler.clear();
  kimlikSonucu = 0;
  comZorla.reset();
  comCagrilari.clear();
  comModeli.clear();
  modulYolu.reset();
  // A flag of its own, because an empty modulYolu alone cannot tell "not set by a test" from "set
  // as unreadable".
  modulYoluAyarli = false;
  komutSatiri.reset();
}

// Destroyed windows stay in the map with canli false, so a lookup there is not enough. Use the
// returned pointer only while the lock is held.
Pencere* bul(Sistem& d, Hwnd h) {
  auto it = d.pencereler.find(deger(h));
  if (it == d.pencereler.end() || !it->second.canli) return nullptr;
  return &it->second;
}

// Creates an empty queue the first time a thread is named; code that must not create one uses find
// on the map.
Kuyruk& kuyruk(Sistem& d, std::uint32_t thread) { return d.kuyruklar[thread]; }

Rect cerceve(std::uint32_t stil, bool menu) {
  int kenar = 0;
  if (stil & ws::ThickFrame) {
    kenar = 8;
  } else if (stil & ws::DlgFrame) {
    kenar = 3;
  } else if (stil & ws::Border) {
    kenar = 1;
  }
  int ust = kenar;
  // Caption consists of two bits, Border and DlgFrame, so both must be set before a title bar is
  // counted. With ThickFrame and Caption the sides are 8 and the top 8 + 23 = 31; a menu makes the
  // top 50.
  if ((stil & ws::Caption) == ws::Caption) ust += 23;
  if (menu) ust += 19;
  return Rect{kenar, ust, kenar, kenar};
}

monitor birincil(const Sistem& d) {
  for (const auto& m : d.monitorler) {
    if (m.Flags & monitorflag::Primary) return m;
  }
  return d.monitorler.empty() ? monitor{} : d.monitorler.front();
}

Rect sanalEkran(const Sistem& d) {
  if (d.monitorler.empty()) return {};
  // Starts from the first monitor, not from zeros, so a layout away from the origin is not
  // stretched to include it. Monitors spanning 0..1920 and -1280..0 give Left -1280 and Right
  // 1920.
  Rect r{d.monitorler[0].ML, d.monitorler[0].MT, d.monitorler[0].MR, d.monitorler[0].MB};
  for (const auto& m : d.monitorler) {
    r.Left = std::min(r.Left, m.ML);
    r.Top = std::min(r.Top, m.MT);
    r.Right = std::max(r.Right, m.MR);
    r.Bottom = std::max(r.Bottom, m.MB);
  }
  return r;
}

Hmonitor monitorTutamagi(const Sistem& d, std::size_t sira) {
  // Generation above bit 16, index plus one below it: generation 2 and index 0 give 0x20001. The
  // plus one leaves a zero low half free to mean "no monitor".
  return reinterpret_cast<Hmonitor>(static_cast<std::uintptr_t>(d.monitorNesli) << 16 | (sira + 1));
}

const monitor* monitorBul(const Sistem& d, Hmonitor h) {
  auto v = reinterpret_cast<std::uintptr_t>(h);
  if ((v >> 16) != d.monitorNesli) return nullptr;
  std::size_t sira = v & 0xFFFF;
  if (sira == 0 || sira > d.monitorler.size()) return nullptr;
  // Points into the vector, so it is good only until the monitor list is replaced; keep the lock
  // while using it.
  return &d.monitorler[sira - 1];
}

// Compares the gap between r and each monitor. Returns 0 for an empty list as well, so callers
// must check for that before they index.
std::size_t enYakinMonitor(const Sistem& d, const Rect& r) {
  std::size_t en = 0;
  double enUzak = -1;
  for (std::size_t i = 0; i < d.monitorler.size(); ++i) {
    const auto& m = d.monitorler[i];
    // On each axis the gap is zero where the ranges meet: a rectangle starting at 2000 beside a
    // monitor ending at 1920 has dx 80. The subtraction is done in double, so extreme coordinates
    // do not overflow int.
    double dx = std::max({0.0, double(m.ML) - r.Right, double(r.Left) - m.MR});
    double dy = std::max({0.0, double(m.MT) - r.Bottom, double(r.Top) - m.MB});
    double uzak = std::hypot(dx, dy);
    // The strict comparison lets the earlier monitor win a tie, also when r overlaps several and
    // each distance is 0.
    if (enUzak < 0 || uzak < enUzak) {
      enUzak = uzak;
      en = i;
    }
  }
  return en;
}

std::string utf8(std::u16string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    // Joins a high and a low surrogate; a half without its partner becomes U+FFFD below. D83D DE00
    // gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string utf16(std::string_view s) {
  std::u16string out;
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // Stays U+FFFD with a length of one for a stray continuation byte or an invalid lead byte, so
    // the loop always moves forward.
    char32_t c = 0xFFFD;
    std::size_t n = 1;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      n = 3;
    } else if ((b & 0xF8) == 0xF0) {
      n = 4;
    }
    if (n > 1) {
      if (i + n > s.size()) {
        // The sequence is cut off by the end of the text: one byte is replaced and the rest are
        // examined again one by one.
        n = 1;
      } else {
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        c = b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
          auto t = static_cast<unsigned char>(s[i + k]);
          if ((t & 0xC0) != 0x80) {
            c = 0xFFFD;
            // Consumes only the bytes before the bad one, which is then read as a new start; an
            // ASCII letter after a broken sequence is kept.
            n = k;
            break;
          }
          c = (c << 6) | (t & 0x3F);
        }
      }
    }
    i += n;
    if (c >= 0x10000 && c <= 0x10FFFF) {
      // The inverse of the joining in utf8: 0x1F600 leaves 0xF600, whose upper bits give D83D and
      // lower ten bits DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c > 0x10FFFF ? 0xFFFD : c);
    }
  }
  return out;
}

}  // namespace ic

using namespace ic;

void sifirla() {
  {
    auto& d = durum();
    std::lock_guard lock(d.m);
    d.varsayilanlar();
  }
  // Called after the state lock is released, because the printers are guarded by a mutex of their
  // own; the two are not held together here.
  yazicilarAyarla({});
}

monitor monitorKaydi(int x, int y, int genislik, int yukseklik, int gorevCubugu, bool birincilMi) {
  monitor m;
  m.ML = x;
  m.MT = y;
  m.MR = x + genislik;
  m.MB = y + yukseklik;
  m.WL = x;
  m.WT = y;
  m.WR = x + genislik;
  // The taskbar is taken off the bottom edge: a height of 1080 with a 40 px bar leaves a work area
  // ending at 1040.
  m.WB = y + yukseklik - gorevCubugu;
  m.Flags = birincilMi ? monitorflag::Primary : 0;
  return m;
}

void monitorlerAyarla(const std::vector<monitor>& monitorler) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  d.monitorler = monitorler;
  ++d.monitorNesli;
}

void monitorBilgisiBasarisiz(bool basarisiz) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  d.monitorBasarisiz = basarisiz;
}

PencereBilgisi bilgi(Hwnd hwnd) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  PencereBilgisi b;
  // Looks in the map directly instead of through bul, so the last recorded values of a destroyed
  // window can still be read, with canli false.
  auto it = d.pencereler.find(deger(hwnd));
  if (it == d.pencereler.end()) return b;
  const Pencere& p = it->second;
  b.canli = p.canli;
  b.sinif = p.sinif;
  b.baslik = p.baslik;
  b.stil = p.stil;
  b.cerceveStili = p.cerceveStili;
  b.genisStil = p.genisStil;
  b.dikdortgen = p.dikdortgen;
  b.normal = p.normal;
  // Minimised is tested first and wins if a style carries both bits.
  b.durum = (p.stil & ws::Minimize) ? Durum::Kucuk : (p.stil & ws::Maximize) ? Durum::Buyuk : Durum::Normal;
  b.gorunur = (p.stil & ws::Visible) != 0;
  b.thread = p.thread;
  b.ebeveyn = p.ebeveyn;
  b.simgeBuyuk = p.simgeBuyuk;
  b.simgeKucuk = p.simgeKucuk;
  b.dwm = p.dwm;
  b.cerceveDegisti = p.cerceveDegisti;
  b.guncellendi = p.guncellendi;
  return b;
}

std::vector<Hwnd> pencereler() {
  auto& d = durum();
  std::lock_guard lock(d.m);
  std::vector<std::pair<std::uint64_t, Hwnd>> liste;
  for (const auto& [v, p] : d.pencereler) {
    if (p.canli) liste.emplace_back(p.sira, tutamak(v));
  }
  std::sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Hwnd> out;
  for (const auto& e : liste) out.push_back(e.second);
  return out;
}

Hwnd etkinPencere() {
  auto& d = durum();
  std::lock_guard lock(d.m);
  return d.etkin;
}

std::size_t bekleyenMesajlar(std::uint32_t threadId) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  auto it = d.kuyruklar.find(threadId);
  return it == d.kuyruklar.end() ? 0 : it->second.postalar.size();
}

bool cikisBekliyor(std::uint32_t threadId) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  auto it = d.kuyruklar.find(threadId);
  return it != d.kuyruklar.end() && it->second.cikis;
}

// An empty function brings the default answers back.
void mesajKutusuYanitlayici(std::function<int(const MesajKutusu&)> yanitlayici) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  d.kutuYanit = std::move(yanitlayici);
}

std::vector<MesajKutusu> mesajKutulari() {
  auto& d = durum();
  std::lock_guard lock(d.m);
  return d.kutular;
}

void surecYanitlayici(std::function<SurecSonucu(const Komut&)> yanitlayici) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  d.surecYanit = std::move(yanitlayici);
}

std::vector<SurecKaydi> surecler() {
  auto& d = durum();
  std::lock_guard lock(d.m);
  return d.surecler;
}

SimgeBilgisi simgeBilgisi(Hicon icon) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  auto it = d.simgeler.find(reinterpret_cast<std::uintptr_t>(icon));
  return it == d.simgeler.end() ? SimgeBilgisi{} : it->second;
}

void kaynakSimgeleri(std::set<std::uint16_t> numaralar) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  d.kaynaklar = std::move(numaralar);
}

void dwmVar(bool var) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  d.dwmVar = var;
}

void dwmBilinenler(std::set<std::uint32_t> o) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  d.dwmBilinen = std::move(o);
}

std::vector<DwmCagrisi> dwmCagrilari() {
  auto& d = durum();
  std::lock_guard lock(d.m);
  return d.dwmCagrilari;
}

std::vector<std::u16string> uygulamaKimlikleri() {
  auto& d = durum();
  std::lock_guard lock(d.m);
  return d.kimlikler;
}

void uygulamaKimligiSonucu(Hresult sonuc) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  d.kimlikSonucu = sonuc;
}

// An empty value ends the forcing. The thread models recorded before it are kept and count again
// from then on.
void comSonucu(std::optional<Hresult> zorla) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  d.comZorla = zorla;
}

std::vector<ComCagrisi> comCagrilari() {
  auto& d = durum();
  std::lock_guard lock(d.m);
  return d.comCagrilari;
}

void modulDosyaAdi(std::optional<std::u16string> yol) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  d.modulYolu = std::move(yol);
  // Set for an empty yol too; that makes GetModuleFileNameW answer nullopt instead of reading the
  // real path.
  d.modulYoluAyarli = true;
}

void komutSatiriAyarla(std::u16string satir) {
  auto& d = durum();
  std::lock_guard lock(d.m);
  d.komutSatiri = std::move(satir);
}

}  // namespace vn::win::sim
