// Starting other programs: detached, or waited for with the exit code.
#include "core/win/win32/convert.hpp"
#include "core/win/win32/resolve.hpp"

#include <string>
#include <vector>

namespace vn::win {
using namespace donustur;

namespace {

// Starts a program from a Komut and either lets it go or waits for its exit code. Both public
// entries go through baslat, which finds the full path, builds the command line and creates the
// process; an empty `hata` there means two open handles that the entry must close. A wait with a
// limit runs through mesajlarlaBekle, which keeps the thread's windows alive, and a process that
// outlasts it is terminated.
bool dosyaVar(const std::wstring& yol) {
  DWORD a = ::GetFileAttributesW(yol.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Both folder procedures return the length without the NUL, or the needed size when the buffer is
// too small; the second case is therefore treated as a failure and gives an empty text, which the
// search skips.
std::wstring klasor(UINT (WINAPI* islev)(LPWSTR, UINT)) {
  wchar_t tampon[MAX_PATH + 1];
  UINT n = islev(tampon, MAX_PATH + 1);
  return (n == 0 || n > MAX_PATH) ? std::wstring() : std::wstring(tampon, n);
}

// A bare name is looked for in the system folder, the Windows folder and then the
// absolute folders of PATH. Not beside the executable and not in the current folder,
// where CreateProcess would look first: a program of the same name in a download
// folder must not run in place of Windows' own.
std::wstring programYolu(const std::u16string& program) {
  std::wstring ad(w(program.c_str()));
  // A name with a separator or a drive colon counts as a path and is returned without checking
  // that it exists; CreateProcessW reports it if it does not.
  if (ad.find_first_of(L"\\/:") != std::wstring::npos) return ad;
  // "notepad" becomes "notepad.exe", while a name that already has a dot anywhere is kept as it
  // is.
  if (ad.find(L'.') == std::wstring::npos) ad += L".exe";
  std::vector<std::wstring> yerler{klasor(&::GetSystemDirectoryW), klasor(&::GetWindowsDirectoryW)};
  // With no buffer the result is the size including the NUL; the second call returns the length
  // without it, which trims the string.
  DWORD n = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (n > 0) {
    std::wstring path(n, L'\0');
    path.resize(::GetEnvironmentVariableW(L"PATH", path.data(), n));
    std::size_t bas = 0;
    // For "C:\a;D:\b" (9 characters) the pieces start at 0 and 5; the last one ends at 9, so `bas`
    // becomes 10 and the loop stops.
    while (bas <= path.size()) {
      std::size_t son = path.find(L';', bas);
      if (son == std::wstring::npos) son = path.size();
      std::wstring yer = path.substr(bas, son - bas);
      if (yer.size() >= 2 && yer.front() == L'"' && yer.back() == L'"') yer = yer.substr(1, yer.size() - 2);
      // Accepts "C:\x", "C:/x" and "\\server\x". An entry such as "bin" or "C:bin" depends on a
      // current folder and is dropped.
      bool mutlak = (yer.size() >= 3 && yer[1] == L':' && (yer[2] == L'\\' || yer[2] == L'/')) ||
                    (yer.size() >= 2 && yer[0] == L'\\' && yer[1] == L'\\');
      if (mutlak) yerler.push_back(yer);
      bas = son + 1;
    }
  }
  for (auto& yer : yerler) {
    if (yer.empty()) continue;
    if (yer.back() != L'\\' && yer.back() != L'/') yer += L'\\';
    if (dosyaVar(yer + ad)) return yer + ad;
  }
  return {};
}

std::string metin(const std::u16string& s) {
  if (s.empty()) return {};
  // The length is passed explicitly, so neither the count nor the output includes a terminating
  // NUL.
  int n = ::WideCharToMultiByte(CP_UTF8, 0, w(s.c_str()), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) ::WideCharToMultiByte(CP_UTF8, 0, w(s.c_str()), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

struct Baslayan {
  std::string hata;
  PROCESS_INFORMATION pi{};
};

Baslayan baslat(const Komut& komut) {
  Baslayan b;
  if (komut.program.empty()) {
    b.hata = "program adı boş";
    return b;
  }
  std::wstring yol = programYolu(komut.program);
  if (yol.empty()) {
    b.hata = metin(komut.program) + " bulunamadı";
    return b;
  }
  std::u16string satir = komutSatiri(komut);
  // CreateProcessW may write into its command line, so it needs a modifiable copy of its own.
  std::wstring satirW(w(satir.c_str()), satir.size());

  STARTUPINFOW si{};
  si.cb = sizeof si;
  DWORD bayraklar = CREATE_UNICODE_ENVIRONMENT;
  HANDLE bos = INVALID_HANDLE_VALUE;
  if (komut.gizli) {
    // TRUE makes the NUL handle inheritable; without it the child could not use it as a standard
    // stream.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    bos = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                        OPEN_EXISTING, 0, nullptr);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    // If NUL cannot be opened the program still starts hidden, only without redirected streams.
    if (bos != INVALID_HANDLE_VALUE) {
      si.dwFlags |= STARTF_USESTDHANDLES;
      si.hStdInput = si.hStdOutput = si.hStdError = bos;
    }
    bayraklar |= CREATE_NO_WINDOW;
  }
  // Giving the full path as the application name keeps Windows from searching for the program
  // itself. Handles are inherited only when the NUL handle has to reach the child.
  BOOL tamam = ::CreateProcessW(yol.c_str(), satirW.data(), nullptr, nullptr, bos != INVALID_HANDLE_VALUE,
                                bayraklar, nullptr, nullptr, &si, &b.pi);
  // Read before CloseHandle, which could overwrite the thread's last error.
  DWORD kod = tamam ? 0 : ::GetLastError();
  if (bos != INVALID_HANDLE_VALUE) ::CloseHandle(bos);
  if (!tamam) b.hata = metin(komut.program) + " başlatılamadı (hata " + std::to_string(kod) + ")";
  return b;
}

}  // namespace

std::string surecBaslat(const Komut& komut) {
  Baslayan b = baslat(komut);
  // Closing the handles does not stop the process; it only gives up our hold on it.
  if (b.hata.empty()) {
    ::CloseHandle(b.pi.hThread);
    ::CloseHandle(b.pi.hProcess);
  }
  return b.hata;
}

// Waits for the process while the thread's windows get their messages, so that they
// repaint and answer; thread messages (hwnd null) are put back afterwards, a quit request
// too. True when the process ended within `enFazlaMs`.
bool mesajlarlaBekle(HANDLE surec, std::uint32_t enFazlaMs) {
  VN_ISLEV(bekle, L"user32.dll", MsgWaitForMultipleObjects);
  VN_ISLEV(bak, L"user32.dll", PeekMessageW);
  VN_ISLEV(cevir, L"user32.dll", TranslateMessage);
  VN_ISLEV(dagit, L"user32.dll", DispatchMessageW);
  VN_ISLEV(threadeYolla, L"user32.dll", PostThreadMessageW);
  VN_ISLEV(cikisIste, L"user32.dll", PostQuitMessage);
  auto bekleP = bekle();
  auto bakP = bak();
  auto cevirP = cevir();
  auto dagitP = dagit();
  // Without the message procedures a plain wait still keeps the time limit.
  if (!bekleP || !bakP || !cevirP || !dagitP) return ::WaitForSingleObject(surec, enFazlaMs) == WAIT_OBJECT_0;
  // A fixed end time, so that each wake for a message shortens the remaining wait instead of
  // restarting it.
  const ULONGLONG son = ::GetTickCount64() + enFazlaMs;
  std::vector<MSG> threadMesajlari;
  bool cikis = false;
  int cikisKodu = 0;
  bool bitti = false;
  for (;;) {
    const ULONGLONG simdi = ::GetTickCount64();
    if (simdi >= son) break;
    const DWORD r = bekleP(1, &surec, FALSE, static_cast<DWORD>(son - simdi), QS_ALLINPUT);
    if (r == WAIT_OBJECT_0) {
      bitti = true;
      break;
    }
    // One handle is waited on, so index 1 means a message arrived; a timeout or a failure ends the
    // loop with false.
    if (r != WAIT_OBJECT_0 + 1) break;
    MSG m;
    // The queue is emptied before waiting again, because the wait does not wake for messages that
    // an earlier peek has already seen.
    while (!cikis && bakP(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        cikis = true;
        cikisKodu = static_cast<int>(m.wParam);
      } else if (m.hwnd == nullptr) {
        // DispatchMessageW has no window to hand these to. They are put back only after the loop,
        // since posting them here would make this loop fetch them again.
        threadMesajlari.push_back(m);
      } else {
        cevirP(&m);
        dagitP(&m);
      }
    }
    if (cikis) {  // the program is ending: wait without the windows, as before
      bitti = ::WaitForSingleObject(surec, static_cast<DWORD>(son > ::GetTickCount64() ? son - ::GetTickCount64() : 0)) ==
              WAIT_OBJECT_0;
      break;
    }
  }
  if (auto p = threadeYolla()) {
    for (const MSG& m : threadMesajlari) p(::GetCurrentThreadId(), m.message, m.wParam, m.lParam);
  }
  if (cikis) {
    if (auto p = cikisIste()) p(cikisKodu);
  }
  return bitti;
}

SurecSonucu surecCalistir(const Komut& komut, std::uint32_t enFazlaMs) {
  Baslayan b = baslat(komut);
  SurecSonucu s;
  s.hata = b.hata;
  if (!b.hata.empty()) return s;
  ::CloseHandle(b.pi.hThread);
  // This branch handles no messages, so the calling thread's windows stay still until the program
  // ends.
  if (enFazlaMs == SinirsizBekle) {
    ::WaitForSingleObject(b.pi.hProcess, INFINITE);
  } else if (!mesajlarlaBekle(b.pi.hProcess, enFazlaMs)) {
    ::TerminateProcess(b.pi.hProcess, 1);
    ::WaitForSingleObject(b.pi.hProcess, 5000);
    ::CloseHandle(b.pi.hProcess);
    s.hata = "zaman aşımı";
    s.zamanAsimi = true;
    return s;
  }
  DWORD kod = 0;
  if (::GetExitCodeProcess(b.pi.hProcess, &kod)) {
    s.cikisKodu = kod;
  } else {
    s.hata = metin(komut.program) + ": çıkış kodu okunamadı";
  }
  ::CloseHandle(b.pi.hProcess);
  return s;
}

}  // namespace vn::win
