// platform/text/ascii_test.cc
#include "platform/text/ascii.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(HexDigitValue, ReadsBothCasesAndRefusesEverythingElse) {
  EXPECT_EQ(HexDigitValue('0'), 0);
  EXPECT_EQ(HexDigitValue('9'), 9);
  EXPECT_EQ(HexDigitValue('a'), 10);
  EXPECT_EQ(HexDigitValue('F'), 15);
  // These are the neighbours just outside each digit range, plus a space, 'x', a high byte and a
  // NUL. The explicit length 10 keeps the NUL inside the view.
  for (char c : std::string_view("/:@G`g x\xff\0", 10)) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_EQ(HexDigitValue(c), -1);
  }
}

TEST(LowerAscii, ChangesOnlyTheAsciiCapitals) {
  // '@', '[', '`' and '{' sit right next to the letters and must stay unchanged.
  EXPECT_EQ(LowerAscii("AZaz09@[`{"), "azaz09@[`{");
  EXPECT_EQ(LowerAscii("\xc3\x89X"), "\xc3\x89x");  // É stays
  EXPECT_EQ(LowerAscii(""), "");
}

}  // namespace
}  // namespace platform::text
