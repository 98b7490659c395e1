// platform/mongo/saslprep_test.cc: SASLprep refusals and their reasons. The
// examples are those of RFC 4013 section 3 and RFC 3454 section 6.
#include "platform/mongo/saslprep.h"

#include <gtest/gtest.h>

namespace platform::mongo {
namespace {

TEST(CheckSaslprep, AcceptsWhatTheProfileAllows) {
  const std::string kCases[] = {
      "",
      "pencil",
      "I\xc2\xad"
      "X",             // soft hyphen, mapped to nothing
      "\xc2\xaa",      // U+00AA, normalised to "a"
      "\xe2\x85\xa8",  // U+2168, normalised to "IX"
      "a\xc2\xa0"
      "b",                     // no-break space, mapped to a space
      "\xd8\xa7\x31\xd8\xa8",  // U+0627 1 U+0628: R first and last
      "\xd7\x90",              // a lone U+05D0
      "\xc8\xa1",              // U+0221, unassigned in Unicode 3.2
      "p@ss:w/rd%41",
  };
  for (const std::string& password : kCases) {
    SCOPED_TRACE(testing::PrintToString(password));
    EXPECT_TRUE(CheckSaslprep(password).ok());
  }
}

TEST(CheckSaslprep, GivesTheReasonOfEachRefusal) {
  const struct {
    std::string password, reason;
  } kCases[] = {
      {"\x07", "prohibited character"},
      {"se\tcret", "prohibited character"},
      {std::string("a\0b", 3), "prohibited character"},
      {"a\xe2\x80\x8e", "prohibited character"},  // U+200E, also a bidi mark
      {"\xef\xbf\xbd", "prohibited character"},   // U+FFFD
      {"\xff", "prohibited character"},           // not UTF-8
      {"a\xd7\x90", "BiDi string can't have runes from category L"},
      {"\xd7\x90"
       "a\xd7\x90",
       "BiDi string can't have runes from category L"},
      {"1\xd7\x90", "BiDi string first rune must have category R or AL"},
      {"1\xd7\x90"
       "1",
       "BiDi string first rune must have category R or AL"},
      {"\xd8\xa7\x31", "BiDi string last rune must have category R or AL"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.password));
    Status s = CheckSaslprep(c.password);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(), c.reason);
  }
}

}  // namespace
}  // namespace platform::mongo
