// service/rule_test.cc
#include "service/rule.h"

#include <gtest/gtest.h>

#include "service/service.h"

namespace service {
namespace {

// Any settings will do here: the step always compiles the fixed pattern, whose text keeps its
// backslashes for the engine to read as escapes.
TEST(Newline, MatchesALineFeedFollowedByACarriageReturn) {
  const platform::settings::Value empty_settings;
  ASSERT_TRUE(Init(LookupIn(empty_settings)).ok());
  ASSERT_TRUE(newline().ok());
  EXPECT_EQ(newline().pattern(), "\\n\\r");

  // Offsets mark where a line feed directly before a carriage return starts, so "\r\n\r\n" matches
  // only at 1.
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

}  // namespace
}  // namespace service
