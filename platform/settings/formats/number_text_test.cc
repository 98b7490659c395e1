// platform/settings/formats/number_text_test.cc
#include "platform/settings/formats/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform::settings {
namespace {

// The cases sit on each side of the bounds between plain and exponent layout (1e20 and 1e21, 1e-6
// and 1e-7). 123456789012345678901.0 shows plain layout filled with zeros after the 17 significant
// digits that read back. 9007199254740993.0 cannot be held exactly: the literal rounds to 2^53, so
// the text ends in "992". -0.0 checks that "-0" is kept.
TEST(ShortestNumberText, WritesLikeJavaScript) {
  const struct {
    double value;
    const char* text;
  } kCases[] = {
      {1.5, "1.5"},
      {2.0, "2"},
      {100, "100"},
      {-42, "-42"},
      {0.0, "0"},
      {-0.0, "-0"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e21, "1e+21"},
      {1.2345e21, "1.2345e+21"},
      {-1e21, "-1e+21"},
      {1e20, "100000000000000000000"},
      {123456789012345678901.0, "123456789012345680000"},
      {999999999999999868928.0, "999999999999999900000"},
      {1e-6, "0.000001"},
      {1.5e-6, "0.0000015"},
      {1e-7, "1e-7"},
      {-1.5e-7, "-1.5e-7"},
      {1.23e-18, "1.23e-18"},
      {0.5, "0.5"},
      {123.456, "123.456"},
      {9007199254740993.0, "9007199254740992"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  // The trace names each failing case by its expected text.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShortestNumberText(c.value), c.text);
  }
}

// "000" with `negative` set gives "0", not "-0", and leading zeros go. Hex digits work in either
// case. "9223372036854775808" is one past the largest int64. Hex "10000000000000000" is 16^16 =
// 2^64, one past the largest uint64, so the result cannot come from a machine integer.
TEST(IntegerDecimalText, ConvertsAnySizeFromItsBase) {
  const struct {
    const char* digits;
    int base;
    bool negative;
    const char* text;
  } kCases[] = {
      {"0", 10, false, "0"},
      {"000", 10, true, "0"},
      {"007", 10, false, "7"},
      {"42", 10, true, "-42"},
      {"1F", 16, false, "31"},
      {"ff", 16, true, "-255"},
      {"17", 8, false, "15"},
      {"1010", 2, false, "10"},
      {"1000000000", 10, false, "1000000000"},
      {"999999999", 10, false, "999999999"},
      {"9223372036854775808", 10, true, "-9223372036854775808"},
      {"123456789012345678901234567890", 10, false,
       "123456789012345678901234567890"},
      {"FFFFFFFFFFFFFFFF", 16, false, "18446744073709551615"},
      {"10000000000000000", 16, false, "18446744073709551616"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(IntegerDecimalText(c.digits, c.base, c.negative), c.text);
  }
}

}  // namespace
}  // namespace platform::settings
