// The known text of a document: kept per name at one version, replaced by a newer one,
// its elements found once and only for one array, the same answers from any thread.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "local/known_text.hpp"

namespace vn {
namespace {

std::shared_ptr<const std::string> metin(std::string s) { return std::make_shared<const std::string>(std::move(s)); }

TEST(KnownText, OnlyAtTheVersionKeptAndANewOneReplacesIt) {
  const auto a = metin("[{\"n\":1}, 2]");
  bilinenMetinKoy("bilinen-a", "v1", a);
  const auto b = bilinenMetin("bilinen-a", "v1");
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->metin.get(), a.get()) << "kept, not copied";
  EXPECT_EQ(*b->ogeler, (std::vector<OgeAraligi>{{1, 8}, {10, 11}}));
  EXPECT_EQ(bilinenMetin("bilinen-a", "v2"), std::nullopt);
  EXPECT_EQ(bilinenMetin("bilinen-a", ""), std::nullopt);
  EXPECT_EQ(bilinenMetin("bilinen-b", "v1"), std::nullopt) << "per name";

  bilinenMetinKoy("bilinen-a", "v2", metin("[]"));
  EXPECT_EQ(bilinenMetin("bilinen-a", "v1"), std::nullopt) << "one text per name";
  const auto c = bilinenMetin("bilinen-a", "v2");
  ASSERT_TRUE(c.has_value());
  EXPECT_TRUE(c->ogeler->empty());
  EXPECT_EQ(*b->metin, "[{\"n\":1}, 2]") << "an answer given keeps its text";

  bilinenMetinKoy("bilinen-a", "v2", nullptr);
  EXPECT_EQ(bilinenMetin("bilinen-a", "v2"), std::nullopt);
}

TEST(KnownText, ATextThatIsNotOneArrayIsNothingToBuildOn) {
  for (const char* s : {"", "{\"a\":1}", "[1,", "[1] [2]", "[\"x]"}) {
    bilinenMetinKoy("bilinen-kotu", "v", metin(s));
    EXPECT_EQ(bilinenMetin("bilinen-kotu", "v"), std::nullopt) << s;
    EXPECT_EQ(bilinenMetin("bilinen-kotu", "v"), std::nullopt) << s << " (asked again)";
  }
}

// Readers and a writer of one name at once: every answer is a text with its own elements,
// and readers of one kept text share one scan.
TEST(KnownText, ThreadsGetConsistentAnswersWhileTheTextIsReplaced) {
  const auto uc = metin("[1,2,3]");
  const auto bes = metin("[1,2,3,4,5]");
  bilinenMetinKoy("bilinen-es", "uc", uc);
  std::atomic<bool> dur{false};
  std::atomic<int> hatalar{0}, gorulen{0};
  std::vector<std::thread> okuyucular;
  for (int t = 0; t < 3; ++t) {
    okuyucular.emplace_back([&] {
      while (!dur.load()) {
        for (const char* s : {"uc", "bes"}) {
          const auto b = bilinenMetin("bilinen-es", s);
          if (!b) continue;
          const std::size_t beklenen = b->metin == uc ? 3 : b->metin == bes ? 5 : 0;
          if (b->ogeler->size() != beklenen || (std::string(s) == "uc") != (b->metin == uc)) ++hatalar;
          ++gorulen;
        }
      }
    });
  }
  for (int i = 0; i < 2000 || gorulen.load() < 200; ++i) {
    bilinenMetinKoy("bilinen-es", i % 2 ? "uc" : "bes", i % 2 ? uc : bes);
    std::this_thread::yield();
  }
  dur = true;
  for (auto& t : okuyucular) t.join();
  EXPECT_EQ(hatalar.load(), 0);

  bilinenMetinKoy("bilinen-es", "uc", uc);
  const auto x = bilinenMetin("bilinen-es", "uc");
  const auto y = bilinenMetin("bilinen-es", "uc");
  ASSERT_TRUE(x && y);
  EXPECT_EQ(x->ogeler.get(), y->ogeler.get()) << "scanned once";
}

}  // namespace
}  // namespace vn
