/*
 * Checks the log line format, the line written to standard error, the fatal exit and the
 * hexadecimal error text. The formatter is given its time, so its output is compared exactly;
 * lines stamped by the clock are matched by pattern.
 */
#include <gtest/gtest.h>

#include <regex>

#include "core/log.hpp"

namespace vn {
namespace {

TEST(Log, LineStartsWithLocalDateAndTime) {
  std::tm z{};
  // tm_year counts from 1900 and tm_mon from 0, so these fields print as 2026/01.
  z.tm_year = 2026 - 1900;
  z.tm_mon = 0;
  z.tm_mday = 5;
  z.tm_hour = 7;
  z.tm_min = 3;
  z.tm_sec = 9;
  EXPECT_EQ(logSatiri(z, "Motor başlatılamadı"), "2026/01/05 07:03:09 Motor başlatılamadı\n");
  EXPECT_EQ(logSatiri(z, ""), "2026/01/05 07:03:09 \n");
  // A page can put anything into a message: it cannot start a line of its own.
  EXPECT_EQ(logSatiri(z, "a\nb\r\nc"), "2026/01/05 07:03:09 a\\nb\\r\\nc\n");
}

TEST(Log, WritesOneLineToStandardError) {
  testing::internal::CaptureStderr();
  logYaz("bozuk ileti: {\"id\":");
  const std::string cikti = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::regex_match(cikti, std::regex(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2} bozuk ileti: \{"id":\n)")))
      << cikti;
}

TEST(Log, FatalLineEndsTheProcessWithStatusOne) {
  EXPECT_EXIT(logOlumcul("CoInitializeEx başarısız: 0x80010106"), testing::ExitedWithCode(1),
              R"([0-9]+:[0-9]+:[0-9]+ CoInitializeEx başarısız: 0x80010106)");
}

TEST(Log, HresultInHex) {
  // As a signed 32-bit number this code is negative, yet it must print as eight unsigned digits.
  EXPECT_EQ(hataKodu(static_cast<std::int32_t>(0x80004005u)), "0x80004005");
  EXPECT_EQ(hataKodu(0), "0x00000000");
  EXPECT_EQ(hataKodu(1), "0x00000001");
}

}  // namespace
}  // namespace vn
