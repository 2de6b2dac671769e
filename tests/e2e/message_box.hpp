#pragma once
// Finding and answering another process's message box, the way a user would see it.
#include <windows.h>

#include <string>

namespace vn::e2e {

struct Kutu {
  HWND pencere = nullptr;
  std::wstring baslik;  // caption
  std::wstring metin;   // the message text
  bool bilgiSimgesi = false;  // the information icon is shown
  bool yalnizTamam = false;   // OK is the only button
};

// A visible top-level window of the process with the given class; null when none.
HWND gorunurPencere(DWORD processId, const wchar_t* sinif);

// Waits up to `ms` for a message box (dialog class #32770) of the process; empty when
// none appeared or the process ended first.
Kutu kutuBekle(HANDLE process, DWORD processId, DWORD ms);

// Waits up to `ms` until the box shows the information icon: a box just up may not have painted
// it yet on a loaded machine. False when it never does.
bool bilgiSimgesiBekle(const Kutu& kutu, DWORD ms);

// Presses OK.
void tamamaBas(const Kutu& kutu);

// "C:\x\y" from a path as the test arguments give it ("/x/y" is Wine's drive Z:).
std::wstring windowsYolu(const std::string& path);

std::string utf8(const std::wstring& text);

}  // namespace vn::e2e
