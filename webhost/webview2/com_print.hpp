/*
 * Lays out the binary tables through which the program prints a web page on a chosen printer, to
 * PDF or through a print dialog. A caller asks the environment for Environment6 and the web view
 * for WebView16 by their IIDs, has the environment create a settings object, fills it through the
 * put methods and passes it to a print call. The outcome of Print comes back later through
 * PrintCompletedHandler. What the engine sees is the position of a method in its table, not its
 * name, so declaration order is the contract throughout.
 */
#pragma once
// Our own declarations of the WebView2 printing interfaces (printing without the dialog),
// written from the ABI facts sheet. Slots of the later web view and environment
// interfaces that printing does not use are declared as numbered placeholders only to
// keep the tables in order: they are never called.
#include "webhost/webview2/com.hpp"

namespace vn::wv2 {

// Each IID belongs to the struct of the same name. QueryInterface hands back an untyped pointer,
// so asking with one IID and casting to another struct compiles, yet calls go through the wrong
// table.
inline constexpr GUID IID_WebView16 = {0x0EB34DC9, 0x9F91, 0x41E1, {0x86, 0x39, 0x95, 0xCD, 0x59, 0x43, 0x90, 0x6B}};
inline constexpr GUID IID_Environment6 = {0xE59EE362, 0xACBD, 0x4857, {0x9A, 0x8E, 0xD3, 0x64, 0x4D, 0x94, 0x59, 0xA9}};
inline constexpr GUID IID_PrintSettings = {0x377F3721, 0xC74E, 0x48CA, {0x8D, 0xB1, 0xDF, 0x68, 0xE5, 0x1D, 0x60, 0xE2}};
inline constexpr GUID IID_PrintSettings2 = {0xCA7F0E1F, 0x3484, 0x41D1, {0x8C, 0x1A, 0x65, 0xCD, 0x44, 0xA6, 0x3F, 0x8D}};
inline constexpr GUID IID_PrintCompletedHandler = {0x8FD80075, 0xED08, 0x42DB, {0x85, 0x70, 0xF5, 0xD1, 0x49, 0x77, 0x46, 0x1E}};

// These enums cross the binary boundary as plain 32-bit integers. The fixed int type and the
// explicit values are therefore part of the interface, and renumbering one changes what the engine
// is told.
enum PrintStatus : int { PRINT_STATUS_SUCCEEDED = 0, PRINT_STATUS_PRINTER_UNAVAILABLE = 1, PRINT_STATUS_OTHER_ERROR = 2 };
enum PrintOrientation : int { PRINT_ORIENTATION_PORTRAIT = 0, PRINT_ORIENTATION_LANDSCAPE = 1 };
enum PrintDialogKind : int { PRINT_DIALOG_KIND_BROWSER = 0, PRINT_DIALOG_KIND_SYSTEM = 1 };
enum PrintCollation : int { PRINT_COLLATION_DEFAULT = 0, PRINT_COLLATION_COLLATED = 1, PRINT_COLLATION_UNCOLLATED = 2 };
enum PrintColorMode : int { PRINT_COLOR_MODE_DEFAULT = 0, PRINT_COLOR_MODE_COLOR = 1, PRINT_COLOR_MODE_GRAYSCALE = 2 };
enum PrintDuplex : int {
  PRINT_DUPLEX_DEFAULT = 0,
  PRINT_DUPLEX_ONE_SIDED = 1,
  PRINT_DUPLEX_TWO_SIDED_LONG_EDGE = 2,
  PRINT_DUPLEX_TWO_SIDED_SHORT_EDGE = 3
};
enum PrintMediaSize : int { PRINT_MEDIA_SIZE_DEFAULT = 0, PRINT_MEDIA_SIZE_CUSTOM = 1 };

// Declared early because WebView16 and Environment6 take pointers to it before its table is laid
// out below.
struct PrintSettings;

// Runs in the opposite direction from the other tables here: the program implements it and the
// engine calls it. Invoke must stay the first method after the three of IUnknown.
struct PrintCompletedHandler : IUnknown {
  // Both values need checking. The call can complete with a success code while result is
  // PRINT_STATUS_PRINTER_UNAVAILABLE, and then nothing was printed.
  virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode, PrintStatus result) = 0;  // 3
};

// Each use adds one table entry. The number only makes the name unique, so VN_WV2_YER(61) declares
// yer61; the slot itself comes from the position in the struct. Removing or repeating a use shifts
// every later method.
#define VN_WV2_YER(n) virtual HRESULT STDMETHODCALLTYPE yer##n() = 0;

// ICoreWebView2_16: slots 61-115 (ICoreWebView2_2 to _16). Only the printing members
// carry their names and parameters.
struct WebView16 : WebView {
  // Correct only while WebView ends at slot 60. The 19 placeholders 61 to 79 then put PrintToPdf
  // at 80, which is byte offset 640 in a table of 8-byte pointers.
  VN_WV2_YER(61) VN_WV2_YER(62) VN_WV2_YER(63) VN_WV2_YER(64) VN_WV2_YER(65) VN_WV2_YER(66) VN_WV2_YER(67)
  VN_WV2_YER(68) VN_WV2_YER(69) VN_WV2_YER(70) VN_WV2_YER(71) VN_WV2_YER(72) VN_WV2_YER(73) VN_WV2_YER(74)
  VN_WV2_YER(75) VN_WV2_YER(76) VN_WV2_YER(77) VN_WV2_YER(78) VN_WV2_YER(79)
  virtual HRESULT STDMETHODCALLTYPE PrintToPdf(LPCWSTR resultFilePath, PrintSettings* settings, IUnknown* handler) = 0;  // 80
  // Thirty-two placeholders, 81 to 112, bring Print to slot 113.
  VN_WV2_YER(81) VN_WV2_YER(82) VN_WV2_YER(83) VN_WV2_YER(84) VN_WV2_YER(85) VN_WV2_YER(86) VN_WV2_YER(87)
  VN_WV2_YER(88) VN_WV2_YER(89) VN_WV2_YER(90) VN_WV2_YER(91) VN_WV2_YER(92) VN_WV2_YER(93) VN_WV2_YER(94)
  VN_WV2_YER(95) VN_WV2_YER(96) VN_WV2_YER(97) VN_WV2_YER(98) VN_WV2_YER(99) VN_WV2_YER(100) VN_WV2_YER(101)
  VN_WV2_YER(102) VN_WV2_YER(103) VN_WV2_YER(104) VN_WV2_YER(105) VN_WV2_YER(106) VN_WV2_YER(107)
  VN_WV2_YER(108) VN_WV2_YER(109) VN_WV2_YER(110) VN_WV2_YER(111) VN_WV2_YER(112)
  virtual HRESULT STDMETHODCALLTYPE Print(PrintSettings* printSettings, PrintCompletedHandler* handler) = 0;  // 113
  // Takes no handler, so the returned HRESULT is the only report the caller gets.
  virtual HRESULT STDMETHODCALLTYPE ShowPrintUI(PrintDialogKind printDialogKind) = 0;                        // 114
  // As in PrintToPdf, the handler is typed only as IUnknown, so the compiler can't check it. The
  // object must implement the completion interface of this particular method; a
  // PrintCompletedHandler does not fit.
  virtual HRESULT STDMETHODCALLTYPE PrintToPdfStream(PrintSettings* printSettings, IUnknown* handler) = 0;  // 115
};

// ICoreWebView2Environment6: slots 8-13 (Environment2 to 5), then CreatePrintSettings.
struct Environment6 : Environment {
  // Six placeholders follow an Environment table that must end at slot 7, which puts
  // CreatePrintSettings at 14. By COM rules the caller owns the reference it returns and must
  // release it.
  VN_WV2_YER(8) VN_WV2_YER(9) VN_WV2_YER(10) VN_WV2_YER(11) VN_WV2_YER(12) VN_WV2_YER(13)
  virtual HRESULT STDMETHODCALLTYPE CreatePrintSettings(PrintSettings** value) = 0;  // 14
};

#undef VN_WV2_YER

// Properties come in pairs, get on the odd slot and put on the next even one. Counting from zero,
// property k starts at 3 + 2k: MarginLeft is number 6, so 15 and 16.
struct PrintSettings : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Orientation(PrintOrientation*) = 0;         // 3
  virtual HRESULT STDMETHODCALLTYPE put_Orientation(PrintOrientation) = 0;          // 4
  virtual HRESULT STDMETHODCALLTYPE get_ScaleFactor(double*) = 0;                   // 5
  virtual HRESULT STDMETHODCALLTYPE put_ScaleFactor(double) = 0;                    // 6
  virtual HRESULT STDMETHODCALLTYPE get_PageWidth(double*) = 0;                     // 7
  virtual HRESULT STDMETHODCALLTYPE put_PageWidth(double) = 0;                      // 8
  virtual HRESULT STDMETHODCALLTYPE get_PageHeight(double*) = 0;                    // 9
  virtual HRESULT STDMETHODCALLTYPE put_PageHeight(double) = 0;                     // 10
  virtual HRESULT STDMETHODCALLTYPE get_MarginTop(double*) = 0;                     // 11
  virtual HRESULT STDMETHODCALLTYPE put_MarginTop(double) = 0;                      // 12
  virtual HRESULT STDMETHODCALLTYPE get_MarginBottom(double*) = 0;                  // 13
  virtual HRESULT STDMETHODCALLTYPE put_MarginBottom(double) = 0;                   // 14
  virtual HRESULT STDMETHODCALLTYPE get_MarginLeft(double*) = 0;                    // 15
  virtual HRESULT STDMETHODCALLTYPE put_MarginLeft(double) = 0;                     // 16
  virtual HRESULT STDMETHODCALLTYPE get_MarginRight(double*) = 0;                   // 17
  virtual HRESULT STDMETHODCALLTYPE put_MarginRight(double) = 0;                    // 18
  // BOOL is a four-byte integer. Passing the address of a C++ bool would let the getter write past
  // it.
  virtual HRESULT STDMETHODCALLTYPE get_ShouldPrintBackgrounds(BOOL*) = 0;          // 19
  virtual HRESULT STDMETHODCALLTYPE put_ShouldPrintBackgrounds(BOOL) = 0;           // 20
  virtual HRESULT STDMETHODCALLTYPE get_ShouldPrintSelectionOnly(BOOL*) = 0;        // 21
  virtual HRESULT STDMETHODCALLTYPE put_ShouldPrintSelectionOnly(BOOL) = 0;         // 22
  virtual HRESULT STDMETHODCALLTYPE get_ShouldPrintHeaderAndFooter(BOOL*) = 0;      // 23
  virtual HRESULT STDMETHODCALLTYPE put_ShouldPrintHeaderAndFooter(BOOL) = 0;       // 24
  // By COM convention a string returned through LPWSTR* is the caller's to free with
  // CoTaskMemFree.
  virtual HRESULT STDMETHODCALLTYPE get_HeaderTitle(LPWSTR*) = 0;                   // 25
  virtual HRESULT STDMETHODCALLTYPE put_HeaderTitle(LPCWSTR) = 0;                   // 26
  virtual HRESULT STDMETHODCALLTYPE get_FooterUri(LPWSTR*) = 0;                     // 27
  virtual HRESULT STDMETHODCALLTYPE put_FooterUri(LPCWSTR) = 0;                     // 28
};

// Continues the PrintSettings table at slot 29. CreatePrintSettings returns the base type, so get
// this one through QueryInterface with IID_PrintSettings2; a plain cast would call past the end of
// the table if the runtime lacks it.
struct PrintSettings2 : PrintSettings {
  virtual HRESULT STDMETHODCALLTYPE get_PageRanges(LPWSTR*) = 0;                    // 29
  virtual HRESULT STDMETHODCALLTYPE put_PageRanges(LPCWSTR) = 0;                    // 30
  virtual HRESULT STDMETHODCALLTYPE get_PagesPerSide(INT32*) = 0;                   // 31
  virtual HRESULT STDMETHODCALLTYPE put_PagesPerSide(INT32) = 0;                    // 32
  virtual HRESULT STDMETHODCALLTYPE get_Copies(INT32*) = 0;                         // 33
  virtual HRESULT STDMETHODCALLTYPE put_Copies(INT32) = 0;                          // 34
  virtual HRESULT STDMETHODCALLTYPE get_Collation(PrintCollation*) = 0;             // 35
  virtual HRESULT STDMETHODCALLTYPE put_Collation(PrintCollation) = 0;              // 36
  virtual HRESULT STDMETHODCALLTYPE get_ColorMode(PrintColorMode*) = 0;             // 37
  virtual HRESULT STDMETHODCALLTYPE put_ColorMode(PrintColorMode) = 0;              // 38
  virtual HRESULT STDMETHODCALLTYPE get_Duplex(PrintDuplex*) = 0;                   // 39
  virtual HRESULT STDMETHODCALLTYPE put_Duplex(PrintDuplex) = 0;                    // 40
  virtual HRESULT STDMETHODCALLTYPE get_MediaSize(PrintMediaSize*) = 0;             // 41
  virtual HRESULT STDMETHODCALLTYPE put_MediaSize(PrintMediaSize) = 0;              // 42
  // Same pairing, now from 29: PrinterName is number 7, so 29 + 14 = 43.
  virtual HRESULT STDMETHODCALLTYPE get_PrinterName(LPWSTR*) = 0;                   // 43
  virtual HRESULT STDMETHODCALLTYPE put_PrinterName(LPCWSTR) = 0;                   // 44
};

}  // namespace vn::wv2
