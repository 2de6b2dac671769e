/*
 * Checks cleaning, joining and splitting of paths as plain text, driven by tables of input and
 * expected result. A flag picks the rules, so both kinds of path are checked in one run. With the
 * flag set, both separators count and come out as backslashes; without it a backslash is an
 * ordinary character.
 */
#include <gtest/gtest.h>

#include "core/folders.hpp"

namespace vn {
namespace {

struct Durum {
  std::string girdi;
  std::string beklenen;
};

// A .. removes the element before it: in C:\Users\a\.\b\..\c the dot vanishes and b goes, leaving
// C:\Users\a\c. A relative path keeps what it cannot resolve, so a\..\..\b becomes ..\b.
TEST(Paths, CleanWithBackslash) {
  const std::vector<Durum> tablo = {
      {"C:\\Users\\a\\AppData\\Local\\", "C:\\Users\\a\\AppData\\Local"},
      {"C:\\Users\\\\a\\\\\\b", "C:\\Users\\a\\b"},
      {"C:/Users/a", "C:\\Users\\a"},
      {"C:\\Users\\a\\.\\b\\..\\c", "C:\\Users\\a\\c"},
      {"C:\\..\\..\\x", "C:\\x"},              // never above the root
      {"C:\\", "C:\\"},
      {"C:", "C:"},
      {"C:x\\..\\..", "C:.."},                 // drive-relative stays relative
      {"\\\\sunucu\\pay\\a\\..\\b\\", "\\\\sunucu\\pay\\b"},
      {"//sunucu/pay", "\\\\sunucu\\pay"},
      {"\\\\sunucu\\pay\\..", "\\\\sunucu\\pay\\"},
      {"a\\..\\..\\b", "..\\b"},
      {"a\\..", "."},
      {"", "."},
      {"\\", "\\"},
      {"\\\\\\x", "\\x"},                      // three leading separators: no host
  };
  for (const auto& d : tablo) EXPECT_EQ(yolTemizle(d.girdi, true), d.beklenen) << d.girdi;
}

TEST(Paths, CleanWithSlash) {
  const std::vector<Durum> tablo = {
      {"/home/a/", "/home/a"},   {"//home//a", "/home/a"}, {"/../x", "/x"},
      {"a/./b/../c", "a/c"},     {"../../a", "../../a"},   {"a\\b", "a\\b"},
      {"C:/x", "C:/x"},          {"/", "/"},                {"", "."},
  };
  for (const auto& d : tablo) EXPECT_EQ(yolTemizle(d.girdi, false), d.beklenen) << d.girdi;
}

TEST(Paths, JoinSkipsEmptyParts) {
  Ortam w;
  w.windows = true;
  // Doubled separators at the seams collapse and the last one goes. Empty parts alone give empty
  // text, not the dot that cleaning an empty path gives.
  EXPECT_EQ(yolBirlestir(w, {"C:\\a\\", "\\b", "c\\"}), "C:\\a\\b\\c");
  EXPECT_EQ(yolBirlestir(w, {"", "AppData", "Local"}), "AppData\\Local");
  EXPECT_EQ(yolBirlestir(w, {"", ""}), "");
  EXPECT_EQ(yolBirlestir(w, {}), "");
  Ortam p;
  p.windows = false;
  EXPECT_EQ(yolBirlestir(p, {"/tmp/", "x", "", "y"}), "/tmp/x/y");
}

// A file directly under a drive or share root keeps the root's separator in its folder.
TEST(Paths, FolderOfAPath) {
  const std::vector<Durum> windows = {
      {"C:\\Users\\a\\VERNOK.exe", "C:\\Users\\a"},
      {"C:\\VERNOK.exe", "C:\\"},
      {"C:VERNOK.exe", "C:"},
      {"VERNOK.exe", "."},
      {"C:\\a\\\\b\\\\x.exe", "C:\\a\\b"},
      {"\\\\sunucu\\pay\\x.exe", "\\\\sunucu\\pay\\"},
  };
  for (const auto& d : windows) EXPECT_EQ(ustKlasor(d.girdi, true), d.beklenen) << d.girdi;
  EXPECT_EQ(ustKlasor("/opt/vernok/VERNOK.exe", false), "/opt/vernok");
  EXPECT_EQ(ustKlasor("/x", false), "/");
}

}  // namespace
}  // namespace vn
