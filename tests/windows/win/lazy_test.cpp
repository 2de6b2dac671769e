// Nothing is loaded or looked up before its first use: the program starts without the
// libraries the layer loads by name, and each procedure appears in the record only
// once it has been called.
#include "core/win/winapi.hpp"
#include "core/win/win32/resolve.hpp"

#include <windows.h>

#include <algorithm>

#include <gtest/gtest.h>

namespace vn::win {
namespace {

bool yuklu(const wchar_t* dll) { return ::GetModuleHandleW(dll) != nullptr; }

bool cozuldu(const char* ad) {
  auto v = cozum::cozulenler();
  return std::find(v.begin(), v.end(), ad) != v.end();
}

TEST(IlkKullanimdaCozum, HicbirSeyOnceden) {
  // The first test of this program: nothing of the layer has run yet.
  EXPECT_TRUE(cozum::cozulenler().empty());
  EXPECT_FALSE(yuklu(L"user32.dll"));
  EXPECT_FALSE(yuklu(L"dwmapi.dll"));
  EXPECT_FALSE(yuklu(L"shell32.dll"));
  EXPECT_FALSE(yuklu(L"ole32.dll"));

  // A procedure of kernel32 resolves alone.
  EXPECT_NE(GetCurrentThreadId(), 0u);
  EXPECT_EQ(cozum::cozulenler(), std::vector<std::string>{"GetCurrentThreadId"});

  // user32's procedures, one by one as they are called.
  EXPECT_GT(GetSystemMetrics(sm::CxScreen), 0);
  EXPECT_TRUE(cozuldu("GetSystemMetrics"));
  EXPECT_FALSE(cozuldu("MessageBoxW"));
  EXPECT_FALSE(cozuldu("SetWindowPlacement"));
  EXPECT_TRUE(yuklu(L"user32.dll"));

  // dwmapi is loaded by the question whether it is there.
  EXPECT_FALSE(yuklu(L"dwmapi.dll"));
  EXPECT_TRUE(DwmSetWindowAttributeAvailable());
  EXPECT_TRUE(yuklu(L"dwmapi.dll"));
  EXPECT_TRUE(cozuldu("DwmSetWindowAttribute"));

  EXPECT_FALSE(yuklu(L"shell32.dll"));
  EXPECT_EQ(SetCurrentProcessExplicitAppUserModelID(u"VERNOK.Deneme"), hr::Ok);
  EXPECT_TRUE(yuklu(L"shell32.dll"));

  EXPECT_FALSE(yuklu(L"ole32.dll"));
  void* p = CoTaskMemAlloc(8);
  EXPECT_NE(p, nullptr);
  CoTaskMemFree(p);
  EXPECT_TRUE(yuklu(L"ole32.dll"));

  // A second call does not look the procedure up again.
  auto once = cozum::cozulenler();
  GetSystemMetrics(sm::CyScreen);
  GetCurrentThreadId();
  EXPECT_EQ(cozum::cozulenler(), once);
}

TEST(IlkKullanimdaCozum, EksikIslevHatasizBos) {
  VN_ISLEV(yok, L"user32.dll", GetSystemMetrics);  // an existing one, through the macro
  EXPECT_NE(yok(), nullptr);
  EXPECT_EQ(cozum::bul(L"user32.dll", "BoyleBirIslevYok"), nullptr);
  EXPECT_EQ(cozum::bul(L"vn-boyle-bir-dll-yok.dll", "X"), nullptr);
}

}  // namespace
}  // namespace vn::win
