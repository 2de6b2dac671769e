#pragma once
// Reaching the fake WebView2 runtime's controls from a test program.
#include <windows.h>

#include <string>
#include <vector>

#include "core/utf.hpp"

namespace vn::test {

struct FakeRuntime {
  HMODULE module = nullptr;

  explicit FakeRuntime(const wchar_t* name) {
    module = GetModuleHandleW(name);
    if (module == nullptr) module = LoadLibraryW(name);
  }
  template <class F>
  F fn(const char* name) const {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }
  void reset() const { fn<void(__stdcall*)()>("FakeWV2_Reset")(); }
  void setVersion(const wchar_t* v, HRESULT hr) const {
    fn<void(__stdcall*)(LPCWSTR, HRESULT)>("FakeWV2_SetVersion")(v, hr);
  }
  void setResults(HRESULT create, HRESULT env, HRESULT controller, HRESULT settings) const {
    fn<void(__stdcall*)(HRESULT, HRESULT, HRESULT, HRESULT)>("FakeWV2_SetResults")(create, env, controller, settings);
  }
  void setControllerHook(void(__stdcall* hook)(HWND)) const {
    fn<void(__stdcall*)(void(__stdcall*)(HWND))>("FakeWV2_SetControllerHook")(hook);
  }
  void postWebMessage(const std::wstring& m, bool isString) const {
    fn<void(__stdcall*)(LPCWSTR, BOOL)>("FakeWV2_PostWebMessage")(m.c_str(), isString);
  }
  // "query-first", "controller-refused", "controller-fails", "controller-null",
  // "environment-fails-once" or "normal".
  void setMode(const wchar_t* name) const { fn<void(__stdcall*)(LPCWSTR)>("FakeWV2_SetMode")(name); }
  // References the host holds on the runtime's objects.
  long live() const { return fn<long(__stdcall*)()>("FakeWV2_Live")(); }
  void requestPermission(int kind) const { fn<void(__stdcall*)(int)>("FakeWV2_RequestPermission")(kind); }
  // A process of the current engine fails (WebView2's process-failed kinds).
  void failProcess(int kind) const { fn<void(__stdcall*)(int)>("FakeWV2_FailProcess")(kind); }
  // Engines started so far; references still held on the objects of engine `no` (from 1).
  int engines() const { return fn<int(__stdcall*)()>("FakeWV2_Engines")(); }
  long liveOf(int no) const { return fn<long(__stdcall*)(int)>("FakeWV2_LiveOf")(no); }

  std::vector<std::string> calls() const {
    const wchar_t* all = fn<const wchar_t*(__stdcall*)()>("FakeWV2_Calls")();
    std::vector<std::string> out;
    std::wstring line;
    for (const wchar_t* p = all; *p; ++p) {
      if (*p == L'\n') {
        out.push_back(utf8Metin(std::u16string_view(reinterpret_cast<const char16_t*>(line.data()), line.size())));
        line.clear();
      } else {
        line += *p;
      }
    }
    return out;
  }
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& c : calls()) {
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
    return out;
  }
};

}  // namespace vn::test
