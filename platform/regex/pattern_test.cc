// platform/regex/pattern_test.cc
#include "platform/regex/pattern.h"

#include <gtest/gtest.h>

namespace platform::regex {
namespace {

// A default-constructed pattern has no compiled engine, so ok() is false and FindAll returns
// nothing.
TEST(CompiledPattern, MatchesNothingUntilCompiled) {
  CompiledPattern pattern;
  EXPECT_FALSE(pattern.ok());
  EXPECT_EQ(pattern.FindAll("anything"), std::vector<size_t>{});
}

// Standard error is captured around Compile to show the engine writes nothing there. The rejected
// pattern then matches nothing, not even its own text.
TEST(CompiledPattern, ARejectedPatternFailsQuietlyAndMatchesNothing) {
  const struct {
    const char* pattern;
    const char* message;
  } kCases[] = {
      {"(", "compile pattern \"(\": missing ): ("},
      {"a**", "compile pattern \"a**\": bad repetition operator: **"},
      {"\\8", "compile pattern \"\\8\": invalid escape sequence: \\8"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pattern);
    CompiledPattern pattern;
    ::testing::internal::CaptureStderr();
    Status s = pattern.Compile(c.pattern);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.message(), c.message);
    EXPECT_FALSE(pattern.ok());
    EXPECT_EQ(pattern.FindAll(c.pattern), std::vector<size_t>{});
  }
}

// For "a*" on "baab": an empty match at 0 steps to 1; "aa" at 1 resumes at 3; an empty match at 3
// steps to 4; an empty match at 4 steps to 5, past the end.
TEST(CompiledPattern, StepsPastEmptyMatches) {
  CompiledPattern pattern;
  ASSERT_TRUE(pattern.Compile("a*").ok());
  ASSERT_TRUE(pattern.ok());
  EXPECT_EQ(pattern.FindAll("baab"), (std::vector<size_t>{0, 1, 3, 4}));
}

}  // namespace
}  // namespace platform::regex
