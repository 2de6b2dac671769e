// Simulated message queues: blocking, cross-thread posting, order, quit, modal boxes.
#include "sim_fixture.hpp"

#include <atomic>
#include <chrono>

namespace vn::win::test {
namespace {

using SimMesaj = SimTest;

TEST_F(SimMesaj, ThreadMesajiKuyrukOlmadanGidemez) {
  std::atomic<std::uint32_t> tid{0};
  std::atomic<bool> hazir{false};
  std::uint32_t okunanW = 0;
  // An id with no message queue behind it refuses the post.
  EXPECT_FALSE(PostThreadMessageW(123456, wm::App, 0, 0));
  std::thread ui([&] {
    tid = GetCurrentThreadId();
    PostQuitMessage(0);  // makes the queue and leaves a quit for later
    Msg m;
    ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 0);
    // Set only after a message call has returned, so the other thread's post is sure to find a
    // queue.
    hazir = true;
    ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);  // blocks until the post below
    okunanW = static_cast<std::uint32_t>(m.wParam);
  });
  while (!hazir) std::this_thread::yield();
  // Gives the other thread time to block in its second GetMessageW, so that the post has to wake
  // it.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(PostThreadMessageW(tid, wm::App, 77, 0));
  ui.join();
  EXPECT_EQ(okunanW, 77u);
}

TEST_F(SimMesaj, CikisPostalardanSonraGelir) {
  // Posted first but read last: the quit waits until the queue is empty, so the reads give 1, then
  // 2, then the quit with its code 5.
  PostQuitMessage(5);
  PostThreadMessageW(GetCurrentThreadId(), wm::App, 1, 0);
  PostMessageW(nullptr, wm::App, 2, 0);  // no window: the calling thread
  Msg m;
  ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
  EXPECT_EQ(m.wParam, 1u);
  EXPECT_EQ(m.hwnd, nullptr);
  ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
  EXPECT_EQ(m.wParam, 2u);
  ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 0);
  EXPECT_EQ(m.message, wm::Quit);
  EXPECT_EQ(m.wParam, 5u);
  EXPECT_FALSE(sim::cikisBekliyor(GetCurrentThreadId()));
}

TEST_F(SimMesaj, SuzgecVeDagitim) {
  Hwnd h = pencereAc();
  PostThreadMessageW(GetCurrentThreadId(), wm::App, 0, 0);
  PostMessageW(h, wm::User + 1, 0, 0);
  Msg m;
  // The range starts at wm::User and ends below wm::App, so the earlier thread message is passed
  // over and stays queued for the unfiltered read further down.
  ASSERT_EQ(GetMessageW(&m, nullptr, wm::User, wm::User + 10), 1);
  EXPECT_EQ(m.message, wm::User + 1);
  EXPECT_EQ(m.hwnd, h);
  DispatchMessageW(&m);
  EXPECT_EQ(kayitci().mesajlar(), (std::vector<std::uint32_t>{wm::User + 1}));
  ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
  EXPECT_EQ(m.message, wm::App);
  EXPECT_EQ(DispatchMessageW(&m), 0);  // a thread message reaches no procedure
  EXPECT_EQ(kayitci().mesajlar().size(), 1u);
  Hwnd kok = GetAncestor(h, ga::Root);
  EXPECT_EQ(kok, h);
  EXPECT_FALSE(IsDialogMessageW(kok, &m));
  // A bad window handle gives -1, not 0, so a loop that only tests for nonzero would take it for a
  // message.
  EXPECT_EQ(GetMessageW(&m, reinterpret_cast<Hwnd>(0x1234), 0, 0), -1);
}

TEST_F(SimMesaj, BirdenCokThreadSirasiniKorur) {
  std::uint32_t ui = GetCurrentThreadId();
  Msg m;
  // Without a queue the first posts of the producers could be refused, and the loop below would
  // then wait for messages that never come.
  PostMessageW(nullptr, wm::Null, 0, 0);  // gives this thread its queue
  ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
  constexpr int kThread = 4, kAdet = 2000;
  std::vector<std::thread> ureticiler;
  for (int t = 0; t < kThread; ++t) {
    ureticiler.emplace_back([=] {
      // wParam carries the producer and lParam its running number, which lets the reader check
      // each producer apart.
      for (int i = 0; i < kAdet; ++i) PostThreadMessageW(ui, wm::App, static_cast<Wparam>(t), i);
    });
  }
  // Starting at -1 makes 0 the first number expected from each producer. Order is checked within a
  // producer only; the four may interleave freely over the 8000 messages.
  std::vector<Lparam> son(kThread, -1);
  for (int n = 0; n < kThread * kAdet; ++n) {
    ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);
    ASSERT_EQ(m.lParam, son[m.wParam] + 1) << "thread " << m.wParam;
    son[m.wParam] = m.lParam;
  }
  for (auto& t : ureticiler) t.join();
  EXPECT_EQ(sim::bekleyenMesajlar(ui), 0u);
}

TEST_F(SimMesaj, BaskaThreaddenGonderilenSahibinDongusundeIslenir) {
  Hwnd h = pencereAc();
  std::uint32_t ui = GetCurrentThreadId();
  std::thread::id procThreadi;
  // Returning nullopt leaves other messages to the default handling; for wm::User the answer is
  // twice wParam, so 21 gives 42.
  kayitci().isleyici = [&](Hwnd, std::uint32_t msg, Wparam w, Lparam) -> std::optional<Lresult> {
    if (msg != wm::User) return std::nullopt;
    procThreadi = std::this_thread::get_id();
    return static_cast<Lresult>(w * 2);
  };
  Lresult sonuc = 0;
  std::thread gonderen([&] {
    sonuc = SendMessageW(h, wm::User, 21, 0);
    // GetMessageW runs a sent message but does not return it, so without this post the owner would
    // stay blocked after answering.
    PostThreadMessageW(ui, wm::App, 0, 0);
  });
  Msg m;
  ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), 1);  // runs the sent message, then gets the post
  gonderen.join();
  EXPECT_EQ(sonuc, 42);
  EXPECT_EQ(procThreadi, std::this_thread::get_id());
}

TEST_F(SimMesaj, YokEdilenPencereyeGonderenBeklemezKalir) {
  Hwnd h = pencereAc();
  std::atomic<bool> basladi{false};
  // Starts at -1 so that the 0 expected at the end can only come from the send.
  Lresult sonuc = -1;
  std::thread gonderen([&] {
    basladi = true;
    sonuc = SendMessageW(h, wm::User, 1, 0);
  });
  while (!basladi) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Destroying the window has to release the waiting sender with 0; otherwise the join below would
  // never return.
  DestroyWindow(h);  // before this thread ever pumps
  gonderen.join();
  EXPECT_EQ(sonuc, 0);
}

TEST_F(SimMesaj, MesajKutusuYanitlayicidanCevapAlir) {
  std::vector<sim::MesajKutusu> gorulen;
  sim::mesajKutusuYanitlayici([&](const sim::MesajKutusu& k) {
    gorulen.push_back(k);
    return id::Yes;
  });
  EXPECT_EQ(MessageBoxW(nullptr, u"Metin", u"Başlık", mb::YesNo | mb::IconQuestion), id::Yes);
  ASSERT_EQ(gorulen.size(), 1u);
  auto kutular = sim::mesajKutulari();
  ASSERT_EQ(kutular.size(), 1u);
  EXPECT_EQ(kutular[0].metin, u"Metin");
  EXPECT_EQ(kutular[0].baslik, u"Başlık");
  // 36 is 4 for the Yes and No buttons plus 32 for the question icon.
  EXPECT_EQ(kutular[0].tur, 36u);
  EXPECT_EQ(kutular[0].yanit, id::Yes);
  EXPECT_FALSE(kutular[0].cikisleKapandi);
  // With no responder set a box still gets an answer: No for a Yes/No box, Ok for one with a
  // single button.
  sim::mesajKutusuYanitlayici(nullptr);
  EXPECT_EQ(MessageBoxW(nullptr, nullptr, u"x", mb::YesNo), id::No);
  EXPECT_EQ(MessageBoxW(nullptr, u"y", u"x", mb::Ok | mb::IconInformation), id::Ok);
  // Index 1 is the box with null text, since the answered one before it stays in the list.
  EXPECT_TRUE(sim::mesajKutulari()[1].metinYok);
}

// A window closed by a posted WM_CLOSE posts its quit while the box's modal loop
// runs; on Windows that ends the box unseen. The layer shows it the same way.
TEST_F(SimMesaj, ModalDonguCikistaKutuyuKapatir) {
  Hwnd h = pencereAc();
  kayitci().isleyici = [](Hwnd, std::uint32_t msg, Wparam, Lparam) -> std::optional<Lresult> {
    if (msg == wm::Destroy) PostQuitMessage(0);
    // Lets the default handling run, which turns wm::Close into the destruction that posts the
    // quit.
    return std::nullopt;
  };
  PostMessageW(h, wm::Close, 0, 0);
  PostThreadMessageW(GetCurrentThreadId(), wm::App, 0, 0);
  bool soruldu = false;
  sim::mesajKutusuYanitlayici([&](const sim::MesajKutusu&) {
    soruldu = true;
    return id::Ok;
  });
  // 0 is no button's id, so a caller can tell a box ended by a quit from an answered one.
  EXPECT_EQ(MessageBoxW(nullptr, u"hata", u"VERNOK", mb::IconInformation), 0);
  EXPECT_FALSE(soruldu);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_TRUE(sim::mesajKutulari().at(0).cikisleKapandi);
  // The box must leave the quit pending, or the outer message loop would never learn that it has
  // to end.
  EXPECT_TRUE(sim::cikisBekliyor(GetCurrentThreadId()));
  EXPECT_EQ(sim::bekleyenMesajlar(GetCurrentThreadId()), 0u);  // the wake-up was lost in the modal loop
}

}  // namespace
}  // namespace vn::win::test
