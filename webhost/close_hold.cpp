#include "webhost/close_hold.hpp"

#include "core/stop_signal.hpp"
#include "webhost/host.hpp"

namespace vn {
namespace {

enum class Durum { acik, soruldu, kapaniyor };

class Bekci final : public KapanisBekcisi, public std::enable_shared_from_this<Bekci> {
 public:
  Bekci(webview& w, std::function<void()> sor, std::chrono::milliseconds sinir)
      : w_(w), sor_(std::move(sor)), sinir_(sinir) {}

  // WM_CLOSE: true while the close is held.
  bool tut() {
    if (durum_ == Durum::kapaniyor) return false;
    if (durum_ == Durum::acik) sorVeBekle();
    return true;
  }

  void kapat() override {
    if (durum_ == Durum::soruldu) {
      simdiKapat();
    } else if (durum_ == Durum::acik) {
      sorVeBekle();
    }
  }

  void birak() override {
    durum_ = Durum::kapaniyor;
    zamanlayici_.durdur();
  }

 private:
  void sorVeBekle() {
    durum_ = Durum::soruldu;
    // A page that never answers (hung, or without the helpers) still lets the window go.
    zamanlayici_.baslat(sinir_, [w = &w_, zayif = weak_from_this()] {
      w->Dispatch([zayif] {
        if (auto b = zayif.lock()) b->sureDoldu();
      });
    });
    if (sor_) sor_();
  }

  void sureDoldu() {
    if (durum_ == Durum::soruldu) simdiKapat();
  }

  void simdiKapat() {
    durum_ = Durum::kapaniyor;
    zamanlayici_.durdur();
    win::DestroyWindow(w_.hwnd);
  }

  webview& w_;
  std::function<void()> sor_;
  std::chrono::milliseconds sinir_;
  Durum durum_ = Durum::acik;  // UI thread only
  Gecikme zamanlayici_;  // last: stopped before the rest goes
};

}  // namespace

std::shared_ptr<KapanisBekcisi> kapanisiBeklet(WebView& w, std::function<void()> sor,
                                               std::chrono::milliseconds sinir) {
  auto& host = static_cast<webview&>(w);
  auto b = std::make_shared<Bekci>(host, std::move(sor), sinir);
  std::weak_ptr<Bekci> zayif = b;
  // The host outlives the guard's owner; an expired guard holds nothing back.
  host.kapanisTut = [zayif] {
    auto k = zayif.lock();
    return k && k->tut();
  };
  return b;
}

}  // namespace vn
