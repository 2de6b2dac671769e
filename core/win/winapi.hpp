#pragma once
// The Windows operations the shell relies on, over our own portable types.
//
// Two implementations sit behind this header and the build links one of them:
// win32/ calls the real API (each procedure resolved by name on its first call, no
// library loaded before), sim/ is an in-memory Windows for Linux tests and the
// development host (its controls are in core/win/sim/sim.hpp).
//
// The operations keep the Win32 names and argument order so that code above the seam
// reads like the Windows code it stands for. Texts are UTF-16 (`char16_t`); a null
// text pointer means what it means to Windows (no text). Constants live in small
// namespaces (wm::Close, sw::Maximize, ...) because <windows.h> owns the WM_* macros.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vn::win {

// ---------------------------------------------------------------------------------
// Handles and plain records
// ---------------------------------------------------------------------------------

using Hwnd = struct HwndOpaque*;
using Hmonitor = struct HmonitorOpaque*;
using Hicon = struct HiconOpaque*;
using Hinstance = struct HinstanceOpaque*;  // also a module handle
using Hmenu = struct HmenuOpaque*;
using Hcursor = struct HcursorOpaque*;
using Hbrush = struct HbrushOpaque*;

using Wparam = std::uintptr_t;
using Lparam = std::intptr_t;
using Lresult = std::intptr_t;
using Hresult = std::int32_t;

// Same shape as WNDPROC on x64 (one calling convention there).
using Wndproc = Lresult (*)(Hwnd, std::uint32_t, Wparam, Lparam);

struct Point {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

struct Rect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

// One message as GetMessageW hands it out.
struct Msg {
  Hwnd hwnd = nullptr;
  std::uint32_t message = 0;
  Wparam wParam = 0;
  Lparam lParam = 0;
  std::uint32_t time = 0;
  Point pt;
};

// The record WM_GETMINMAXINFO's lParam points to (MINMAXINFO layout).
struct MinMaxInfo {
  Point ptReserved;
  Point ptMaxSize;
  Point ptMaxPosition;
  Point ptMinTrackSize;
  Point ptMaxTrackSize;
};

// The record WM_NCCREATE's and WM_CREATE's lParam points to (CREATESTRUCTW layout).
struct CreateStruct {
  void* lpCreateParams = nullptr;
  Hinstance hInstance = nullptr;
  Hmenu hMenu = nullptr;
  Hwnd hwndParent = nullptr;
  std::int32_t cy = 0;
  std::int32_t cx = 0;
  std::int32_t y = 0;
  std::int32_t x = 0;
  std::int32_t style = 0;
  const char16_t* lpszName = nullptr;
  const char16_t* lpszClass = nullptr;
  std::uint32_t dwExStyle = 0;
};

// WNDCLASSEXW without its size field (the layer fills that in).
struct WindowClass {
  std::uint32_t style = 0;
  Wndproc lpfnWndProc = nullptr;
  std::int32_t cbClsExtra = 0;
  std::int32_t cbWndExtra = 0;
  Hinstance hInstance = nullptr;
  Hicon hIcon = nullptr;
  Hcursor hCursor = nullptr;
  Hbrush hbrBackground = nullptr;
  const char16_t* lpszMenuName = nullptr;
  const char16_t* lpszClassName = nullptr;
  Hicon hIconSm = nullptr;
};

// WINDOWPLACEMENT: eleven 32-bit fields, 44 bytes.
struct yerlesim {
  std::uint32_t Length = 44;
  std::uint32_t Flags = 0;
  std::uint32_t ShowCmd = 0;
  std::int32_t MinX = 0;
  std::int32_t MinY = 0;
  std::int32_t MaxX = 0;
  std::int32_t MaxY = 0;
  std::int32_t L = 0;
  std::int32_t T = 0;
  std::int32_t R = 0;
  std::int32_t B = 0;
};
static_assert(sizeof(yerlesim) == 44);

// MONITORINFO: 40 bytes.
struct monitor {
  std::uint32_t Size = 40;
  std::int32_t ML = 0;
  std::int32_t MT = 0;
  std::int32_t MR = 0;
  std::int32_t MB = 0;
  std::int32_t WL = 0;
  std::int32_t WT = 0;
  std::int32_t WR = 0;
  std::int32_t WB = 0;
  std::uint32_t Flags = 0;
};
static_assert(sizeof(monitor) == 40);

// A resource number where Windows takes a name (MAKEINTRESOURCEW).
inline const char16_t* kaynakNo(std::uint16_t no) {
  return reinterpret_cast<const char16_t*>(static_cast<std::uintptr_t>(no));
}

// ---------------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------------

namespace wm {
inline constexpr std::uint32_t Null = 0x0000, Create = 0x0001, Destroy = 0x0002, Move = 0x0003,
                               Size = 0x0005, Activate = 0x0006, SetFocus = 0x0007,
                               KillFocus = 0x0008, SetText = 0x000C, GetText = 0x000D,
                               Paint = 0x000F, Close = 0x0010, Quit = 0x0012,
                               ShowWindow = 0x0018, GetMinMaxInfo = 0x0024,
                               WindowPosChanged = 0x0047, GetIcon = 0x007F, SetIcon = 0x0080,
                               NcCreate = 0x0081, NcDestroy = 0x0082, NcLButtonDown = 0x00A1,
                               KeyDown = 0x0100, Char = 0x0102, Command = 0x0111,
                               SysCommand = 0x0112, Timer = 0x0113, Moving = 0x0216,
                               User = 0x0400, App = 0x8000;
}
namespace wa {  // WM_ACTIVATE wParam
inline constexpr Wparam Inactive = 0, Active = 1, ClickActive = 2;
}
namespace sizetype {  // WM_SIZE wParam
inline constexpr Wparam Restored = 0, Minimized = 1, Maximized = 2;
}
namespace sw {
inline constexpr int Hide = 0, ShowNormal = 1, ShowMinimized = 2, Maximize = 3,
                     ShowMaximized = 3, ShowNoActivate = 4, Show = 5, Minimize = 6,
                     ShowMinNoActive = 7, ShowNa = 8, Restore = 9, ShowDefault = 10;
}
namespace swp {
inline constexpr std::uint32_t NoSize = 0x0001, NoMove = 0x0002, NoZOrder = 0x0004,
                               NoActivate = 0x0010, FrameChanged = 0x0020,
                               ShowWindow = 0x0040, HideWindow = 0x0080,
                               NoOwnerZOrder = 0x0200;
}
namespace ws {
inline constexpr std::uint32_t Overlapped = 0x00000000, Popup = 0x80000000,
                               Child = 0x40000000, Minimize = 0x20000000,
                               Visible = 0x10000000, Disabled = 0x08000000,
                               ClipSiblings = 0x04000000, ClipChildren = 0x02000000,
                               Maximize = 0x01000000, Caption = 0x00C00000,
                               Border = 0x00800000, DlgFrame = 0x00400000,
                               VScroll = 0x00200000, HScroll = 0x00100000,
                               SysMenu = 0x00080000, ThickFrame = 0x00040000,
                               MinimizeBox = 0x00020000, MaximizeBox = 0x00010000,
                               OverlappedWindow = 0x00CF0000;
}
namespace gwl {
inline constexpr int WndProc = -4, HInstance = -6, HwndParent = -8, Id = -12, Style = -16,
                     ExStyle = -20, UserData = -21;
}
namespace ga {
inline constexpr std::uint32_t Parent = 1, Root = 2, RootOwner = 3;
}
namespace mb {
inline constexpr std::uint32_t Ok = 0x0, OkCancel = 0x1, YesNo = 0x4, IconError = 0x10,
                               IconQuestion = 0x20, IconWarning = 0x30,
                               IconInformation = 0x40, TopMost = 0x40000;
}
namespace id {  // message-box answers
inline constexpr int Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
}
namespace monitorflag {
inline constexpr std::uint32_t DefaultToNull = 0, DefaultToPrimary = 1, DefaultToNearest = 2;
inline constexpr std::uint32_t Primary = 1;  // monitor::Flags
}
namespace image {
inline constexpr std::uint32_t Bitmap = 0, Icon = 1, Cursor = 2;
}
namespace lr {
inline constexpr std::uint32_t DefaultColor = 0x0000, LoadFromFile = 0x0010,
                               DefaultSize = 0x0040, Shared = 0x8000;
}
namespace icon {  // WM_SETICON wParam
inline constexpr Wparam Small = 0, Big = 1;
}
namespace sm {
inline constexpr int CxScreen = 0, CyScreen = 1, CyCaption = 4, CxFixedFrame = 7,
                     CyFixedFrame = 8, CxIcon = 11, CyIcon = 12, CyMenu = 15, CxMinTrack = 34,
                     CyMinTrack = 35, CxFrame = 32, CyFrame = 33, CxSmIcon = 49, CySmIcon = 50,
                     CxMaximized = 61, CyMaximized = 62, XVirtualScreen = 76,
                     YVirtualScreen = 77, CxVirtualScreen = 78, CyVirtualScreen = 79,
                     CMonitors = 80, CxPaddedBorder = 92;
}
namespace dwma {
inline constexpr std::uint32_t UseImmersiveDarkModeOld = 19, UseImmersiveDarkMode = 20,
                               CaptionColor = 35, TextColor = 36;
}
namespace coinit {
inline constexpr std::uint32_t MultiThreaded = 0x0, ApartmentThreaded = 0x2;
}
namespace hr {
inline constexpr Hresult Ok = 0, False = 1;
inline constexpr Hresult NotImpl = static_cast<Hresult>(0x80004001u);
inline constexpr Hresult Fail = static_cast<Hresult>(0x80004005u);
inline constexpr Hresult InvalidArg = static_cast<Hresult>(0x80070057u);
inline constexpr Hresult ChangedMode = static_cast<Hresult>(0x80010106u);  // RPC_E_CHANGED_MODE
}
inline constexpr int CwUseDefault = static_cast<int>(0x80000000u);
inline constexpr std::uint16_t IdiApplication = 32512;
inline constexpr std::uint32_t CreateNoWindow = 0x08000000;  // process creation flag
inline constexpr Hwnd HwndTop = nullptr;

// ---------------------------------------------------------------------------------
// Message boxes and the taskbar identity (user32, shell32)
// ---------------------------------------------------------------------------------

// Modal until closed; returns the button pressed (id::Yes, id::Ok, ...), 0 on failure.
int MessageBoxW(Hwnd owner, const char16_t* text, const char16_t* caption, std::uint32_t type);
Hresult SetCurrentProcessExplicitAppUserModelID(const char16_t* appId);

// ---------------------------------------------------------------------------------
// Window class, windows (user32)
// ---------------------------------------------------------------------------------

// Returns the class atom, 0 when it fails (a class of that name already exists).
std::uint16_t RegisterClassExW(const WindowClass& wc);
Hwnd CreateWindowExW(std::uint32_t exStyle, const char16_t* className, const char16_t* windowName,
                     std::uint32_t style, int x, int y, int width, int height, Hwnd parent,
                     Hmenu menu, Hinstance instance, void* param);
bool ShowWindow(Hwnd hwnd, int cmdShow);  // true when it was visible before
bool UpdateWindow(Hwnd hwnd);
Hwnd SetFocus(Hwnd hwnd);  // the window that had the focus
Hwnd GetFocus();
bool DestroyWindow(Hwnd hwnd);
Lresult DefWindowProcW(Hwnd hwnd, std::uint32_t msg, Wparam wParam, Lparam lParam);
bool SetWindowTextW(Hwnd hwnd, const char16_t* text);
std::u16string GetWindowTextW(Hwnd hwnd);
bool IsWindow(Hwnd hwnd);  // any thread
bool IsWindowVisible(Hwnd hwnd);
bool IsZoomed(Hwnd hwnd);  // maximised
bool IsIconic(Hwnd hwnd);  // minimised
Hwnd FindWindowW(const char16_t* className, const char16_t* windowName);
Hwnd GetAncestor(Hwnd hwnd, std::uint32_t flags);

// ---------------------------------------------------------------------------------
// Messages and the loop (user32)
// ---------------------------------------------------------------------------------

// Blocks until a message is there. 0 on WM_QUIT, -1 on error, otherwise nonzero.
int GetMessageW(Msg* msg, Hwnd hwnd, std::uint32_t filterMin, std::uint32_t filterMax);
bool TranslateMessage(const Msg* msg);
Lresult DispatchMessageW(const Msg* msg);
bool IsDialogMessageW(Hwnd dialog, Msg* msg);
void PostQuitMessage(int exitCode);
bool PostMessageW(Hwnd hwnd, std::uint32_t msg, Wparam wParam, Lparam lParam);        // any thread
bool PostThreadMessageW(std::uint32_t threadId, std::uint32_t msg, Wparam wParam,
                        Lparam lParam);                                              // any thread
Lresult SendMessageW(Hwnd hwnd, std::uint32_t msg, Wparam wParam, Lparam lParam);

// ---------------------------------------------------------------------------------
// Style, size and position (user32)
// ---------------------------------------------------------------------------------

std::intptr_t GetWindowLongPtrW(Hwnd hwnd, int index);
std::intptr_t SetWindowLongPtrW(Hwnd hwnd, int index, std::intptr_t value);  // the old value
bool SetWindowPos(Hwnd hwnd, Hwnd insertAfter, int x, int y, int cx, int cy, std::uint32_t flags);
bool AdjustWindowRect(Rect* rect, std::uint32_t style, bool menu);
int GetSystemMetrics(int index);
bool GetClientRect(Hwnd hwnd, Rect* rect);
bool GetWindowRect(Hwnd hwnd, Rect* rect);
// The caller sets placement->Length to 44 first; any other value fails.
bool GetWindowPlacement(Hwnd hwnd, yerlesim* placement);  // any thread
bool SetWindowPlacement(Hwnd hwnd, const yerlesim* placement);

// ---------------------------------------------------------------------------------
// Monitors (user32)
// ---------------------------------------------------------------------------------

Hmonitor MonitorFromWindow(Hwnd hwnd, std::uint32_t flags);
Hmonitor MonitorFromRect(const Rect* rect, std::uint32_t flags);
// The caller sets info->Size to 40 first.
bool GetMonitorInfoW(Hmonitor mon, monitor* info);

// ---------------------------------------------------------------------------------
// Icons (user32) and the title bar (dwmapi)
// ---------------------------------------------------------------------------------

// An icon from a resource (name = kaynakNo(n)) of `instance`, or with lr::LoadFromFile
// from a file path; null when there is none.
Hicon LoadImageW(Hinstance instance, const char16_t* name, std::uint32_t type, int cx, int cy,
                 std::uint32_t flags);
// dwmapi.dll and its procedure may be missing on a system: ask before calling.
bool DwmSetWindowAttributeAvailable();
Hresult DwmSetWindowAttribute(Hwnd hwnd, std::uint32_t attribute, const void* value,
                              std::uint32_t size);

// ---------------------------------------------------------------------------------
// Process, thread, module, COM (kernel32, ole32, shell32)
// ---------------------------------------------------------------------------------

std::uint32_t GetCurrentThreadId();
// The executable's own module for flags 0 and a null name; null when it fails.
Hinstance GetModuleHandleExW(std::uint32_t flags, const char16_t* moduleName);
// The module's full path, however long; empty optional when it cannot be read.
std::optional<std::u16string> GetModuleFileNameW(Hinstance module);
std::u16string GetCommandLineW();
// The command line split by the rules of CommandLineToArgvW (element 0 is the program).
std::vector<std::u16string> CommandLineToArgvW(const char16_t* commandLine);
Hresult CoInitializeEx(void* reserved, std::uint32_t coInit);
void* CoTaskMemAlloc(std::size_t size);
void CoTaskMemFree(void* memory);

// ---------------------------------------------------------------------------------
// Starting other programs
// ---------------------------------------------------------------------------------

// One program start. The command line is `program` followed by each argument quoted
// by the Windows rule (komutSatiri below), then, after one blank, `hamKuyruk`
// exactly as given (for "cmd /C <text>", whose text must reach cmd unchanged).
// A bare program name ("rundll32", "powershell") is looked for in the system folders
// and on PATH, never beside the executable or in the current folder.
struct Komut {
  std::u16string program;
  std::vector<std::u16string> argumanlar;
  std::u16string hamKuyruk;
  // Hidden: window hidden, CREATE_NO_WINDOW, standard input/output/error on the null device.
  bool gizli = false;
};

struct SurecSonucu {
  std::string hata;            // empty when the program ran; otherwise why it could not start or end
  std::uint32_t cikisKodu = 0;  // the exit code, when it ran
  // It did not end within the bound and was ended; `hata` is then "zaman aşımı".
  bool zamanAsimi = false;
  bool basladi() const { return hata.empty(); }
};

inline constexpr std::uint32_t SinirsizBekle = 0xFFFFFFFFu;

// Starts the program and does not wait. Returns the error text, empty on success.
std::string surecBaslat(const Komut& komut);
// Starts the program, waits until it ends and returns its exit code. With a bound, a
// program still running after `enFazlaMs` is ended and reported as a time-out; while it
// waits, the calling thread's windows keep receiving their messages.
SurecSonucu surecCalistir(const Komut& komut, std::uint32_t enFazlaMs = SinirsizBekle);

// The Windows command-line quoting: CommandLineToArgvW (and the C runtime) turn the
// result back into exactly `arg`. Arguments without blanks, tabs, newlines or quotes
// stay as they are; the empty argument becomes "".
std::u16string tirnakla(std::u16string_view arg);
// The whole command line of a start: program, quoted arguments, raw tail.
std::u16string komutSatiri(const Komut& komut);
// The reverse: CommandLineToArgvW's rules, program name first.
std::vector<std::u16string> argumanlaraAyir(std::u16string_view commandLine);

}  // namespace vn::win

// =================================================================================
// Operations added by other subsystems (append below, one marked block per subsystem)
// =================================================================================

// ---------------------------------------------------------------------------
// Files (installation and document store): durable writes, share-friendly reads,
// atomic replace, a lock between processes, and the few folder operations the
// shell needs.
// Paths are UTF-8 texts (converted to UTF-16 on Windows); a text that is not
// valid UTF-8 or holds a NUL names no file. Plain texts rather than
// std::filesystem keep the C++ library's locale and stream machinery, which
// std::filesystem drags in, out of the executables.
// Each operation returns the empty text on success, else the error's text.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <string_view>

namespace vn::win {

// Creates or truncates the file (mode 0644, or 0755 when `calistirilabilir`),
// writes all bytes and has them reach stable storage before returning.
std::string dosyaYazKalici(const std::string& yol, std::string_view veri, bool calistirilabilir = false);
// Reads the whole file. The file is opened so that a concurrent replace of it
// by another process is not blocked (FILE_SHARE_DELETE on Windows).
std::string dosyaOkuTamami(const std::string& yol, std::string& veri);
// Makes `yedek` hold the content of `belge` while `belge` stays in place: a hard
// link where the file system has them, else a flushed copy. An old `yedek` goes.
std::string yedekOlustur(const std::string& belge, const std::string& yedek);
// Atomically puts `yeni` in place of `hedef` (replacing it), durably: write-through
// on Windows, the folder synced on Linux. A reader holding `hedef` open briefly
// is waited for.
std::string dosyaYerineKoy(const std::string& yeni, const std::string& hedef);

enum class YolTuru { yok, dosya, klasor, bilinmiyor };
// What the path names, links followed; `bilinmiyor` when that cannot be told
// (a bad name, no access). Anything that is not a folder counts as a file.
YolTuru yolTuru(const std::string& yol);
// The folder and every missing folder above it; a folder already there is success.
std::string klasorOlustur(const std::string& yol);
// Removes a file or an empty folder; nothing there is success.
std::string yolSil(const std::string& yol);
// Removes a folder with everything in it (links are removed, never followed);
// nothing there is success.
std::string agacSil(const std::string& yol);
// The size of a file in bytes; a folder is an error.
std::string dosyaBoyutu(const std::string& yol, std::uint64_t& boyut);
// Size and last-write time of a file; the time in the system's own units (100 ns on
// Windows, ns here), for comparing only.
std::string dosyaDurumu(const std::string& yol, std::uint64_t& boyut, std::uint64_t& zaman);
// Why a write failed, told from an error text of the operations above. `saltOkunur`:
// the medium itself refuses every write (a write-protected disk, a read-only volume).
enum class YazimEngeli { diskDolu, izinYok, saltOkunur, kullanimda, diger };
YazimEngeli yazimEngeli(std::string_view hata);

// An exclusive lock between processes, held on a lock file that is never moved
// or deleted; the system drops it when its holder dies.
struct DosyaKilidi {
  std::intptr_t tutamak = -1;
  // Why the lock file could not even be opened (a folder that refuses writing); empty
  // when it was taken, or held by another.
  std::string hata;
};
// Waits at most `beklemeMs` for the lock; tutamak stays -1 when it was not taken.
DosyaKilidi dosyaKilitle(const std::string& kilitDosyasi, int beklemeMs);
void kilidiBirak(DosyaKilidi& kilit);

}  // namespace vn::win

// ---------------------------------------------------------------------------
// Program window: the process environment the engine reads when it starts.
// ---------------------------------------------------------------------------
namespace vn::win {

// Sets (or with a null value removes) a variable of this process's environment.
bool SetEnvironmentVariableW(const char16_t* name, const char16_t* value);

}  // namespace vn::win

// ---------------------------------------------------------------------------
// WebView2 runtime discovery: text values of the registry (advapi32).
// ---------------------------------------------------------------------------
namespace vn::win {

enum class KayitKoku { makine, kullanici };  // HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER

// The REG_SZ value `ad` of the key `anahtar`, read in the 32-bit registry view
// (KEY_WOW64_32KEY) as EdgeUpdate writes it; empty optional when the key or the value
// is missing or the value is not a text.
std::optional<std::u16string> kayitMetni(KayitKoku kok, const std::u16string& anahtar, const std::u16string& ad);

}  // namespace vn::win

// ---------------------------------------------------------------------------
// Printers (winspool): what the label program offers to print on.
// ---------------------------------------------------------------------------
namespace vn::win {

struct Yazici {
  std::u16string ad;
  bool varsayilan = false;  // the user's default printer
  std::int32_t dpi = 0;     // the default resolution; 0 when the driver does not tell
};

// The printers installed here and connected, in the spooler's order; empty when there
// are none or the spooler cannot be asked.
std::vector<Yazici> yazicilar();

}  // namespace vn::win
