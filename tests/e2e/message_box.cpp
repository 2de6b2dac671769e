/*
 * Finds a message box of another process, reads what it shows and presses its OK button.
 * `kutuBekle` polls for the dialog and fills a `Kutu`, whose window handle the later calls use.
 * The icon is judged from screen pixels, so the tests need a visible desktop, and a box not yet
 * painted can be checked again with `bilgiSimgesiBekle`.
 */
#include "message_box.hpp"

#include <vector>

namespace vn::e2e {
namespace {

// Control ids inside the system's message box: the text and the icon.
constexpr int kMetinId = 0xFFFF;
constexpr int kSimgeId = 0x440;

// Carries the search terms into the `EnumWindows` callback and the window found back out.
struct Arama {
  DWORD processId;
  const wchar_t* sinif;
  HWND bulunan = nullptr;
};

BOOL CALLBACK adayMi(HWND window, LPARAM data) {
  auto* arama = reinterpret_cast<Arama*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t cls[64] = {};
  GetClassNameW(window, cls, 64);
  if (owner == arama->processId && std::wstring(cls) == arama->sinif && IsWindowVisible(window)) {
    arama->bulunan = window;
    // FALSE stops the enumeration at the first match; going on would let a later window replace
    // it.
    return FALSE;
  }
  return TRUE;
}

// The buffer has one extra place for the terminator, and the resize cuts it to the characters
// really copied. A window without text gives an empty string.
std::wstring pencereMetni(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

// Gathers the control ids of the visible buttons. It always returns TRUE so that every child is
// visited, as a missed button would make OK look like the only one.
BOOL CALLBACK dugmeSay(HWND child, LPARAM data) {
  wchar_t cls[64] = {};
  GetClassNameW(child, cls, 64);
  if (_wcsicmp(cls, L"Button") == 0 && IsWindowVisible(child)) {
    reinterpret_cast<std::vector<int>*>(data)->push_back(GetDlgCtrlID(child));
  }
  return TRUE;
}


// The icon handle belongs to the other process, so the icon is compared as the user
// sees it: the control's pixels on screen against each standard message-box icon drawn
// on the same background. The information icon must be the one that fits best.
std::vector<COLORREF> pikseller(HDC dc, int w, int h) {
  // Row by row from the top left, so pictures of equal size can be compared index by index.
  std::vector<COLORREF> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.push_back(GetPixel(dc, x, y));
  return out;
}

// Also false for a missing, hidden or zero-sized control, so callers may pass the result of
// `GetDlgItem` unchecked.
bool bilgiSimgesiMi(HWND control) {
  if (!control || !IsWindowVisible(control)) return false;
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RECT rect;
  GetClientRect(control, &rect);
  int w = rect.right, h = rect.bottom;
  if (w <= 0 || h <= 0) return false;
  // The picture is copied from the whole screen, so the control's corner is needed in screen
  // coordinates.
  POINT origin{0, 0};
  ClientToScreen(control, &origin);

  HDC screen = GetDC(nullptr);
  HDC shot = CreateCompatibleDC(screen);
  HBITMAP shotBits = CreateCompatibleBitmap(screen, w, h);
  SelectObject(shot, shotBits);
  BitBlt(shot, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
  std::vector<COLORREF> seen = pikseller(shot, w, h);

  const int icons[] = {32516 /* information */, 32515 /* warning */, 32513 /* error */, 32514 /* question */};
  int best = -1;
  // One more than the largest possible difference, so the first icon always becomes the best so
  // far.
  std::size_t bestDiff = seen.size() + 1;
  for (int i = 0; i < 4; ++i) {
    HDC draw = CreateCompatibleDC(screen);
    HBITMAP drawBits = CreateCompatibleBitmap(screen, w, h);
    SelectObject(draw, drawBits);
    // Takes the top left pixel as the background, which relies on the icon not covering that
    // corner.
    HBRUSH background = CreateSolidBrush(seen.front());
    FillRect(draw, &rect, background);
    DeleteObject(background);
    DrawIconEx(draw, 0, 0, LoadIconW(nullptr, MAKEINTRESOURCEW(icons[i])), 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
    std::vector<COLORREF> drawn = pikseller(draw, w, h);
    std::size_t diff = 0;
    for (std::size_t k = 0; k < seen.size(); ++k) diff += seen[k] != drawn[k];
    // Strictly less, so on a tie the earlier icon stays, and the information icon is the first in
    // the list.
    if (diff < bestDiff) {
      bestDiff = diff;
      best = i;
    }
    // The context goes first, because a bitmap cannot be deleted while it is still selected into
    // one.
    DeleteDC(draw);
    DeleteObject(drawBits);
  }
  DeleteDC(shot);
  DeleteObject(shotBits);
  ReleaseDC(nullptr, screen);
  // Being the best fit is not enough; fewer than a tenth of the pixels may differ. For 32 by 32,
  // 1024 pixels, 102 differences pass and 103 do not.
  return best == 0 && bestDiff * 10 < seen.size();
}

}  // namespace

HWND gorunurPencere(DWORD processId, const wchar_t* sinif) {
  Arama arama{processId, sinif};
  // `EnumWindows` returns only after the last callback, so passing the address of a local is fine.
  EnumWindows(adayMi, reinterpret_cast<LPARAM>(&arama));
  return arama.bulunan;
}

Kutu kutuBekle(HANDLE process, DWORD processId, DWORD ms) {
  Kutu kutu;
  DWORD waited = 0;
  while (waited < ms) {
    if (HWND bulunan = gorunurPencere(processId, L"#32770")) {
      HWND text = GetDlgItem(bulunan, kMetinId);
      // Other dialogs share this class; one without the text control is passed over and the
      // polling goes on.
      if (text) {
        kutu.pencere = bulunan;
        kutu.baslik = pencereMetni(bulunan);
        kutu.metin = pencereMetni(text);
        kutu.bilgiSimgesi = bilgiSimgesiMi(GetDlgItem(bulunan, kSimgeId));
        std::vector<int> buttons;
        EnumChildWindows(bulunan, dugmeSay, reinterpret_cast<LPARAM>(&buttons));
        kutu.yalnizTamam = buttons == std::vector<int>{IDOK};
        return kutu;
      }
    }
    // This wait is also the pause between two looks, and it ends at once when the process exits.
    // Only these pauses count towards `ms`, not the time spent looking.
    if (WaitForSingleObject(process, 100) == WAIT_OBJECT_0) return kutu;
    waited += 100;
  }
  return kutu;
}

bool bilgiSimgesiBekle(const Kutu& kutu, DWORD ms) {
  // Looks before it checks the time, so even 0 ms gives one look; 250 ms gives four, at 0, 100,
  // 200 and 300. A closed box ends the wait early.
  for (DWORD waited = 0;; waited += 100) {
    if (bilgiSimgesiMi(GetDlgItem(kutu.pencere, kSimgeId))) return true;
    if (waited >= ms || !IsWindow(kutu.pencere)) return false;
    Sleep(100);
  }
}

void tamamaBas(const Kutu& kutu) {
  // Sends what the dialog would get from a real click. Posting does not wait for the other process
  // to handle it, so the caller has to wait for the effect.
  PostMessageW(kutu.pencere, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(kutu.pencere, IDOK)));
}

std::wstring windowsYolu(const std::string& path) {
  std::wstring out;
  if (!path.empty() && path[0] == '/') out = L"Z:";
  // The step through `unsigned char` stops bytes above 127 from being sign-extended: 0xE7 becomes
  // 0x00E7, not 0xFFE7.
  for (char c : path) out.push_back(c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8(const std::wstring& text) {
  // The first call only measures. The length is passed explicitly, so no terminator is counted in
  // `n`.
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace vn::e2e
