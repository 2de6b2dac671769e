// The built-in files: every icon the catalog needs, with the layout Windows and the
// launcher page expect, byte for byte the files of assets/, and every page picked up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "assets/embedded.hpp"

namespace {

// Both catalogs' keys (web, then local).
const std::vector<std::string> kKeys = {"olvar", "tarvo", "nolte", "doranka", "sulep", "ravik", "melvo",
                                        "zalvo", "pomar", "kebra", "vernok", "ganel", "irves"};

std::uint32_t le16(std::string_view b, std::size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
std::uint32_t le32(std::string_view b, std::size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }
std::uint32_t be32(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// A PNG of size x size pixels, 8 bits per channel, RGBA.
void expectRgbaPng(std::string_view png, std::uint32_t size, const std::string& what) {
  ASSERT_GE(png.size(), 33u) << what;
  EXPECT_EQ(png.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8)) << what;
  EXPECT_EQ(png.substr(12, 4), "IHDR") << what;
  EXPECT_EQ(be32(png, 16), size) << what;
  EXPECT_EQ(be32(png, 20), size) << what;
  EXPECT_EQ(png[24], 8) << what;  // bit depth
  EXPECT_EQ(png[25], 6) << what;  // colour type: RGBA
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Embedded, EveryKeyHasAnIconWithTheSevenSizesIn32BitColour) {
  const std::uint32_t sizes[] = {16, 24, 32, 48, 64, 128, 256};
  for (const auto& key : kKeys) {
    std::string name = "simge/" + key + ".ico";
    std::string_view ico = vn::gomulu(name);
    ASSERT_GE(ico.size(), 6u + 7 * 16) << name;
    EXPECT_EQ(le16(ico, 0), 0u) << name;
    EXPECT_EQ(le16(ico, 2), 1u) << name;  // icon, not cursor
    ASSERT_EQ(le16(ico, 4), 7u) << name;
    for (int i = 0; i < 7; ++i) {
      std::size_t entry = 6 + 16 * i;
      std::uint32_t size = sizes[i];
      std::uint32_t stored = size == 256 ? 0 : size;  // 256 is written as 0
      EXPECT_EQ(static_cast<unsigned char>(ico[entry]), stored) << name << " image " << i;
      EXPECT_EQ(static_cast<unsigned char>(ico[entry + 1]), stored) << name << " image " << i;
      EXPECT_EQ(le16(ico, entry + 4), 1u) << name;   // planes
      EXPECT_EQ(le16(ico, entry + 6), 32u) << name;  // bits per pixel
      std::uint32_t length = le32(ico, entry + 8), offset = le32(ico, entry + 12);
      ASSERT_LE(std::uint64_t{offset} + length, ico.size()) << name << " image " << i;
      expectRgbaPng(ico.substr(offset, length), size, name + " image " + std::to_string(i));
    }
  }
}

TEST(Embedded, EveryKeyHasA96PixelPicture) {
  for (const auto& key : kKeys) {
    std::string name = "simge/" + key + ".png";
    expectRgbaPng(vn::gomulu(name), 96, name);
  }
}

TEST(Embedded, CarriesExactlyTheFilesOfAssetsByteForByte) {
  const std::filesystem::path root = VN_ASSETS_DIR;
  std::vector<std::string> onDisk;
  // A page kept as a folder of parts (pages/<name>/sira.txt) is carried as the one page joined from
  // them, as the build wrote it; its parts are not carried themselves.
  std::vector<std::string> assembled;
  for (const char* folder : {"simge", "pages"}) {
    if (!std::filesystem::exists(root / folder)) continue;
    for (auto it = std::filesystem::recursive_directory_iterator(root / folder);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
      if (it->is_directory() && std::filesystem::exists(it->path() / "sira.txt")) {
        const std::string name = it->path().lexically_relative(root).generic_string() + ".html";
        assembled.push_back(name);
        onDisk.push_back(name);
        it.disable_recursion_pending();
        continue;
      }
      auto ext = it->path().extension();
      if (it->is_regular_file() && (ext == ".ico" || ext == ".png" || ext == ".html" || ext == ".js")) {
        onDisk.push_back(it->path().lexically_relative(root).generic_string());
      }
    }
  }
  std::sort(onDisk.begin(), onDisk.end());
  onDisk.erase(std::unique(onDisk.begin(), onDisk.end()), onDisk.end());
  EXPECT_EQ(assembled.size(), 2u);
  std::vector<std::string> built;
  for (const auto& file : vn::gomuluDosyalar()) built.emplace_back(file.ad);
  EXPECT_EQ(built, onDisk);
  EXPECT_EQ(std::count_if(built.begin(), built.end(), [](const auto& n) { return n.starts_with("simge/"); }), 26);
  for (const auto& name : onDisk) {
    std::string_view bytes = vn::gomulu(name);
    const bool joined = std::find(assembled.begin(), assembled.end(), name) != assembled.end();
    std::string expected = readFile(joined ? std::filesystem::path(VN_ASSEMBLED_DIR) / name : root / name);
    if (name == "pages/kiosk.html") {
      // The build fills in the salted digest of its default PIN, never the digits or the placeholder.
      const std::regex record("pbkdf2-sha256\\$10000\\$[0-9a-f]{32}\\$[0-9a-f]{64}");
      const std::string built(bytes);
      EXPECT_TRUE(std::regex_search(built, record));
      EXPECT_EQ(built.find("__IRVES_VARSAYILAN_PIN_OZETI__"), std::string::npos);
    }
    EXPECT_EQ(bytes, expected) << name;
    EXPECT_EQ(bytes.data()[bytes.size()], '\0') << name;
  }
}

TEST(Embedded, UnknownAndNearMissNamesGiveNothing) {
  for (std::string_view name : {"", "simge", "simge/", "simge/NOLTE.png", "simge/nolte.pn", "simge/nolte.png ",
                                "/simge/nolte.png", "simge\\nolte.png", "simge/baslatici.ico"}) {
    EXPECT_TRUE(vn::gomulu(name).empty()) << name;
  }
  EXPECT_FALSE(vn::gomulu("simge/nolte.png").empty());
}

}  // namespace
