// Writes the fake runtime's record (UTF-8, one call a line) to the file named by
// VN_FAKE_WV2_RECORD when the process that loaded it ends, then one line with the number
// of references the program still held on the runtime's objects.
#include <windows.h>

#include <cstdio>

extern "C" const wchar_t* __stdcall FakeWV2_Calls();
extern "C" long __stdcall FakeWV2_Live();

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_DETACH) return TRUE;
  wchar_t path[4096];
  const DWORD n = GetEnvironmentVariableW(L"VN_FAKE_WV2_RECORD", path, 4096);
  if (n == 0 || n >= 4096) return TRUE;
  const wchar_t* calls = FakeWV2_Calls();
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, calls, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return TRUE;
  char* text = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, static_cast<SIZE_T>(bytes)));
  if (text == nullptr) return TRUE;
  WideCharToMultiByte(CP_UTF8, 0, calls, -1, text, bytes, nullptr, nullptr);
  HANDLE f = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(f, text, static_cast<DWORD>(bytes - 1), &written, nullptr);
    char live[40];
    const int n = std::snprintf(live, sizeof live, "Live references: %ld\n", FakeWV2_Live());
    if (n > 0) WriteFile(f, live, static_cast<DWORD>(n), &written, nullptr);
    CloseHandle(f);
  }
  HeapFree(GetProcessHeap(), 0, text);
  return TRUE;
}
