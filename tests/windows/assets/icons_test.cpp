// The embedded icons as Windows itself reads them: for each product and each of the
// seven sizes, the icon directory yields an image that becomes a real icon of that size.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/embedded.hpp"

namespace {

const char* const kKeys[] = {"olvar", "tarvo", "nolte", "doranka", "sulep", "ravik", "melvo",
                             "zalvo", "pomar", "kebra", "vernok", "ganel", "irves"};

// The directory of a .ico file turned into the in-memory group form that
// LookupIconIdFromDirectoryEx reads (the entry's last field is an id, here its index).
std::string groupOf(std::string_view ico, std::vector<std::string_view>& images) {
  std::string group(ico.substr(0, 6));
  int count = static_cast<unsigned char>(ico[4]) | static_cast<unsigned char>(ico[5]) << 8;
  for (int i = 0; i < count; ++i) {
    std::string_view entry = ico.substr(6 + 16 * i, 16);
    DWORD length, offset;
    std::memcpy(&length, entry.data() + 8, 4);
    std::memcpy(&offset, entry.data() + 12, 4);
    images.push_back(ico.substr(offset, length));
    group.append(entry.substr(0, 12));
    WORD id = static_cast<WORD>(i + 1);
    group.append(reinterpret_cast<const char*>(&id), 2);
  }
  return group;
}

TEST(EmbeddedIcons, WindowsMakesAnIconOfEverySizeOfEveryProduct) {
  for (const char* key : kKeys) {
    std::string name = std::string("simge/") + key + ".ico";
    std::string_view ico = vn::gomulu(name);
    ASSERT_FALSE(ico.empty()) << name;
    std::vector<std::string_view> images;
    std::string group = groupOf(ico, images);
    ASSERT_EQ(images.size(), 7u) << name;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
      SCOPED_TRACE(name + " " + std::to_string(size));
      int id = LookupIconIdFromDirectoryEx(reinterpret_cast<BYTE*>(group.data()), TRUE, size, size, LR_DEFAULTCOLOR);
      ASSERT_GE(id, 1);
      ASSERT_LE(id, 7);
      std::string image(images[id - 1]);
      HICON icon = CreateIconFromResourceEx(reinterpret_cast<BYTE*>(image.data()), static_cast<DWORD>(image.size()),
                                            TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
      ASSERT_NE(icon, nullptr);
      ICONINFO info{};
      ASSERT_TRUE(GetIconInfo(icon, &info));
      BITMAP bitmap{};
      GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
      EXPECT_EQ(bitmap.bmWidth, size);
      if (info.hbmColor) DeleteObject(info.hbmColor);
      if (info.hbmMask) DeleteObject(info.hbmMask);
      DestroyIcon(icon);
    }
  }
}

}  // namespace
