// Printing in the fake WebView2 runtime, from the ABI facts sheet's printing section on
// its own: ICoreWebView2_16 (Print at slot 113), ICoreWebView2Environment6
// (CreatePrintSettings at slot 14) and a print settings object with both settings
// interfaces, each table filled by slot number. Every value put and every print is
// recorded; references are counted so a test can see each one given back exactly once.
#include "fake_print.hpp"

#include <eventtoken.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#define FAKE_EXPORT extern "C" __declspec(dllexport)

namespace {

using Fn = void*;

// Kept apart from the record in fake_webview2.cpp, so the order between a print call and, say, a
// Navigate cannot be read from either.
std::vector<std::wstring> g_record;
// Holds the text FakeWV2_PrintCalls returns, which must outlive that call.
std::wstring g_joined;
void rec(const std::wstring& s) { g_record.push_back(s); }

// What the test asked for: which interfaces exist, what Print returns and what its
// completion reports.
enum Mode { kFull = 0, kNoWebView16 = 1, kNoEnvironment6 = 2, kNoSettings2 = 3 };
// Read at each QueryInterface, so a change affects later queries and not pointers the host already
// has.
int g_mode = kFull;
HRESULT g_printResult = S_OK;
HRESULT g_completionCode = S_OK;
int g_status = 0;

// References handed out and not yet given back.
long g_webview16Refs = 0, g_environment6Refs = 0, g_settingsLive = 0, g_handlerRefs = 0;

const GUID kUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const GUID kWebView16 = {0x0EB34DC9, 0x9F91, 0x41E1, {0x86, 0x39, 0x95, 0xCD, 0x59, 0x43, 0x90, 0x6B}};
const GUID kEnvironment6 = {0xE59EE362, 0xACBD, 0x4857, {0x9A, 0x8E, 0xD3, 0x64, 0x4D, 0x94, 0x59, 0xA9}};
const GUID kPrintSettings = {0x377F3721, 0xC74E, 0x48CA, {0x8D, 0xB1, 0xDF, 0x68, 0xE5, 0x1D, 0x60, 0xE2}};
const GUID kPrintSettings2 = {0xCA7F0E1F, 0x3484, 0x41D1, {0x8C, 0x1A, 0x65, 0xCD, 0x44, 0xA6, 0x3F, 0x8D}};
const GUID kPrintCompleted = {0x8FD80075, 0xED08, 0x42DB, {0x85, 0x70, 0xF5, 0xD1, 0x49, 0x77, 0x46, 0x1E}};
bool same(REFIID a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

std::wstring num(long long v) { return std::to_wstring(v); }
// Six fixed decimals, so a test can compare text: 8.5 is recorded as 8.500000.
std::wstring dbl(double v) {
  wchar_t b[64];
  std::swprintf(b, 64, L"%.6f", v);
  return b;
}

// The table pointer must come first, because a COM caller reads it from the start of the object.
// Settings begins with the same two fields, since unexpected() is also called on settings objects
// and reads name through an Obj pointer.
struct Obj {
  Fn* vtbl;
  const wchar_t* name;
};

// The slot number is part of the function, so a wrong call names itself: slot 70 of the web view
// is recorded as "WebView16 slot 70 (not expected)".
template <int Slot>
HRESULT __stdcall unexpected(Obj* self) {
  rec(std::wstring(self->name) + L" slot " + num(Slot) + L" (not expected)");
  return E_NOTIMPL;
}
// Puts a different unexpected<I> in each slot from 0 to N-1. It has to run before the real entries
// are set, or it would overwrite them.
template <int N>
void fillUnexpected(Fn* t) {
  [&]<int... I>(std::integer_sequence<int, I...>) { ((t[I] = reinterpret_cast<Fn>(&unexpected<I>)), ...); }
  (std::make_integer_sequence<int, N>{});
}

// ---- print settings (ICoreWebView2PrintSettings, 29 slots; PrintSettings2, 45) ----
struct Settings {
  Fn* vtbl = nullptr;
  const wchar_t* name = nullptr;
  long refs = 0;
  // Microsoft's documented defaults.
  int orientation = 0;
  double scale = 1.0, width = 8.5, height = 11.0;
  double top = 0.4, bottom = 0.4, left = 0.4, right = 0.4;
  // BOOL is an int, so putInt serves these fields as well as the enum and count fields.
  BOOL backgrounds = FALSE, selectionOnly = FALSE, headerFooter = FALSE;
  std::wstring headerTitle, footerUri, pageRanges, printerName;
  int pagesPerSide = 1, copies = 1, collation = 0, colorMode = 0, duplex = 0, mediaSize = 0;
};
// One table answers for both settings interfaces: the second continues the first, so setQI can
// return the same pointer for either.
Fn g_settingsTable[45];

// In kNoSettings2 mode a request for PrintSettings2 falls through to the refusal and is recorded
// as "other"; the older interface is still granted.
HRESULT __stdcall setQI(Settings* self, REFIID riid, void** out) {
  if (same(riid, kUnknown) || same(riid, kPrintSettings) || (same(riid, kPrintSettings2) && g_mode != kNoSettings2)) {
    rec(std::wstring(L"PrintSettings.QueryInterface(") +
        (same(riid, kPrintSettings2) ? L"PrintSettings2" : same(riid, kPrintSettings) ? L"PrintSettings" : L"IUnknown") +
        L")");
    ++self->refs;
    *out = self;
    return S_OK;
  }
  rec(L"PrintSettings.QueryInterface(other)");
  *out = nullptr;
  return E_NOINTERFACE;
}
ULONG __stdcall setAddRef(Settings* self) { return static_cast<ULONG>(++self->refs); }
ULONG __stdcall setRelease(Settings* self) {
  const long n = --self->refs;
  // newSettings starts the count at 1, so a host that takes no further reference frees the object
  // with its first Release. The live count falls here, not at each Release.
  if (n == 0) {
    rec(L"PrintSettings freed");
    --g_settingsLive;
    delete self;
  } else if (n < 0) {
    rec(L"PrintSettings released once too often");
  }
  return static_cast<ULONG>(n < 0 ? 0 : n);
}

template <auto Member>
HRESULT __stdcall putDouble(Settings* self, double v) {
  self->*Member = v;
  return S_OK;
}
template <auto Member>
HRESULT __stdcall putInt(Settings* self, int v) {
  self->*Member = v;
  return S_OK;
}
template <auto Member>
HRESULT __stdcall putText(Settings* self, LPCWSTR v) {
  // A null text is stored as a visible marker, since a std::wstring cannot be assigned from a null
  // pointer.
  self->*Member = v ? v : L"<null>";
  return S_OK;
}
// Reads are not recorded. Only the page width and height have a getter in the table; the other
// getter slots report an unexpected call.
template <auto Member>
HRESULT __stdcall getDouble(Settings* self, double* v) {
  *v = self->*Member;
  return S_OK;
}

// Each put by slot, recorded by name.
const wchar_t* const kPutNames[45] = {
    nullptr, nullptr, nullptr, nullptr, L"Orientation", nullptr, L"ScaleFactor", nullptr, L"PageWidth", nullptr,
    L"PageHeight", nullptr, L"MarginTop", nullptr, L"MarginBottom", nullptr, L"MarginLeft", nullptr, L"MarginRight",
    nullptr, L"ShouldPrintBackgrounds", nullptr, L"ShouldPrintSelectionOnly", nullptr, L"ShouldPrintHeaderAndFooter",
    nullptr, L"HeaderTitle", nullptr, L"FooterUri", nullptr, L"PageRanges", nullptr, L"PagesPerSide", nullptr,
    L"Copies", nullptr, L"Collation", nullptr, L"ColorMode", nullptr, L"Duplex", nullptr, L"MediaSize", nullptr,
    L"PrinterName"};

// Records the value under the name of the slot called, then lets Fn_ store it. A call to slot 8
// with 8.27 gives "PrintSettings.put_PageWidth(8.270000)", so a setter called through the wrong
// slot shows the wrong name. Slot must have an entry in kPutNames.
template <int Slot, class T, auto Fn_>
HRESULT __stdcall recorded(Settings* self, T v) {
  // The branch has to be chosen at compile time: num() would not compile for a text value.
  if constexpr (std::is_same_v<T, double>) {
    rec(std::wstring(L"PrintSettings.put_") + kPutNames[Slot] + L"(" + dbl(v) + L")");
  } else if constexpr (std::is_same_v<T, LPCWSTR>) {
    rec(std::wstring(L"PrintSettings.put_") + kPutNames[Slot] + L"(" + (v ? v : L"<null>") + L")");
  } else {
    rec(std::wstring(L"PrintSettings.put_") + kPutNames[Slot] + L"(" + num(v) + L")");
  }
  return Fn_(self, v);
}

Settings* newSettings() {
  auto* s = new Settings;
  s->vtbl = g_settingsTable;
  s->name = L"PrintSettings";
  s->refs = 1;
  // Counts objects, not references: AddRef on a settings object leaves it alone.
  ++g_settingsLive;
  return s;
}

// ---- ICoreWebView2_16 (116 slots) ----
Fn g_webview16Table[116];
// A single static object handed to every caller, whichever engine was asked. It is never freed, so
// its Release only counts.
Obj g_webview16{g_webview16Table, L"WebView16"};

HRESULT __stdcall wv16QI(Obj* self, REFIID riid, void** out) {
  if (same(riid, kWebView16) || same(riid, kUnknown)) {
    ++g_webview16Refs;
    *out = self;
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}
// The extra 1 stands for the runtime's own reference, which g_webview16Refs leaves out: with one
// reference held by the host, AddRef returns 3.
ULONG __stdcall wv16AddRef(Obj*) { return static_cast<ULONG>(++g_webview16Refs + 1); }
ULONG __stdcall wv16Release(Obj*) {
  // The count is not put back to zero, so one Release too many also shows as -1 in
  // FakeWV2_PrintRefs.
  if (--g_webview16Refs < 0) rec(L"WebView16 released once too often");
  return 1;
}

// Calls a method by slot through the object's table. The argument types are deduced from the call
// and become the function's signature, so the caller must pass exactly the types the interface
// declares.
template <class... A>
HRESULT callSlot(void* obj, int slot, A... a) {
  auto* t = *reinterpret_cast<Fn**>(obj);
  return reinterpret_cast<HRESULT(__stdcall*)(void*, A...)>(t[slot])(obj, a...);
}
// Slot 1 is AddRef and slot 2 is Release, as in every COM object.
ULONG handlerRef(void* obj, int slot) {
  auto* t = *reinterpret_cast<Fn**>(obj);
  return reinterpret_cast<ULONG(__stdcall*)(void*)>(t[slot])(obj);
}

// Records the settings, takes a reference on the handler, then either refuses the print or queues
// its completion. The settings are read only during this call, so the host may release them as
// soon as it returns.
HRESULT __stdcall wv16Print(Obj*, Settings* s, void* handler) {
  // Checked before the settings are read; the handler is not called and no completion is queued.
  if (s == nullptr || handler == nullptr) {
    rec(L"WebView16.Print(null)");
    return E_INVALIDARG;
  }
  // The settings as the engine would read them, in one line.
  rec(L"WebView16.Print(Orientation=" + num(s->orientation) + L" ScaleFactor=" + dbl(s->scale) + L" PageWidth=" +
      dbl(s->width) + L" PageHeight=" + dbl(s->height) + L" Margins=" + dbl(s->top) + L"," + dbl(s->bottom) + L"," +
      dbl(s->left) + L"," + dbl(s->right) + L" Backgrounds=" + num(s->backgrounds) + L" SelectionOnly=" +
      num(s->selectionOnly) + L" HeaderAndFooter=" + num(s->headerFooter) + L" Copies=" + num(s->copies) +
      L" MediaSize=" + num(s->mediaSize) + L" PrinterName=" + s->printerName + L")");
  // The handler must answer for its own interface.
  void* same_ = nullptr;
  // The IID goes as a pointer, which is how a REFIID parameter is passed; a GUID given by value
  // would not match. A successful query also gives the engine its reference on the handler, so no
  // separate AddRef follows.
  if (SUCCEEDED(callSlot(handler, 0, static_cast<const GUID*>(&kPrintCompleted), &same_)) && same_ != nullptr) {
    ++g_handlerRefs;
  } else {
    rec(L"print handler refused its own interface");
  }
  // A print that fails to start has no completion, so the reference just taken goes back at once
  // and the handler count returns to its earlier value.
  if (FAILED(g_printResult)) {
    if (same_) {
      handlerRef(handler, 2);
      --g_handlerRefs;
    }
    return g_printResult;
  }
  // The engine holds the handler until it has called it.
  const HRESULT code = g_completionCode;
  // Code and status are copied now, so a FakeWV2_SetPrint or reset before the completion runs does
  // not change how this print ends.
  const int status = g_status;
  // Runs from the message loop, after Print has returned S_OK; a test has to pump messages before
  // it sees the completion.
  fakeLater([handler, code, status, held = same_ != nullptr] {
    rec(L"PrintCompleted.Invoke(" + num(code) + L"," + num(status) + L")");
    // Slot 3 is Invoke. It comes before the Release below, which may destroy the handler.
    callSlot(handler, 3, code, status);
    if (held) {
      handlerRef(handler, 2);
      --g_handlerRefs;
    }
  });
  return S_OK;
}

// ---- ICoreWebView2Environment6 (15 slots) ----
Fn g_environment6Table[15];
Obj g_environment6{g_environment6Table, L"Environment6"};

HRESULT __stdcall env6QI(Obj* self, REFIID riid, void** out) {
  if (same(riid, kEnvironment6) || same(riid, kUnknown)) {
    ++g_environment6Refs;
    *out = self;
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}
ULONG __stdcall env6AddRef(Obj*) { return static_cast<ULONG>(++g_environment6Refs + 1); }
// Returns 1 whatever is still held; the true figure is g_environment6Refs.
ULONG __stdcall env6Release(Obj*) {
  if (--g_environment6Refs < 0) rec(L"Environment6 released once too often");
  return 1;
}
// Each call makes a fresh object with the default values, so nothing set for one print carries
// over to the next. The caller owns its one reference.
HRESULT __stdcall env6CreatePrintSettings(Obj*, Settings** out) {
  rec(L"Environment6.CreatePrintSettings");
  *out = newSettings();
  return S_OK;
}

// Fills the tables the query is about to hand out. A null base means that interface was not asked
// for, and its table is left as it is.
void build(void* const* webviewBase, void* const* environmentBase) {
  static bool settingsDone = false;
  // The settings table depends on no base table, so once is enough; the two below are filled again
  // on each granted query.
  if (!settingsDone) {
    settingsDone = true;
    fillUnexpected<45>(g_settingsTable);
    Fn* t = g_settingsTable;
    t[0] = reinterpret_cast<Fn>(&setQI);
    t[1] = reinterpret_cast<Fn>(&setAddRef);
    t[2] = reinterpret_cast<Fn>(&setRelease);
    // Setters sit at even slots from 4 to 44. The slot given to recorded must equal the table
    // index, or the record would name another setting.
    t[4] = reinterpret_cast<Fn>(&recorded<4, int, putInt<&Settings::orientation>>);
    t[6] = reinterpret_cast<Fn>(&recorded<6, double, putDouble<&Settings::scale>>);
    // The getter of a property sits one slot before its setter, here width at 7 and 8.
    t[7] = reinterpret_cast<Fn>(&getDouble<&Settings::width>);
    t[8] = reinterpret_cast<Fn>(&recorded<8, double, putDouble<&Settings::width>>);
    t[9] = reinterpret_cast<Fn>(&getDouble<&Settings::height>);
    t[10] = reinterpret_cast<Fn>(&recorded<10, double, putDouble<&Settings::height>>);
    t[12] = reinterpret_cast<Fn>(&recorded<12, double, putDouble<&Settings::top>>);
    t[14] = reinterpret_cast<Fn>(&recorded<14, double, putDouble<&Settings::bottom>>);
    t[16] = reinterpret_cast<Fn>(&recorded<16, double, putDouble<&Settings::left>>);
    t[18] = reinterpret_cast<Fn>(&recorded<18, double, putDouble<&Settings::right>>);
    t[20] = reinterpret_cast<Fn>(&recorded<20, int, putInt<&Settings::backgrounds>>);
    t[22] = reinterpret_cast<Fn>(&recorded<22, int, putInt<&Settings::selectionOnly>>);
    t[24] = reinterpret_cast<Fn>(&recorded<24, int, putInt<&Settings::headerFooter>>);
    t[26] = reinterpret_cast<Fn>(&recorded<26, LPCWSTR, putText<&Settings::headerTitle>>);
    t[28] = reinterpret_cast<Fn>(&recorded<28, LPCWSTR, putText<&Settings::footerUri>>);
    t[30] = reinterpret_cast<Fn>(&recorded<30, LPCWSTR, putText<&Settings::pageRanges>>);
    t[32] = reinterpret_cast<Fn>(&recorded<32, int, putInt<&Settings::pagesPerSide>>);
    t[34] = reinterpret_cast<Fn>(&recorded<34, int, putInt<&Settings::copies>>);
    t[36] = reinterpret_cast<Fn>(&recorded<36, int, putInt<&Settings::collation>>);
    t[38] = reinterpret_cast<Fn>(&recorded<38, int, putInt<&Settings::colorMode>>);
    t[40] = reinterpret_cast<Fn>(&recorded<40, int, putInt<&Settings::duplex>>);
    t[42] = reinterpret_cast<Fn>(&recorded<42, int, putInt<&Settings::mediaSize>>);
    t[44] = reinterpret_cast<Fn>(&recorded<44, LPCWSTR, putText<&Settings::printerName>>);
  }
  if (webviewBase) {
    // Slots 61 to 112, 114 and 115 keep this filler, so the host reaching for one of them is
    // recorded.
    fillUnexpected<116>(g_webview16Table);
    for (int i = 3; i < 61; ++i) g_webview16Table[i] = webviewBase[i];
    g_webview16Table[0] = reinterpret_cast<Fn>(&wv16QI);
    g_webview16Table[1] = reinterpret_cast<Fn>(&wv16AddRef);
    g_webview16Table[2] = reinterpret_cast<Fn>(&wv16Release);
    g_webview16Table[113] = reinterpret_cast<Fn>(&wv16Print);
  }
  if (environmentBase) {
    fillUnexpected<15>(g_environment6Table);
    for (int i = 3; i < 8; ++i) g_environment6Table[i] = environmentBase[i];
    g_environment6Table[0] = reinterpret_cast<Fn>(&env6QI);
    g_environment6Table[1] = reinterpret_cast<Fn>(&env6AddRef);
    g_environment6Table[2] = reinterpret_cast<Fn>(&env6Release);
    g_environment6Table[14] = reinterpret_cast<Fn>(&env6CreatePrintSettings);
  }
}

}  // namespace

// Called first by the QueryInterface of the web view and of the environment. False means the IID
// is not a printing one: out and hr are untouched and the caller goes on with its own interfaces.
// True means the answer is final, even when it is a refusal.
bool fakePrintQuery(REFIID riid, void* const* base, int baseSlots, void** out, HRESULT* hr) {
  const bool webview = same(riid, kWebView16);
  if (!webview && !same(riid, kEnvironment6)) return false;
  // The slot count tells which object was asked, 61 for the web view and 8 for the environment. An
  // environment asked for ICoreWebView2_16 has 8 and is refused in every mode.
  const bool there = webview ? (g_mode != kNoWebView16 && baseSlots == 61) : (g_mode != kNoEnvironment6 && baseSlots == 8);
  // The name before the dot follows the IID, not the object asked. A refusal reads
  // "WebView.QueryInterface(WebView16) refused".
  rec(std::wstring(webview ? L"WebView" : L"Environment") + L".QueryInterface(" +
      (webview ? L"WebView16" : L"Environment6") + L")" + (there ? L"" : L" refused"));
  if (!there) {
    *out = nullptr;
    *hr = E_NOINTERFACE;
    return true;
  }
  // Must come before the pointer is handed out, since the host may call through the table at once.
  build(webview ? base : nullptr, webview ? nullptr : base);
  if (webview) {
    // The pointer carries a reference the host has to release.
    ++g_webview16Refs;
    *out = &g_webview16;
  } else {
    ++g_environment6Refs;
    *out = &g_environment6;
  }
  *hr = S_OK;
  return true;
}

// ---- controls for the tests ----
// mode: 0 every interface, 1 no ICoreWebView2_16, 2 no ICoreWebView2Environment6,
// 3 no ICoreWebView2PrintSettings2. Print returns `printResult`; a print it starts ends
// with `completionCode` and `status` (COREWEBVIEW2_PRINT_STATUS).
FAKE_EXPORT void __stdcall FakeWV2_SetPrint(int mode, HRESULT printResult, HRESULT completionCode, int status) {
  g_mode = mode;
  g_printResult = printResult;
  g_completionCode = completionCode;
  g_status = status;
}
// Reference counts are left alone, because the host may still hold what they count; completions
// already queued still run.
FAKE_EXPORT void __stdcall FakeWV2_PrintReset() {
  g_record.clear();
  FakeWV2_SetPrint(kFull, S_OK, S_OK, 0);
}
// The pointer is good until the next call, which rebuilds the text. An empty record gives an empty
// string.
FAKE_EXPORT const wchar_t* __stdcall FakeWV2_PrintCalls() {
  g_joined.clear();
  for (const auto& c : g_record) g_joined += c + L"\n";
  return g_joined.c_str();
}
// References still held by the host: ICoreWebView2_16, Environment6, live settings objects
// and print handlers the engine holds (prints not yet completed).
FAKE_EXPORT void __stdcall FakeWV2_PrintRefs(long* webview16, long* environment6, long* settings, long* handlers) {
  *webview16 = g_webview16Refs;
  *environment6 = g_environment6Refs;
  *settings = g_settingsLive;
  *handlers = g_handlerRefs;
}
