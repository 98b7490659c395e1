// platform/settings/formats/json_test.cc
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

// Binds the shared parse helper to ParseJson so each case reads as one call.
Value MustParse(std::string_view text) {
  return test::MustParse(ParseJson, text);
}

TEST(ParseJson, KeepsEachNumberAsWritten) {
  // Beyond double range too: the text is all the tree keeps.
  const std::string kNumbers[] = {"1.50",
                                  "1e3",
                                  "1E+3",
                                  "-0",
                                  "0",
                                  "-12",
                                  "0.0000001",
                                  "2.0e-2",
                                  "123456789012345678901234567890",
                                  "1e400",
                                  "-1e400",
                                  "1e309",
                                  "1E-400",
                                  "1.7976931348623159e308",
                                  "18446744073709551616",
                                  std::string(309, '9'),
                                  "-" + std::string(400, '1') + ".5e-99999"};
  // Each number is read in three places, as a list element, as a member value and alone at the
  // root, where it ends at the end of the text instead of before a bracket.
  for (const std::string& number : kNumbers) {
    SCOPED_TRACE(number);
    EXPECT_EQ(MustParse("[" + number + "]"), List({N(number)}));
    EXPECT_EQ(MustParse("{\"x\": " + number + "}"),
              Table({{"x", N(number)}}));
    EXPECT_EQ(MustParse(number), N(number));
  }
}

// Empty brackets close at once inside ParseValue and never go on the stack, which the first two
// cases reach at the root.
TEST(ParseJson, AcceptsAnyValueAtTheRootWithWhiteSpaceAround) {
  const struct {
    std::string_view text;
    Value tree;
  } kCases[] = {
      {" \t\r\n{}\n", Value::EmptyTable()},
      {"[]", Value::EmptyList()},
      {"null", Value()},
      {" true ", B(true)},
      {"\"x\"", T("x")},
      {"7.0", N("7.0")},
      {"[null, false, [], {\"a\": [1, \"b\"]}]",
       List({Value(), B(false), Value::EmptyList(),
             Table({{"a", List({N("1"), T("b")})}})})},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MustParse(c.text), c.tree);
  }
}

// Escapes are decoded straight to UTF-8 bytes; other bytes, like the raw two-byte character in
// "caf\xC3\xA9", pass through unchanged.
TEST(ParseJson, ResolvesEscapesToUtf8) {
  const struct {
    std::string_view text;
    std::string value;
  } kCases[] = {
      {R"("\u00e9\u20ac")", "\xC3\xA9\xE2\x82\xAC"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},  // surrogate pair
      {R"("a\u0000b")", std::string("a\0b", 3)},
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {"\"caf\xC3\xA9\"", "caf\xC3\xA9"},
      // A surrogate without its partner is U+FFFD (EF BF BD).
      {R"("\ud800")", "\xEF\xBF\xBD"},
      {R"("\udc00")", "\xEF\xBF\xBD"},
      {R"("a\uDBFFb")", "a\xEF\xBF\xBD" "b"},
      {R"("\ud800\ud800")", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {R"("\ud800\u0041")", "\xEF\xBF\xBD" "A"},
      {R"("\udc00\ud800\udc00")", "\xEF\xBF\xBD\xF0\x90\x80\x80"},
      {R"("\ud800\n")", "\xEF\xBF\xBD\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MustParse(c.text), T(c.value));
  }
}

// The later "b" replaces the earlier table whole rather than merging into it, so "c" is gone.
TEST(ParseJson, LastOfRepeatedKeysWins) {
  EXPECT_EQ(MustParse(R"({"a": 1, "b": {"c": 2}, "a": [3], "b": {"d": 4}})"),
            Table({{"a", List({N("3")})}, {"b", Table({{"d", N("4")}})}}));
}

TEST(ParseJson, FailsWithMessageAndPositionLeavingRootNull) {
  const struct {
    std::string_view text;
    std::string message;
  } kCases[] = {
      {"", "json: The document is empty. at line 1, column 1"},
      {"{} x",
       "json: The document root must not be followed by other values. at "
       "line 1, column 4"},
      {"{\n  \"a\": ,\n}", "json: Invalid value. at line 2, column 8"},
      {"{\n\"a\" 1}",
       "json: Missing a colon after a name of object member. at line 2, "
       "column 5"},
      {"[1,\n2",
       "json: Missing a comma or ']' after an array element. at "
       "line 2, column 2"},
      {"[1e]", "json: Miss exponent in number. at line 1, column 4"},
      {"1e+", "json: Miss exponent in number. at line 1, column 4"},
      {"[1.]", "json: Miss fraction part in number. at line 1, column 4"},
      {"1.e3", "json: Miss fraction part in number. at line 1, column 3"},
      {"[.5]", "json: Invalid value. at line 1, column 2"},
      {"[+1]", "json: Invalid value. at line 1, column 2"},
      {"[-]", "json: Invalid value. at line 1, column 3"},
      {"-01",
       "json: The document root must not be followed by other values. at "
       "line 1, column 3"},
      {"[0x1]",
       "json: Missing a comma or ']' after an array element. at line 1, "
       "column 3"},
      {"{\"a\": 1 \"b\": 2}",
       "json: Missing a comma or '}' after an object member. at line 1, "
       "column 9"},
      {"{\"a\": 1, }",
       "json: Missing a name for object member. at line 1, column 10"},
      {"[tru]", "json: Invalid value. at line 1, column 2"},
      {R"(["\x"])",
       "json: Invalid escape character in string. at line 1, column 3"},
      {R"(["\u12G4"])",
       "json: Incorrect hex digit after \\u escape in string. at line 1, "
       "column 3"},
      {R"(["\ud800\u12"])",
       "json: Incorrect hex digit after \\u escape in string. at line 1, "
       "column 9"},
      {"[\"abc", "json: Missing a closing quotation mark in string. at line 1, "
                 "column 6"},
      {"[NaN]", "json: Invalid value. at line 1, column 2"},
      {"// c\n{}", "json: Invalid value. at line 1, column 1"},
      {"[01]",
       "json: Missing a comma or ']' after an array element. at line 1, "
       "column 3"},
      {"\"a\tb\"",
       "json: Invalid escape character in string. at line 1, column 3"},
      {std::string_view("{}\0{}", 5),
       "json: The document root must not be followed by other values. at "
       "line 1, column 3"},
      {std::string_view("\"a\0\"", 4),
       "json: Invalid escape character in string. at line 1, column 3"},
  };
  // A leading zero takes no more digits, so "-01" ends at "-0" and the "1" at column 3 is trailing
  // text; "[01]" and "[0x1]" fail after the "0" the same way. A raw tab in a string is a control
  // character, and a NUL counts as text, not as an end.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // Root starts non-null so each case shows that ParseJson clears it before failing.
    Value root = T("left over");
    Status s = ParseJson(c.text, &root);
    EXPECT_EQ(s.message(), c.message);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(root.is_null());
  }
}

// The check fires when 512 containers are already open, so 512 nested lists parse and the 513th
// '[' fails at column 513.
TEST(ParseJson, RefusesNestingDeeperThan512Levels) {
  Value root;
  EXPECT_TRUE(
      ParseJson(std::string(512, '[') + std::string(512, ']'), &root).ok());
  Status s = ParseJson(std::string(513, '[') + std::string(513, ']'), &root);
  EXPECT_EQ(s.message(),
            "json: nesting deeper than 512 levels at line 1, column 513");
  EXPECT_TRUE(root.is_null());
  // Each "{\"a\":" is five characters, so 512 open tables fill 2560 and the 513th '{' stands at
  // column 2561; the rest of the 100000 levels is never read.
  std::string deep_tables;
  for (int i = 0; i < 100000; ++i) deep_tables += "{\"a\":";
  s = ParseJson(deep_tables, &root);
  EXPECT_EQ(s.message(),
            "json: nesting deeper than 512 levels at line 1, column 2561");
}

}  // namespace
}  // namespace platform::settings
