#pragma once
// For test programs that find the fake runtime as WebView2Loader.dll beside them: COM set
// up once for the whole program, as the shell does at start, and the fake's controls.
#include <gtest/gtest.h>

#include "tests/windows/webhost/fake_control.hpp"
#include "webhost/com_init.hpp"

namespace vn::test {

class ComEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { comBaslat(); }
};
inline const auto* const kComEnvironment = ::testing::AddGlobalTestEnvironment(new ComEnvironment);

inline const FakeRuntime& fake() {
  static FakeRuntime f(L"WebView2Loader.dll");
  return f;
}

}  // namespace vn::test
