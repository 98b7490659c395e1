// platform/settings/formats/yaml_test.cc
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

Value MustParse(std::string_view text) {
  return test::MustParse(ParseYaml, text);
}

TEST(ParseYaml, ResolvesScalarsByTheCoreSchema) {
  const struct {
    std::string_view scalar;
    Value value;
  } kCases[] = {
      {"~", Value()},
      {"null", Value()},
      {"Null", Value()},
      {"NULL", Value()},
      {"", Value()},
      {"nULL", T("nULL")},
      {"true", B(true)},
      {"True", B(true)},
      {"TRUE", B(true)},
      {"false", B(false)},
      {"False", B(false)},
      {"FALSE", B(false)},
      {"tRUE", T("tRUE")},
      {"yes", T("yes")},
      {"off", T("off")},
      {"42", N("42")},
      {"+42", N("42")},
      {"-42", N("-42")},
      {"007", N("7")},
      {"-0", N("0")},
      {"0x1F", N("31")},
      {"0xff", N("255")},
      {"0o17", N("15")},
      {"0b101", T("0b101")},
      {"0X1F", T("0X1F")},
      {"-0x1F", T("-0x1F")},
      {"1_000", T("1_000")},
      {"123456789012345678901234567890", N("123456789012345678901234567890")},
      {"1.50", N("1.5")},
      {"2.0", N("2")},
      {"1e3", N("1000")},
      {"1E+3", N("1000")},
      {"-1.5e-7", N("-1.5e-7")},
      {"1e21", N("1e+21")},
      {".5", N("0.5")},
      {"1.", N("1")},
      {"-.5e1", N("-5")},
      {"0.1e-5", N("0.000001")},
      {"1e400", N("Infinity")},
      {".inf", N("Infinity")},
      {"+.Inf", N("Infinity")},
      {"-.INF", N("-Infinity")},
      {".nan", N("NaN")},
      {".NaN", N("NaN")},
      {".NAN", N("NaN")},
      {"-.nan", T("-.nan")},
      {"inf", T("inf")},
      {"1.2.3", T("1.2.3")},
      {"1e", T("1e")},
      {".", T(".")},
      {"12:30", T("12:30")},
      {"\"123\"", T("123")},
      {"'true'", T("true")},
      {"\"~\"", T("~")},
      {"''", T("")},
      {"!!str 123", T("123")},
      {"!!str", T("")},
      {"!!int \"12\"", N("12")},
      {"!!int 0x1F", N("31")},
      {"!!float 1", N("1")},
      {"!!float '1.50'", N("1.5")},
      {"!!bool \"true\"", B(true)},
      {"!!null ''", Value()},
      {"!custom 1.50", T("1.50")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.scalar);
    EXPECT_EQ(MustParse("k: " + std::string(c.scalar)),
              Table({{"k", c.value}}));
  }
}

TEST(ParseYaml, KeepsKeysAsWrittenAndTheLastOfRepeatedKeys) {
  EXPECT_EQ(MustParse("0x1F: a\ntrue: b\n~: c\n\"q\": d\nx: 1\nx: 2\n"),
            Table({{"0x1F", T("a")},
                   {"true", T("b")},
                   {"null", T("c")},
                   {"q", T("d")},
                   {"x", N("2")}}));
}

TEST(ParseYaml, ExpandsAliases) {
  EXPECT_EQ(
      MustParse("base: &b {host: h, port: 1}\nuse: *b\nlist: [*b]\n"),
      Table({{"base", Table({{"host", T("h")}, {"port", N("1")}})},
             {"use", Table({{"host", T("h")}, {"port", N("1")}})},
             {"list", List({Table({{"host", T("h")}, {"port", N("1")}})})}}));
}

TEST(ParseYaml, GivesWhateverTheFirstDocumentHolds) {
  EXPECT_EQ(MustParse(""), Value());
  EXPECT_EQ(MustParse("# only a comment\n"), Value());
  EXPECT_EQ(MustParse("- 1\n- a\n"), List({N("1"), T("a")}));
  EXPECT_EQ(MustParse("just text"), T("just text"));
  EXPECT_EQ(MustParse("---\na: 1\n...\n"), Table({{"a", N("1")}}));
  EXPECT_EQ(MustParse("a: 1\n---\nb: 2\n--- [\n"), Table({{"a", N("1")}}));
}

TEST(ParseYaml, FailsWithMessageAndPositionLeavingRootNull) {
  const struct {
    std::string_view text;
    std::string message;
  } kCases[] = {
      {"a: [1\nb: 2",
       "yaml: end of sequence flow not found at line 2, column 2"},
      {"? [1]\n: x\n",
       "yaml: a key that is a list or a table at line 1, column 3"},
      {"a: !!int 1.5",
       "yaml: \"1.5\" does not read as tag:yaml.org,2002:int at "
       "line 1, column 4"},
      {"a: !!bool yes",
       "yaml: \"yes\" does not read as "
       "tag:yaml.org,2002:bool at line 1, column 4"},
      {"a: *nowhere",
       "yaml: the referenced anchor is not defined at line 1, column 4"},
      {"a: &x [*x]",
       "yaml: nesting deeper than 512 levels at line 1, column 4"},
      {"a: b: c", "yaml: illegal map value at line 1, column 5"},
      {"a: 'x", "yaml: illegal EOF in scalar at line 1, column 6"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    Value root = T("left over");
    Status s = ParseYaml(c.text, &root);
    EXPECT_EQ(s.message(), c.message);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(root.is_null());
  }
}

TEST(ParseYaml, StopsAnAliasExplosion) {
  std::string text = "a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
  for (int i = 1; i <= 5; ++i) {
    std::string prev = "*a" + std::to_string(i - 1);
    text += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [" + prev;
    for (int j = 1; j < 10; ++j) text += ", " + prev;
    text += "]\n";
  }
  Value root;
  Status s = ParseYaml(text, &root);
  EXPECT_NE(s.message().find("more than 100000 values after expanding "
                             "aliases"),
            std::string::npos)
      << s.message();
  EXPECT_TRUE(root.is_null());
}

}  // namespace
}  // namespace platform::settings
