// platform/regex/pattern_test.cc
#include "platform/regex/pattern.h"

#include <gtest/gtest.h>

namespace platform::regex {
namespace {

TEST(CompiledPattern, MatchesNothingUntilCompiledOrWhenRejected) {
  CompiledPattern pattern;
  EXPECT_FALSE(pattern.ok());
  EXPECT_EQ(pattern.FindAll("anything"), std::vector<size_t>{});
  pattern.Compile("(");
  EXPECT_FALSE(pattern.ok());
  EXPECT_EQ(pattern.FindAll("("), std::vector<size_t>{});
}

TEST(CompiledPattern, StepsPastEmptyMatches) {
  CompiledPattern pattern;
  pattern.Compile("a*");
  ASSERT_TRUE(pattern.ok());
  EXPECT_EQ(pattern.FindAll("baab"), (std::vector<size_t>{0, 1, 3, 4}));
}

}  // namespace
}  // namespace platform::regex
