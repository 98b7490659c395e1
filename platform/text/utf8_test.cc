// platform/text/utf8_test.cc
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(Utf8SequenceLength, AcceptsOnlyStrictSequences) {
  // The cases test both sides of each rule: the smallest and largest sequence of each length, the
  // edges around the surrogates, and the overlong and too-large forms that the second-byte checks
  // reject. "a\xff" gives 1 because only the first sequence is measured.
  const struct {
    std::string_view bytes;
    size_t length;
  } kCases[] = {
      {"", 0},
      {"a\xff", 1},
      {"\x7f", 1},
      {"\xc2\x80", 2},  // U+0080, the smallest two-byte form
      {"\xdf\xbf", 2},
      {"\xe0\xa0\x80", 3},  // U+0800
      {"\xed\x9f\xbf", 3},  // U+D7FF, just below the surrogates
      {"\xee\x80\x80", 3},  // U+E000, just above them
      {"\xef\xbf\xbf", 3},
      {"\xf0\x90\x80\x80", 4},  // U+10000
      {"\xf4\x8f\xbf\xbf", 4},  // U+10FFFF
      {"\x80", 0},              // a continuation byte alone
      {"\xc0\xaf", 0},          // overlong '/'
      {"\xc1\xbf", 0},
      {"\xe0\x9f\xbf", 0},      // overlong U+07FF
      {"\xed\xa0\x80", 0},      // U+D800, a surrogate
      {"\xed\xbf\xbf", 0},      // U+DFFF
      {"\xf0\x8f\xbf\xbf", 0},  // overlong U+FFFF
      {"\xf4\x90\x80\x80", 0},  // U+110000
      {"\xf5\x80\x80\x80", 0},
      {"\xff", 0},
      {"\xc3", 0},  // cut off
      {"\xe2\x82", 0},
      {"\xc3\x41", 0},  // a non-continuation byte inside
  };
  for (const auto& c : kCases) {
    // PrintToString escapes the bytes, so the trace stays readable when a case fails.
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(Utf8SequenceLength(c.bytes), c.length);
  }
}

TEST(DecodeUtf8, GivesTheCodePointsOrRefusesTheWholeText) {
  std::vector<uint32_t> code_points;
  // The input holds one sequence of each length, 1 to 4 bytes, in that order.
  ASSERT_TRUE(
      DecodeUtf8("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", &code_points));
  EXPECT_EQ(code_points, (std::vector<uint32_t>{0x61, 0xE9, 0x20AC, 0x1F600}));
  code_points.clear();
  EXPECT_TRUE(DecodeUtf8("", &code_points));
  EXPECT_TRUE(code_points.empty());
  // The first two bytes decode before the surrogate is met, yet the call still returns false. What
  // it left in code_points is unspecified and not checked.
  EXPECT_FALSE(DecodeUtf8("ab\xed\xa0\x80", &code_points));
}

TEST(AppendUtf8, WritesTheShortestForm) {
  const struct {
    char32_t c;
    std::string_view bytes;
  } kCases[] = {
      {0x00, std::string_view("\0", 1)},
      {0x7F, "\x7f"},
      {0x80, "\xc2\x80"},
      {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0xFFFD, "\xef\xbf\xbd"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x10FFFF, "\xf4\x8f\xbf\xbf"},
  };
  for (const auto& c : kCases) {
    // The cast makes the trace show the code point as a number rather than as a char32_t.
    SCOPED_TRACE(static_cast<uint32_t>(c.c));
    // Starting out with "x" checks that the bytes are appended rather than written over the
    // string.
    std::string out = "x";
    AppendUtf8(c.c, &out);
    EXPECT_EQ(out, "x" + std::string(c.bytes));
  }
}

}  // namespace
}  // namespace platform::text
