// The resources each variant carries, read back with Windows' own resource and version
// APIs: the version fields, icon 1 (the product's seven images, as embedded) and the
// manifest's settings.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "message_box.hpp"

namespace {

// One executable under test. The keys of strings are the names of version fields and the values
// are the exact texts expected in them.
struct Variant {
  std::string exe;   // path as given
  std::string icon;  // the product's .ico in assets/simge
  std::map<std::wstring, std::wstring> strings;
};
// Filled by main before RUN_ALL_TESTS. The first test asserts that it is not empty, because a loop
// over no variants would check nothing.
std::vector<Variant> gVariants;

std::string readFile(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first call has no output buffer and returns the number of UTF-16 units needed; the second
// writes them. The length is passed explicitly, so no terminator is counted, and empty input gives
// an empty string.
std::wstring wide(const std::string& utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// A resource that does not exist gives an empty string, which the callers' size checks or text
// searches then report. The bytes are copied, so the result stays valid after FreeLibrary.
std::string resourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
  HRSRC found = FindResourceW(module, name, type);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
}

#pragma pack(push, 2)
// Two-byte packing makes this 14 bytes, with id directly after bytes at offset 12. Default
// alignment would round it up to 16, and stepping through the group by sizeof would go wrong from
// the second entry.
struct GroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bits;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST(Resources, VersionFieldsNameTheVariant) {
  ASSERT_FALSE(gVariants.empty());
  for (const auto& v : gVariants) {
    SCOPED_TRACE(v.exe);
    std::wstring path = vn::e2e::windowsYolu(v.exe);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The query for the root block returns a pointer into info, so the buffer has to outlive
    // fixed.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // The high word is the major number and the low word the minor one, so 0x00010001 is 1.1. With
    // the zero LS half the full version is 1.1.0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010001u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000000u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010001u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000000u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    for (const auto& [field, expected] : v.strings) {
      wchar_t* value = nullptr;
      // The block is named by language and code page in hex: 041f is Turkish, 04b0 is 1200,
      // Unicode. Strings stored under another pair are not found.
      std::wstring query = L"\\StringFileInfo\\041f04b0\\" + field;
      ASSERT_TRUE(VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
          << vn::e2e::utf8(field);
      EXPECT_EQ(vn::e2e::utf8(value), vn::e2e::utf8(expected)) << vn::e2e::utf8(field);
    }
  }
}

TEST(Resources, IconOneIsTheProductsSevenImages) {
  for (const auto& v : gVariants) {
    SCOPED_TRACE(v.exe);
    // Mapped for its resources only, so none of the program's code runs.
    HMODULE module = LoadLibraryExW(vn::e2e::windowsYolu(v.exe).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    std::string group = resourceBytes(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    // A 6-byte header and seven 14-byte entries make 104 bytes. An .ico file has 16-byte entries,
    // so its header and directory take 118.
    ASSERT_GE(group.size(), 6u + 7 * sizeof(GroupEntry));
    std::string ico = readFile(vn::e2e::windowsYolu(v.icon));
    ASSERT_GE(ico.size(), 6u + 7 * 16);
    const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    ASSERT_EQ(*reinterpret_cast<const WORD*>(group.data() + 4), 7);
    for (int i = 0; i < 7; ++i) {
      GroupEntry entry;
      std::memcpy(&entry, group.data() + 6 + i * sizeof(GroupEntry), sizeof entry);
      // The width is a single byte, which cannot hold 256, so that size is stored as 0.
      EXPECT_EQ(entry.width == 0 ? 256 : entry.width, sizes[i]);
      EXPECT_EQ(entry.bits, 32);
      // The image itself is the embedded file's, byte for byte.
      DWORD length, offset;
      // In the file, an entry keeps the image's length at byte 8 and its offset at byte 12. For i
      // = 1 they are read from bytes 30 and 34.
      std::memcpy(&length, ico.data() + 6 + 16 * i + 8, 4);
      std::memcpy(&offset, ico.data() + 6 + 16 * i + 12, 4);
      // A group entry names its image by resource id where the file has an offset, so each image
      // is fetched as a resource of its own, type 3 (RT_ICON).
      EXPECT_EQ(resourceBytes(module, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3)), ico.substr(offset, length));
    }
    // And Windows makes an icon of it at the sizes it picks for windows.
    for (int size : {16, 32, 256}) {
      // Loaded without LR_SHARED, so the test owns the handle and destroys it.
      HANDLE icon = LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0);
      EXPECT_NE(icon, nullptr) << size;
      if (icon) DestroyIcon(static_cast<HICON>(icon));
    }
    FreeLibrary(module);
  }
}

TEST(Resources, ManifestAsksForTheShellsSettings) {
  for (const auto& v : gVariants) {
    SCOPED_TRACE(v.exe);
    HMODULE module = LoadLibraryExW(vn::e2e::windowsYolu(v.exe).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    // Type 24 is RT_MANIFEST.
    std::string manifest = resourceBytes(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    FreeLibrary(module);
    // These are plain text searches, so attribute order, quotes and spacing must match the
    // embedded manifest exactly.
    for (const char* part : {"level=\"asInvoker\"", "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                             ">PerMonitorV2</dpiAwareness>", ">UTF-8</activeCodePage>",
                             "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"}) {
      EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
  }
}

}  // namespace

// Arguments: the folder of the built executables and assets/simge.
int main(int argc, char** argv) {
  // Google Test removes its own flags from argv first, so the two folders are then at positions 1
  // and 2.
  testing::InitGoogleTest(&argc, argv);
  if (argc < 3) return 2;
  const std::string exes = std::string(argv[1]) + "/", icons = std::string(argv[2]) + "/";
  struct Row {
    const char* file;
    const char* icon;
    const wchar_t* description;
  };
  const Row rows[] = {
      {"NOLTE-Satis-1.1.0", "nolte", L"NOLTE Satış — müşteri ve teklif"},
      {"VERNOK-Masaustu-1.1.0", "vernok", L"VERNOK Masaüstü — VERNOK ürünlerinin masaüstü kabuğu"},
      {"GANEL-1.1.0", "ganel", L"GANEL — raf etiketi ve barkod"},
      {"IRVES-Kiosk-1.1.0", "irves", L"IRVES Kiosk — mağaza içi fiyat gör ekranı"},
  };
  for (const Row& row : rows) {
    std::wstring internal = wide(row.file);
    gVariants.push_back({exes + row.file + ".exe", icons + row.icon + ".ico",
                         {{L"CompanyName", L"VERNOK"},
                          {L"FileDescription", row.description},
                          {L"FileVersion", L"1.1.0"},
                          {L"InternalName", internal},
                          {L"OriginalFilename", internal + L".exe"},
                          {L"ProductName", L"OLVAR"},
                          {L"ProductVersion", L"1.1.0"}}});
  }
  return RUN_ALL_TESTS();
}
