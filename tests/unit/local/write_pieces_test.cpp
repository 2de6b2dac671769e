// Texts sent in pieces ahead of their write: whole when every piece came, refused when
// one is missing, bounded in size and in how many are kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "local/store.hpp"
#include "local/write_pieces.hpp"

namespace vn {
namespace {

TEST(WritePieces, AllPiecesMakeTheTextOnceAndAMissingPieceRefusesIt) {
  ASSERT_TRUE(parcaEkle("a", "[{\"ad\":\"Çay\"}"));
  ASSERT_TRUE(parcaEkle("b", "x"));
  ASSERT_TRUE(parcaEkle("a", ",{\"ad\":\"Şeker\"}]"));
  EXPECT_EQ(parcalariAl("a", 2), std::optional<std::string>("[{\"ad\":\"Çay\"},{\"ad\":\"Şeker\"}]"));
  EXPECT_EQ(parcalariAl("a", 2), std::nullopt) << "taken once";
  EXPECT_EQ(parcalariAl("b", 2), std::nullopt) << "one piece short";
  EXPECT_EQ(parcalariAl("b", 1), std::nullopt) << "dropped by the refused take";
  EXPECT_EQ(parcalariAl("yok", 0), std::nullopt);
}

TEST(WritePieces, PiecesCanBeTakenApartInTheOrderAdded) {
  using Parcalar = std::vector<std::string>;
  ASSERT_TRUE(parcaEkle("ayri", "{\"n\":1}"));
  ASSERT_TRUE(parcaEkle("ayri", ""));
  ASSERT_TRUE(parcaEkle("ayri", "{\"n\":2},{\"n\":3}"));
  EXPECT_EQ(parcalariAyriAl("ayri", 3), std::optional<Parcalar>(Parcalar{"{\"n\":1}", "", "{\"n\":2},{\"n\":3}"}));
  EXPECT_EQ(parcalariAyriAl("ayri", 3), std::nullopt) << "taken once";
  // A count other than the pieces added drops them, too few or too many.
  for (std::size_t adet : {1u, 3u}) {
    ASSERT_TRUE(parcaEkle("eksik", "a"));
    ASSERT_TRUE(parcaEkle("eksik", "b"));
    EXPECT_EQ(parcalariAyriAl("eksik", adet), std::nullopt) << adet;
    EXPECT_EQ(parcalariAyriAl("eksik", 2), std::nullopt) << "dropped by the refused take";
  }
  EXPECT_EQ(parcalariAyriAl("yok", 0), std::nullopt);
}

TEST(WritePieces, NamesAndSizesAreBounded) {
  EXPECT_FALSE(parcaEkle("", "x"));
  EXPECT_FALSE(parcaEkle(std::string(65, 'k'), "x"));
  EXPECT_TRUE(parcaEkle(std::string(64, 'k'), "x"));
  EXPECT_EQ(parcalariAl(std::string(64, 'k'), 1), std::optional<std::string>("x"));
  // Up to the store's document limit, not a byte more.
  const std::string yarim(belgeSiniri / 2, 'y');
  ASSERT_TRUE(parcaEkle("buyuk", yarim));
  ASSERT_TRUE(parcaEkle("buyuk", yarim));
  EXPECT_FALSE(parcaEkle("buyuk", "z"));
  EXPECT_EQ(parcalariAl("buyuk", 2), std::nullopt) << "the text went with the refused piece";
  // Four texts at once: a fifth name drops the oldest.
  for (const char* n : {"1", "2", "3", "4", "5"}) ASSERT_TRUE(parcaEkle(n, n));
  EXPECT_EQ(parcalariAl("1", 1), std::nullopt);
  for (const char* n : {"2", "3", "4", "5"}) EXPECT_EQ(parcalariAl(n, 1), std::optional<std::string>(n)) << n;
}

}  // namespace
}  // namespace vn
