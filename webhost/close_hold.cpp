#include "webhost/close_hold.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "webhost/host.hpp"

namespace vn {
namespace {

enum class Durum { acik, soruldu, kapaniyor };

class Bekci final : public KapanisBekcisi, public std::enable_shared_from_this<Bekci> {
 public:
  Bekci(webview& w, std::function<void()> sor, std::chrono::milliseconds sinir)
      : w_(w), sor_(std::move(sor)), sinir_(sinir) {}
  ~Bekci() override { zamanlayiciyiDurdur(); }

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
    zamanlayiciyiDurdur();
  }

 private:
  void sorVeBekle() {
    durum_ = Durum::soruldu;
    zamanlayiciyiDurdur();
    {
      std::lock_guard<std::mutex> g(m_);
      durdu_ = false;
    }
    // A page that never answers (hung, or without the helpers) still lets the window go.
    std::weak_ptr<Bekci> zayif = weak_from_this();
    zamanlayici_ = std::thread([this, zayif] {
      std::unique_lock<std::mutex> g(m_);
      if (cv_.wait_for(g, sinir_, [this] { return durdu_; })) return;
      g.unlock();
      w_.Dispatch([zayif] {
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
    zamanlayiciyiDurdur();
    win::DestroyWindow(w_.hwnd);
  }

  void zamanlayiciyiDurdur() {
    {
      std::lock_guard<std::mutex> g(m_);
      durdu_ = true;
    }
    cv_.notify_all();
    if (zamanlayici_.joinable() && zamanlayici_.get_id() != std::this_thread::get_id()) zamanlayici_.join();
  }

  webview& w_;
  std::function<void()> sor_;
  std::chrono::milliseconds sinir_;
  Durum durum_ = Durum::acik;  // UI thread only
  std::mutex m_;
  std::condition_variable cv_;
  bool durdu_ = false;
  std::thread zamanlayici_;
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
