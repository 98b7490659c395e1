// platform/settings/formats/toml_test.cc
#include <gtest/gtest.h>

#include <string>

#include "platform/settings/formats/formats.h"
#include "platform/settings/test_tree.h"

namespace platform::settings {
namespace {

using test::B;
using test::List;
using test::N;
using test::T;
using test::Table;

// Binds ParseToml into the shared test helper, so each case below gives only the text and the tree
// it should build.
Value MustParse(std::string_view text) {
  return test::MustParse(ParseToml, text);
}

// Integers in any radix, with a sign or underscores, come out as plain decimal, e.g. 0x1F as 31
// and 0b101 as 5. Floats come out in their shortest form, so 2.0 gives 2 and 1.50 gives 1.5. Only
// a float keeps a negative zero: -0.0 gives -0, but the integer -0 gives 0. The 21-digit float
// shows a double's rounding. Of the cases shown, 1e21 is the first written in exponent form.
TEST(ParseToml, WritesNumbersInPlainDecimalOrShortestForm) {
  const struct {
    std::string_view literal;
    std::string_view text;
  } kCases[] = {
      {"42", "42"},
      {"+42", "42"},
      {"-42", "-42"},
      {"1_000", "1000"},
      {"0x1F", "31"},
      {"0o17", "15"},
      {"0b101", "5"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"9223372036854775807", "9223372036854775807"},
      {"1.50", "1.5"},
      {"2.0", "2"},
      {"-0.0", "-0"},
      {"+0.0", "0"},
      {"-0", "0"},
      {"1e3", "1000"},
      {"6.626e-34", "6.626e-34"},
      {"1e21", "1e+21"},
      {"1e-7", "1e-7"},
      {"0.000001", "0.000001"},
      {"123456789012345678901.0", "123456789012345680000"},
      {"inf", "Infinity"},
      {"+inf", "Infinity"},
      {"-inf", "-Infinity"},
      {"nan", "NaN"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.literal);
    // Each literal is the whole value of one key, e.g. "k = 0o17" must give a table whose k is the
    // number 15.
    EXPECT_EQ(MustParse("k = " + std::string(c.literal)),
              Table({{"k", N(std::string(c.text))}}));
  }
}

// Dates and times stay texts, normalized: a space before the time becomes T, a +00:00 offset
// becomes Z and trailing zeros of a fraction go (.500 gives .5), while other offsets and fractions
// are kept.
TEST(ParseToml, WritesDatesAndTimesAsTextsInTheirTomlForm) {
  const struct {
    std::string_view literal;
    std::string_view text;
  } kCases[] = {
      {"1979-05-27T07:32:00Z", "1979-05-27T07:32:00Z"},
      {"1979-05-27 07:32:00Z", "1979-05-27T07:32:00Z"},
      {"1979-05-27T00:32:00.999999-07:00", "1979-05-27T00:32:00.999999-07:00"},
      {"1979-05-27T07:32:00+05:30", "1979-05-27T07:32:00+05:30"},
      {"1979-05-27T07:32:00+00:00", "1979-05-27T07:32:00Z"},
      {"1979-05-27T07:32:00", "1979-05-27T07:32:00"},
      {"1979-05-27", "1979-05-27"},
      {"07:32:00", "07:32:00"},
      {"00:32:00.500", "00:32:00.5"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.literal);
    EXPECT_EQ(MustParse("k = " + std::string(c.literal)),
              Table({{"k", T(std::string(c.text))}}));
  }
}

TEST(ParseToml, BuildsTablesFromHeadersDottedKeysAndArraysOfTables) {
  EXPECT_EQ(
      MustParse("a.b = 'x'\n"
                "\"q.r\" = true\n"
                "[t]\n"
                "s = \"\"\"\nline\\u00e9\"\"\"\n"
                "[[srv]]\nname = \"one\"\n"
                "[[srv]]\nname = \"two\"\n"
                "inline = { x = [1, [\"y\"]] }\n"),
      Table({{"a", Table({{"b", T("x")}})},
             {"q.r", B(true)},
             {"t", Table({{"s", T("line\xC3\xA9")}})},
             {"srv",
              List({Table({{"name", T("one")}}),
                    Table({{"name", T("two")},
                           {"inline",
                            Table({{"x",
                                    List({N("1"), List({T("y")})})}})}})})}}));
}

// Each message is the toml++ description after "toml: ", with a 1-based line and column; for the
// overflowing integer, column 24 is just past its last digit.
TEST(ParseToml, FailsWithMessageAndPositionLeavingRootNull) {
  const struct {
    std::string_view text;
    std::string message;
  } kCases[] = {
      {"a = 1\na = 2",
       "toml: Error while parsing key-value pair: cannot redefine existing "
       "integer 'a' at line 2, column 5"},
      {"a = ",
       "toml: Error while parsing key-value pair: encountered end-of-file at "
       "line 1, column 5"},
      {"[t\nx = 1",
       "toml: Error while parsing table header: expected ']', saw '\\n' at "
       "line 1, column 3"},
      {"a = 9223372036854775808",
       "toml: Error while parsing decimal integer: '9223372036854775808' is "
       "not representable in 64 bits at line 1, column 24"},
      {"a = 1979-13-27",
       "toml: Error while parsing date: expected month between 1 and 12 "
       "(inclusive), saw 13 at line 1, column 12"},
      // Non-ASCII characters outside strings: each once reached a point
      // toml++ marks unreachable.
      {"[mongodb\xCE\x92" "ain]",
       "toml: Error while parsing table header: expected ']', saw "
       "'\xCE\x92' at line 1, column 9"},
      {"a\xE2\xB1\xB0 = 1",
       "toml: Error while parsing key-value pair: expected '=', saw "
       "'\xE2\xB1\xB0' at line 1, column 2"},
      {"x = \"open",
       "toml: Error while parsing string: encountered end-of-file at line 1, "
       "column 10"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // Filled beforehand so the null check proves a failed parse clears what the caller passed in.
    Value root = T("left over");
    Status s = ParseToml(c.text, &root);
    EXPECT_EQ(s.message(), c.message);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(root.is_null());
  }
}

// `parts` copies of `part` joined by `dot`.
std::string Dotted(size_t parts, std::string_view part = "a",
                   std::string_view dot = ".") {
  // Dotted(3) gives "a.a.a" and Dotted(2, "'a'", " . ") gives "'a' . 'a'"; a count of 0 still
  // yields one part.
  std::string key(part);
  for (size_t i = 1; i < parts; ++i) key += std::string(dot) + std::string(part);
  return key;
}

TEST(ParseToml, RefusesKeysNestingDeeperThan512LevelsBeforeParsing) {
  const struct {
    const char* name;
    std::string text;
    std::string position;
  } kCases[] = {
      {"key of 513 parts", Dotted(513) + " = 1", "line 1, column 1"},
      {"key of 300000 parts", Dotted(300000) + " = 1", "line 1, column 1"},
      {"quoted parts, blanks around dots",
       "x = 1\n  " + Dotted(513, "\"a.b\"", " . ") + " = 1",
       "line 2, column 3"},
      {"literal parts", Dotted(300000, "'a'", "\t.\t") + " = 1",
       "line 1, column 1"},
      {"table header", "[" + Dotted(513) + "]", "line 1, column 2"},
      {"table header of 300000 parts", "[ " + Dotted(300000) + " ]",
       "line 1, column 3"},
      {"array of tables header", "[[" + Dotted(512) + "]]\nb = 1",
       "line 1, column 3"},
      {"header and key together",
       "[" + Dotted(256) + "]\n# c\n" + Dotted(257) + " = 1",
       "line 3, column 1"},
      {"inline tables",
       "x = { " + Dotted(300) + " = { " + Dotted(300) + " = 1 } }",
       "line 1, column 611"},
      {"inline tables in a multi-line array",
       "x = [\n 1, # c\n { y = [ { " + Dotted(511) + " = 1 } ] },\n]",
       "line 3, column 12"},
      {"arrays", "x = " + std::string(100000, '['), "line 1, column 517"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Value root = T("left over");
    Status s = ParseToml(c.text, &root);
    EXPECT_EQ(s.message(),
              "toml: nesting deeper than 512 levels at " + c.position);
    EXPECT_TRUE(root.is_null());
  }
}

// 512 levels is the most allowed, reached by one key, by a header plus a key, by an
// array-of-tables header (255 + 1) plus a key, or by inline tables (a, b and 510 parts). The other
// cases hide deep keys and brackets in strings, escaped or doubled quotes and comments, none of
// which may count.
TEST(ParseToml, CountsOnlyKeysTowardsNesting) {
  // 600 parts, past the limit, so a case holding it parses only if the scan skips it.
  const std::string kDots = Dotted(600);
  const struct {
    std::string text;
    std::string key;
  } kCases[] = {
      {Dotted(512) + " = 1", Dotted(512)},
      {"[" + Dotted(256) + "]\n" + Dotted(256) + " = 1", Dotted(512)},
      {"[[" + Dotted(255) + "]]\n" + Dotted(256) + " = 1",
       Dotted(255) + ".0." + Dotted(256)},
      {"a = { b = { " + Dotted(510) + " = 1 } }", "a.b." + Dotted(510)},
      {"s = \"" + kDots + "\\\" = " + kDots + "\"", "s"},
      {"s = '" + kDots + "'\n[" + Dotted(512) + "]", "s"},
      {"s = \"\"\"\n[" + kDots + "]\n\\\"\"\"\n" + kDots + "\"\"\"\"\"", "s"},
      {"s = '''\n[" + kDots + "]\n'' " + kDots + "'''''\nt = 1", "t"},
      {"# [" + kDots + "]\nt = 1979-05-27 07:32:00 # " + kDots, "t"},
      {"t = [ \"]\", '" + kDots + "', { x = \"}\" }, ] # " + kDots, "t"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    Value root = MustParse(c.text);
    EXPECT_NE(Lookup(root, c.key), nullptr);
  }
}

}  // namespace
}  // namespace platform::settings
