#include "message_box.hpp"

#include <vector>

namespace vn::e2e {
namespace {

// Control ids inside the system's message box: the text and the icon.
constexpr int kMetinId = 0xFFFF;
constexpr int kSimgeId = 0x440;

struct Arama {
  DWORD processId;
  HWND bulunan = nullptr;
};

BOOL CALLBACK adayMi(HWND window, LPARAM data) {
  auto* arama = reinterpret_cast<Arama*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t cls[64] = {};
  GetClassNameW(window, cls, 64);
  if (owner == arama->processId && std::wstring(cls) == L"#32770" && IsWindowVisible(window)) {
    arama->bulunan = window;
    return FALSE;
  }
  return TRUE;
}

std::wstring pencereMetni(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

BOOL CALLBACK dugmeSay(HWND child, LPARAM data) {
  wchar_t cls[64] = {};
  GetClassNameW(child, cls, 64);
  if (_wcsicmp(cls, L"Button") == 0 && IsWindowVisible(child)) {
    reinterpret_cast<std::vector<int>*>(data)->push_back(GetDlgCtrlID(child));
  }
  return TRUE;
}

}  // namespace

Kutu kutuBekle(HANDLE process, DWORD processId, DWORD ms) {
  Kutu kutu;
  DWORD waited = 0;
  while (waited < ms) {
    Arama arama{processId};
    EnumWindows(adayMi, reinterpret_cast<LPARAM>(&arama));
    if (arama.bulunan) {
      HWND text = GetDlgItem(arama.bulunan, kMetinId);
      if (text) {
        kutu.pencere = arama.bulunan;
        kutu.baslik = pencereMetni(arama.bulunan);
        kutu.metin = pencereMetni(text);
        HWND icon = GetDlgItem(arama.bulunan, kSimgeId);
        kutu.bilgiSimgesi = icon && IsWindowVisible(icon) &&
                            SendMessageW(icon, STM_GETICON, 0, 0) ==
                                reinterpret_cast<LRESULT>(LoadIconW(nullptr, MAKEINTRESOURCEW(32516)));  // IDI_INFORMATION
        std::vector<int> buttons;
        EnumChildWindows(arama.bulunan, dugmeSay, reinterpret_cast<LPARAM>(&buttons));
        kutu.yalnizTamam = buttons == std::vector<int>{IDOK};
        return kutu;
      }
    }
    if (WaitForSingleObject(process, 100) == WAIT_OBJECT_0) return kutu;
    waited += 100;
  }
  return kutu;
}

void tamamaBas(const Kutu& kutu) {
  PostMessageW(kutu.pencere, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(kutu.pencere, IDOK)));
}

std::wstring windowsYolu(const std::string& path) {
  std::wstring out;
  if (!path.empty() && path[0] == '/') out = L"Z:";
  for (char c : path) out.push_back(c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace vn::e2e
