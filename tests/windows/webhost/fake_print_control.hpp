/*
 * Typed wrappers around the fake runtime's print exports, each looked up by name through
 * FakeRuntime::fn on every call. A test sets the outcome first, lets the host print, then reads
 * back the record and the reference counts.
 */
#pragma once
// Reaching the fake runtime's printing controls (fake_runtime/fake_print.cpp).
#include <windows.h>

#include <string>
#include <vector>

#include "tests/windows/webhost/fake_control.hpp"

namespace vn::test {

// The numbers cross the library boundary as plain ints and must match Mode in fake_print.cpp.
enum class BaskiArayuzu { Hepsi = 0, WebView16Yok = 1, Environment6Yok = 2, PrintSettings2Yok = 3 };

// Starting at -1, a count that was not filled in differs from a real zero.
struct BaskiReferanslari {
  long webview16 = -1, environment6 = -1, ayarlar = -1, isleyiciler = -1;
  bool operator==(const BaskiReferanslari&) const = default;
};

inline void baskiAyarla(const FakeRuntime& f, BaskiArayuzu mod, HRESULT printSonucu, HRESULT bitisKodu, int durum) {
  f.fn<void(__stdcall*)(int, HRESULT, HRESULT, int)>("FakeWV2_SetPrint")(static_cast<int>(mod), printSonucu,
                                                                          bitisKodu, durum);
}
inline void baskiSifirla(const FakeRuntime& f) { f.fn<void(__stdcall*)()>("FakeWV2_PrintReset")(); }
inline std::vector<std::string> baskiKaydi(const FakeRuntime& f) {
  const wchar_t* hepsi = f.fn<const wchar_t*(__stdcall*)()>("FakeWV2_PrintCalls")();
  std::vector<std::string> out;
  std::wstring satir;
  // Each entry ends in a newline, so nothing is left in satir: two entries give two strings.
  for (const wchar_t* p = hepsi; *p; ++p) {
    if (*p == L'\n') {
      out.push_back(utf8Metin(std::u16string_view(reinterpret_cast<const char16_t*>(satir.data()), satir.size())));
      satir.clear();
    } else {
      satir += *p;
    }
  }
  return out;
}
inline BaskiReferanslari baskiReferanslari(const FakeRuntime& f) {
  BaskiReferanslari r;
  f.fn<void(__stdcall*)(long*, long*, long*, long*)>("FakeWV2_PrintRefs")(&r.webview16, &r.environment6, &r.ayarlar,
                                                                           &r.isleyiciler);
  return r;
}

}  // namespace vn::test
