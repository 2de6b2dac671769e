/*
 * Lets a window be tested without a browser: a factory makes engines that append one text line per
 * call to a log the test owns. Engines and their settings objects hold a reference to that log, so
 * it must outlive them, and the calls of a replacement engine follow those of the one before. The
 * log also carries input for the engines: failure switches, results and a callback are read at the
 * moment of the call, so a test can change them between calls.
 */
#pragma once
// A recording stand-in for the WebView2 engine (the real one cannot run on Linux): it
// writes every call it gets, in order, into one list the tests read.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "webhost/browser.hpp"

namespace vn::test {

struct EngineLog {
  std::vector<std::string> calls;
  bool embedFails = false;
  bool settingsFail = false;
  // Returned by the setter after it has logged, so a refused setting still appears in the list.
  win::Hresult contextMenusResult = 0;
  win::Hresult devToolsResult = 0;
  std::string version = "120.0.2210.91";
  bool versionError = false;
  std::function<void(win::Hwnd)> duringEmbed;  // runs inside Embed, before it returns
  // Not owned: the factory overwrites it for each engine it makes, and it dangles once that
  // engine's owner destroys it.
  browser* last = nullptr;
  // Completions of the prints asked for, in order; the test ends each print.
  std::vector<YazdirmaBitti> prints;

  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
    return out;
  }
};

// The function names the binding scripts among recorded document-creation scripts
// define, in order.
inline std::vector<std::string> boundNames(const std::vector<std::string>& inits) {
  std::vector<std::string> names;
  const std::string mark = "var name = \"";
  for (const auto& i : inits) {
    const size_t a = i.find(mark);
    // For a script starting with var name = "topla" the mark is at 0 and 12 characters long, the
    // closing quote is at 17, and 17 - 0 - 12 gives the 5 letters of topla. Scripts without the
    // mark are skipped.
    if (a != std::string::npos) names.push_back(i.substr(a + mark.size(), i.find('"', a + mark.size()) - a - mark.size()));
  }
  return names;
}

class RecordingSettings final : public Ayarlar {
 public:
  explicit RecordingSettings(EngineLog& l) : log_(l) {}
  win::Hresult put_AreDefaultContextMenusEnabled(bool on) override {
    rec("put_AreDefaultContextMenusEnabled", on);
    return log_.contextMenusResult;
  }
  win::Hresult put_AreDevToolsEnabled(bool on) override {
    rec("put_AreDevToolsEnabled", on);
    return log_.devToolsResult;
  }
  win::Hresult put_IsStatusBarEnabled(bool on) override { return rec("put_IsStatusBarEnabled", on); }
  win::Hresult put_IsZoomControlEnabled(bool on) override { return rec("put_IsZoomControlEnabled", on); }
  win::Hresult put_AreBrowserAcceleratorKeysEnabled(bool on) override {
    return rec("put_AreBrowserAcceleratorKeysEnabled", on);
  }
  win::Hresult put_IsSwipeNavigationEnabled(bool on) override { return rec("put_IsSwipeNavigationEnabled", on); }

 private:
  // The result is 0 whatever is set, so setters that return it directly cannot be made to fail;
  // the context menu and developer tools setters drop it and return the log's value.
  win::Hresult rec(const char* name, bool on) {
    log_.calls.push_back(std::string(name) + "(" + (on ? "1" : "0") + ")");
    return 0;
  }
  EngineLog& log_;
};

class RecordingEngine final : public browser {
 public:
  explicit RecordingEngine(EngineLog& l) : log_(l), settings_(l) {}
  bool Embed(win::Hwnd hwnd) override {
    log_.calls.push_back("Embed");
    // Runs before the switch is read, so the callback can still decide whether this embed fails.
    if (log_.duringEmbed) log_.duringEmbed(hwnd);
    return !log_.embedFails;
  }
  void Navigate(std::string_view s) override { log_.calls.push_back("Navigate " + std::string(s)); }
  void NavigateToString(std::string_view s) override { log_.calls.push_back("NavigateToString " + std::string(s)); }
  void Init(std::string_view s) override { log_.calls.push_back("Init " + std::string(s)); }
  void Eval(std::string_view s) override { log_.calls.push_back("Eval " + std::string(s)); }
  void Resize() override { log_.calls.push_back("Resize"); }
  void Yenile() override { log_.calls.push_back("Yenile"); }
  void Kapat() override { log_.calls.push_back("Kapat"); }
  void Focus() override { log_.calls.push_back("Focus"); }
  void NotifyParentWindowPositionChanged() override { log_.calls.push_back("NotifyParentWindowPositionChanged"); }
  void SetPermission(std::int32_t kind, std::int32_t state) override {
    log_.calls.push_back("SetPermission " + std::to_string(kind) + " " + std::to_string(state));
  }
  AyarSonucu GetSettings() override {
    log_.calls.push_back("GetSettings");
    if (log_.settingsFail) return AyarSonucu{nullptr, "get_Settings failed: 0x80004005"};
    // Points into this engine, so the settings are gone as soon as the engine is.
    return AyarSonucu{&settings_, ""};
  }
  void Yazdir(const YazdirmaIstegi& istek, YazdirmaBitti bitti) override {
    log_.calls.push_back("Yazdir " + istek.yazici + " " + std::to_string(istek.genislikMm) + " " +
                         std::to_string(istek.yukseklikMm));
    // The completion is kept, not run, so the print stays open and the completion can outlive the
    // engine.
    log_.prints.push_back(std::move(bitti));
  }

 private:
  EngineLog& log_;
  RecordingSettings settings_;
};

inline Motor recordingMotor(EngineLog& log) {
  return Motor{[&log] {
                 auto e = std::make_unique<RecordingEngine>(log);
                 // Taken before ownership moves to the caller, while the pointer can still be read
                 // from e.
                 log.last = e.get();
                 return std::unique_ptr<browser>(std::move(e));
               },
               [&log] { return KuruluSurum{log.versionError ? "" : log.version, log.versionError ? "boom" : "",
                                           log.versionError}; }};
}

}  // namespace vn::test
