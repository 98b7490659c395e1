// platform/log/log_test.cc
#include "platform/log/log.h"

#include <gtest/gtest.h>

namespace platform::log {
namespace {

// Fills only the fields FormatPrefix reads, with the year offset by 1900 and the month counted
// from 0.
std::tm LocalTime(int year, int month, int day, int hour, int minute,
                  int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(FormatPrefix, ZeroFillsEveryField) {
  // Single-digit months, days, hours, minutes and seconds come out zero-filled to two digits.
  EXPECT_EQ(FormatPrefix(LocalTime(2025, 2, 3, 7, 5, 9)),
            "2025/02/03 07:05:09 ");
  EXPECT_EQ(FormatPrefix(LocalTime(2025, 5, 9, 13, 0, 0)),
            "2025/05/09 13:00:00 ");
  EXPECT_EQ(FormatPrefix(LocalTime(2025, 12, 31, 23, 59, 59)),
            "2025/12/31 23:59:59 ");
}

// Ordinary lines put a blank between every pair of operands. Fatal lines put none beside a text
// operand, so two texts run together as "ab".
TEST(Join, OrdinaryLineBlanksEveryOperandFatalOnlyBetweenNonTexts) {
  Status err = Status::Error("open x: No such file or directory");
  EXPECT_EQ(JoinOrdinary({Text("mgo init error:"), Error(err)}),
            "mgo init error: open x: No such file or directory");
  EXPECT_EQ(JoinFatal({Text("读取文件失败:"), Error(err)}),
            "读取文件失败:open x: No such file or directory");
  EXPECT_EQ(
      JoinFatal({Error(err), Error(err)}),
      "open x: No such file or directory open x: No such file or directory");
  EXPECT_EQ(JoinFatal({Text("a"), Text("b")}), "ab");
}

}  // namespace
}  // namespace platform::log
