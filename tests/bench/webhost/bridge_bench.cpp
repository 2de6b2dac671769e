// Bridge round trips per second on the simulated Windows: a page message in, the bound
// function called, the reply script evaluated by the engine through the host's queue,
// and the page's next call sent from that reply (as a page awaiting each call does).
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "core/win/sim/sim.hpp"
#include "webhost/webview.hpp"

namespace {

// Declared ahead because the engine keeps a reference to it while it keeps a pointer to the
// engine.
struct Bench;

// Stands in for the browser: calls that would show or move something do nothing, and only `Eval`
// drives the loop.
class LoopEngine final : public vn::browser {
 public:
  explicit LoopEngine(Bench& b) : b_(b) {}
  bool Embed(vn::win::Hwnd) override { return true; }
  void Navigate(std::string_view) override {}
  void NavigateToString(std::string_view) override {}
  void Init(std::string_view) override {}
  void Eval(std::string_view script) override;
  void Resize() override {}
  void Focus() override {}
  void NotifyParentWindowPositionChanged() override {}
  void SetPermission(std::int32_t, std::int32_t) override {}
  // Hands out a pointer to a member, so the settings live exactly as long as the engine. The empty
  // second value goes with a successful answer.
  vn::AyarSonucu GetSettings() override { return vn::AyarSonucu{&settings_, ""}; }

 private:
  // Every setter returns 0, the success code of an HRESULT, so applying the settings does not
  // fail.
  struct NoSettings final : vn::Ayarlar {
    vn::win::Hresult put_AreDefaultContextMenusEnabled(bool) override { return 0; }
    vn::win::Hresult put_AreDevToolsEnabled(bool) override { return 0; }
    vn::win::Hresult put_IsStatusBarEnabled(bool) override { return 0; }
    vn::win::Hresult put_IsZoomControlEnabled(bool) override { return 0; }
    vn::win::Hresult put_AreBrowserAcceleratorKeysEnabled(bool) override { return 0; }
    vn::win::Hresult put_IsSwipeNavigationEnabled(bool) override { return 0; }
  } settings_;
  Bench& b_;
};

struct Bench {
  vn::WebView* w = nullptr;
  LoopEngine* engine = nullptr;
  std::string message;
  long remaining = 0;
  std::size_t replyBytes = 0;
};

// Plays the page: each reply counts as one finished call and sends the next. With `remaining` at
// 3, the first two replies send a message and the third ends the loop, which makes 3 calls in all.
// Defined here because it needs the full `Bench`.
void LoopEngine::Eval(std::string_view script) {
  b_.replyBytes += script.size();
  if (--b_.remaining > 0) {
    MessageCallback(b_.message);
  } else {
    b_.w->Terminate();
  }
}

// `b` lives on this stack frame and the engine refers to it, so it has to stay until the loop has
// ended.
void run(const char* label, std::size_t textBytes, long calls) {
  // Clears the simulated Windows, so the second measurement does not start with state from the
  // first.
  vn::win::sim::sifirla();
  Bench b;
  vn::Motor motor{[&b] {
                    // The raw pointer is kept before ownership moves to the host; `run` needs it
                    // to send the first message.
                    auto e = std::make_unique<LoopEngine>(b);
                    b.engine = e.get();
                    return std::unique_ptr<vn::browser>(std::move(e));
                  },
                  [] { return vn::KuruluSurum{"120.0", "", false}; }};
  b.w = vn::NewWithOptions(vn::WebViewOptions{}, motor);
  // Answers with the length only, so the reply stays short however long the argument is, and the
  // large case measures the way in.
  b.w->Bind("yanki", [](std::string s) { return s.size(); });
  b.message = R"({"id":7,"method":"yanki","params":[")" + std::string(textBytes, 'x') + R"("]})";
  // Must be set before the first message, since `Eval` counts down from it.
  b.remaining = calls;
  const auto start = std::chrono::steady_clock::now();
  // Only this call comes from outside; the later ones are sent from `Eval` until it calls
  // `Terminate`, which lets `Run` return.
  b.engine->MessageCallback(b.message);
  b.w->Run();
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The MB/s figure counts the argument text alone, in units of 1,000,000 bytes: 50 calls of
  // 1,048,576 bytes in one second print as 52.4.
  std::printf("%-28s %8ld calls in %7.3f s: %10.0f round trips/s (%.1f MB/s of arguments)\n", label, calls, s,
              calls / s, calls * static_cast<double>(textBytes) / s / 1e6);
}

}  // namespace

int main() {
#ifdef NDEBUG
  std::puts("bridge round trips (optimised build)");
#else
  std::puts("bridge round trips (debug build: figures are far below an optimised build's)");
#endif
  // The small case shows the cost per call, the large one the cost per byte, so it gets by with
  // far fewer calls.
  run("one small text argument", 16, 20000);
  run("one 1 MB text argument", 1 << 20, 50);
  return 0;
}
