#include "core/log.hpp"
#include "webhost/host.hpp"

namespace vn {

void webview::Dispatch(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> g(lock);
    dispatchq.push_back(std::move(work));
  }
  win::PostThreadMessageW(mainthread, win::wm::App, 0, 0);
}

void webview::Run() {
  // Wake-ups posted while the engine was starting were read by its own wait loop; work
  // queued then would otherwise wait for some later Dispatch.
  {
    std::lock_guard<std::mutex> g(lock);
    if (!dispatchq.empty()) win::PostThreadMessageW(mainthread, win::wm::App, 0, 0);
  }
  win::Msg msg;
  for (;;) {
    const int got = win::GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) return;  // the thread has no queue left to read
    if (msg.message == win::wm::App) {
      std::deque<std::function<void()>> work;
      {
        std::lock_guard<std::mutex> g(lock);
        work.swap(dispatchq);
      }
      for (auto& item : work) {
        if (item) item();
      }
    } else if (msg.message == win::wm::Quit) {
      return;
    }
    win::Hwnd root = win::GetAncestor(msg.hwnd, win::ga::Root);
    if (win::IsDialogMessageW(root, &msg)) continue;
    win::TranslateMessage(&msg);
    win::DispatchMessageW(&msg);
  }
}

void webview::Terminate() { win::PostQuitMessage(0); }

void webview::Destroy() { win::PostMessageW(hwnd, win::wm::Close, 0, 0); }

void webview::msgcb(std::string_view text) {
  if (kurtarmaIletisi(text)) return;
  ++iletiSayisi;
  // A late answer (a print that has ended) goes through the queue like every reply.
  MesajSonucu r = mesajIsle(
      lock, bindings, text,
      [this](std::string script) { Dispatch([this, script = std::move(script)] { engine->Eval(script); }); },
      engine->IletiGonderebilir());
  if (r.logSatiri) logYaz(*r.logSatiri);
  if (r.betik) {
    Dispatch([this, script = std::move(*r.betik)] { engine->Eval(script); });
  }
  if (r.ileti) {
    Dispatch([this, ileti = std::move(*r.ileti)] { engine->IletiGonder(ileti); });
  }
}

Hata webview::BindBound(std::string name, std::shared_ptr<const Bound> bound) {
  if (!bound) return hata("only functions can be bound");
  bool ilk;
  {
    std::lock_guard<std::mutex> g(lock);
    ilk = bindings.empty();
    bindings[name] = std::move(bound);
  }
  // Long results come back as web messages; their listener goes in with the first function.
  if (ilk && engine->IletiGonderebilir()) Init(yanitDinleyiciBetigi());
  Init(bindingScript(name));
  return Hata{};
}

}  // namespace vn
