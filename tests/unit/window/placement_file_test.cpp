/*
 * Checks the text form of a saved window placement in both directions: five integers in brackets,
 * being the state and the left, top, right and bottom edges.
 */
#include <gtest/gtest.h>

#include "window/placement_file.hpp"

namespace {

TEST(YerlesimMetniCoz, AcceptsFiveIntegersOfAUsableRectangle) {
  const auto y = vn::yerlesimMetniCoz("[3,100,80,1540,980]");
  ASSERT_TRUE(y);
  EXPECT_EQ(y->Durum, 3);
  EXPECT_EQ(y->L, 100);
  EXPECT_EQ(y->B, 980);
  EXPECT_TRUE(vn::yerlesimMetniCoz("[1,0,0,500,350]"));
  // From -600 to -100 is 500 and from -400 to -50 is 350, the smallest size accepted.
  EXPECT_TRUE(vn::yerlesimMetniCoz(" [0, -600, -400, -100, -50] "));
  EXPECT_TRUE(vn::yerlesimMetniCoz("[2,-2147483648,0,-2147483000,400]"));
}

TEST(YerlesimMetniCoz, RefusesEverythingElse) {
  // In the case with the widest edges, each edge fits 32 bits but their difference, 4294967295,
  // does not.
  const char* reddedilen[] = {
      "[1,0,0,499,350]", "[1,0,0,500,349]", "[1,0,0,500]", "[1,0,0,500,350,1]",
      "[1.5,0,0,500,350]", "[1,0,0,2147483648,350]", "[1,-2147483649,0,500,350]",
      "[1,0,0,1e3,350]", "[\"1\",0,0,500,350]", "{\"a\":1}", "", "[", "[1,0,0,500,350]x",
      "null", "\xFF\xFE[", "[1,-2147483648,0,2147483647,400]", "[true,0,0,500,350]",
  };
  for (const char* t : reddedilen) EXPECT_FALSE(vn::yerlesimMetniCoz(t)) << t;
  EXPECT_FALSE(vn::yerlesimMetniCoz(std::string(100000, '[')));
  // Thirteen characters leave out the last digit, so the text breaks off inside a number.
  EXPECT_FALSE(vn::yerlesimMetniCoz(std::string("[1,0,0,500,350", 13)));
}

TEST(YerlesimMetni, IsCompact) {
  EXPECT_EQ(vn::yerlesimMetni({3, 100, 80, 1540, 980}), "[3,100,80,1540,980]");
  EXPECT_EQ(vn::yerlesimMetni({1, -5, -6, 700, 500}), "[1,-5,-6,700,500]");
}

}  // namespace
