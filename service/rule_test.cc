// service/rule_test.cc
#include "service/rule.h"

#include <gtest/gtest.h>

#include "service/service.h"

namespace service {
namespace {

TEST(Newline, MatchesALineFeedFollowedByACarriageReturn) {
  const platform::settings::Value empty_settings;
  ASSERT_TRUE(Init(LookupIn(empty_settings)).ok());
  ASSERT_TRUE(newline().ok());
  EXPECT_EQ(newline().pattern(), "\\n\\r");

  const struct {
    std::string_view text;
    std::vector<size_t> offsets;
  } kCases[] = {
      {"\n\r", {0}},
      {"\r\n", {}},
      {"\n\r\n\r", {0, 2}},
      {"\r\n\r\n", {1}},
      {"\n", {}},
      {"\r", {}},
      {"", {}},
      {"a\n\rb\n\r", {1, 4}},
      {"\\n\\r", {}},
      {"\n\n\r\r", {1}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(newline().FindAll(c.text), c.offsets);
  }
}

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
}  // namespace service
