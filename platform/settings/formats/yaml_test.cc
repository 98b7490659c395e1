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

// Runs ParseYaml through test::MustParse, so each test below gives only the text and the Value it
// must load as.
Value MustParse(std::string_view text) {
  return test::MustParse(ParseYaml, text);
}

// `text` must fail with a message that starts with `message_start`, leaving
// the root null.
void ExpectRefused(std::string_view text, std::string_view message_start) {
  // Inputs here run to a million bytes, so only the first 40 characters go into a failure's trace.
  SCOPED_TRACE(text.substr(0, 40));
  // The root starts as a non-null text, so the null check below shows that a failed parse clears
  // it, not that it was never touched.
  Value root = T("left over");
  Status s = ParseYaml(text, &root);
  EXPECT_FALSE(s.ok());
  // Only the start is compared, because positions and the parser's own wording vary; the whole
  // message is printed when it does not match.
  EXPECT_TRUE(s.message().starts_with(message_start)) << s.message();
  EXPECT_TRUE(root.is_null());
}

// Gives "" when `times` is 0; it builds the inputs of up to millions of bytes used below.
std::string Repeated(std::string_view piece, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Pins the plain-scalar rules: only three spellings of null and the booleans count ("nULL" and
// "tRUE" stay text), "yes" and "off" are text, and 0b, 0X, signed hex and underscores are not
// integers. Floats come out in shortest form ("2.0" gives "2", "1e21" gives "1e+21"), and "1e400"
// overflows to Infinity. Quoted scalars stay text, and a tag like !!int still resolves a quoted
// "12" to a number.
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
      {"-0.0", N("-0")},
      {"-.0e5", N("-0")},
      {"+0.0", N("0")},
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
  // Each scalar is written as a mapping value, so every case expects a one-key table.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.scalar);
    EXPECT_EQ(MustParse("k: " + std::string(c.scalar)),
              Table({{"k", c.value}}));
  }
}

// Keys stay as written ("0x1F" and "true" are not resolved), except that a null key becomes
// "null". When a key repeats, the later value wins: x ends as 2.
TEST(ParseYaml, KeepsKeysAsWrittenAndTheLastOfRepeatedKeys) {
  EXPECT_EQ(MustParse("0x1F: a\ntrue: b\n~: c\n\"q\": d\nx: 1\nx: 2\n"),
            Table({{"0x1F", T("a")},
                   {"true", T("b")},
                   {"null", T("c")},
                   {"q", T("d")},
                   {"x", N("2")}}));
  // Under `*k` the key repeats "007" and replaces "a" with "b". The same alias as a value resolves
  // to the number 7. "? " with nothing after it is an empty explicit key, so it reads as "null".
  EXPECT_EQ(MustParse("&k 007: a\n*k : b\nc: *k\n? \n: d\n"),
            Table({{"007", T("b")}, {"c", N("7")}, {"null", T("d")}}));
}

// Each alias becomes a full copy of the anchored table, also inside a flow list.
TEST(ParseYaml, ExpandsAliases) {
  EXPECT_EQ(
      MustParse("base: &b {host: h, port: 1}\nuse: *b\nlist: [*b]\n"),
      Table({{"base", Table({{"host", T("h")}, {"port", N("1")}})},
             {"use", Table({{"host", T("h")}, {"port", N("1")}})},
             {"list", List({Table({{"host", T("h")}, {"port", N("1")}})})}}));
}

// Empty input or a comment alone gives null. After the first document ends, even a malformed one
// such as "--- [" is never read, so it cannot fail the parse.
TEST(ParseYaml, GivesWhateverTheFirstDocumentHolds) {
  EXPECT_EQ(MustParse(""), Value());
  EXPECT_EQ(MustParse("# only a comment\n"), Value());
  EXPECT_EQ(MustParse("- 1\n- a\n"), List({N("1"), T("a")}));
  EXPECT_EQ(MustParse("just text"), T("just text"));
  EXPECT_EQ(MustParse("---\na: 1\n...\n"), Table({{"a", N("1")}}));
  EXPECT_EQ(MustParse("a: 1\n---\nb: 2\n--- [\n"), Table({{"a", N("1")}}));
  EXPECT_EQ(MustParse("{a: 1}\n...\nb: [\n"), Table({{"a", N("1")}}));
  EXPECT_EQ(MustParse("- a\n--- {\n"), List({T("a")}));
}

// The parser used gets the text of some of these wrong.
TEST(ParseYaml, ReadsQuotedAndBlockTexts) {
  const struct {
    std::string_view text;
    std::string_view value;
  } kCases[] = {
      {"'a''b'", "a'b"},
      {"'a''''b'", "a''b"},
      {"'''''1'", "''1"},
      {"'''''''''123456'", "''''123456"},
      {"'x'''''", "x''"},
      {"' a \n\n  \t b ''\n  c '", " a\nb ' c "},
      {"'a\r\n b'", "a b"},
      {"'a\n '", "a "},
      {"\"a\\\"\\\"b\\\\\\\\c\"", "a\"\"b\\\\c"},
      {"\"a \n\n  b\\\n  c\"", "a\nbc"},
      {"\"a\\ \n  b\"", "a  b"},
      {"\"a\\\n  \\ b\"", "a b"},
      {"\"\\x41\\u00e9\\U0001F600\\N\"", "A\xc3\xa9\xf0\x9f\x98\x80\xc2\x85"},
      {"|\n\n  a\n", "\na\n"},
      {"|2\n   \n", " \n"},
      {"|2-\n   \n  a\n", " \na"},
      {"|+\n  a\n\n", "a\n\n"},
      {">-\n   b\n\n  \n    b\n", "b\n\n\n b"},
      {">\n  a\n  b\n\n  c\n   d\n", "a b\nc\n d\n"},
      {"!!str &x |2 # |+\n   a\n", " a\n"},
  };
  // Each case is a value under "k: ", the same as in the scalar table above.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MustParse("k: " + std::string(c.text)),
              Table({{"k", T(std::string(c.value))}}));
  }
  // A block scalar's header is the one on the line before its text.
  EXPECT_EQ(MustParse("# a > b |+\n|\n  text\n"), T("text\n"));
  // The '|' and '>' inside the quoted key end before the key's event does, so the header read is
  // the later "|-". It strips the final break, leaving "q".
  EXPECT_EQ(MustParse("\"a|b>\": |-\n  q\n"), Table({{"a|b>", T("q")}}));
}

// Each of these was refused by the YAML reader used before.
TEST(ParseYaml, ReadsValidYaml12) {
  // Valid YAML 1.2 that must load. '?' and ':' not followed by a blank stay inside a plain scalar,
  // a flow key may end on the next line before its ':', and a line holding only a tab counts as
  // empty.
  const struct {
    std::string_view text;
    Value value;
  } kCases[] = {
      {"patterns: [a.*?b, c]",
       Table({{"patterns", List({T("a.*?b"), T("c")})}})},
      {"urls: [http://127.0.0.1/x?a=1]",
       Table({{"urls", List({T("http://127.0.0.1/x?a=1")})}})},
      {"{a\n: 1}", Table({{"a", N("1")}})},
      {"a: 1\n\t\nb: 2\n", Table({{"a", N("1")}, {"b", N("2")}})},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MustParse(c.text), c.value);
  }
}

// Each of these was loaded by the YAML reader used before, with the broken
// part dropped or misread.
TEST(ParseYaml, RefusesMalformedYamlLeavingRootNull) {
  // Unclosed quotes and brackets, content after a flow root, a sequence followed by a mapping key,
  // empty flow entries and a directive after content with no "..." must all fail.
  const std::string_view kCases[] = {
      "key: \"abc\nother: [1\n",
      "mongodbAddr: \"127.0.0.1:27017\n",
      "{a: 1}\nb: [\n",
      "{a: 1}\nb: 2\n",
      "- a\n- b\nc: d\n",
      "a: [x, , y]\n",
      "[-]\n",
      "[, a]\n",
      "{, a: 1}\n",
      "{a: 1,, b: 2}\n",
      "{a: 1} x\n",
      "- a\n- b\n[c]\n",
      "a: 1\n%YAML 1.2\n---\nb\n",
  };
  // Only the "yaml: " prefix is required here, since the exact wording comes from the parser.
  for (std::string_view text : kCases) ExpectRefused(text, "yaml: ");
}

// The full message is compared, with 1-based positions. For "a: !!int 1.5", column 10 is where
// "1.5" starts, after "a: !!int ". The tag is shown in its resolved form. The UTF-8 cases are a
// cut sequence, an encoded surrogate and an overlong encoding.
TEST(ParseYaml, FailsWithMessageAndPositionLeavingRootNull) {
  const struct {
    std::string_view text;
    std::string message;
  } kCases[] = {
      {"a: [1\nb: 2",
       "yaml: flow sequence without a closing bracket at line 3, column 1"},
      {"? [1]\n: x\n",
       "yaml: a key that is a list or a table at line 1, column 3"},
      {"a: &k [1]\n*k : x\n",
       "yaml: a key that is a list or a table at line 2, column 2"},
      {"a: !!int 1.5",
       "yaml: \"1.5\" does not read as tag:yaml.org,2002:int at "
       "line 1, column 10"},
      {"a: !!bool yes",
       "yaml: \"yes\" does not read as "
       "tag:yaml.org,2002:bool at line 1, column 11"},
      {"a: *nowhere",
       "yaml: alias *nowhere names no anchor before it at line 1, column 5"},
      {"a: &x [*x]",
       "yaml: alias *x inside the node it names at line 1, column 9"},
      {"a: b: c",
       "yaml: invalid nested block mapping on the same line at line 1, "
       "column 5"},
      {"a: 'x",
       "yaml: single-quoted scalar without closing quote at line 1, "
       "column 5"},
      {"%T\x91 x\n--- a\n",
       "yaml: a byte that is not UTF-8 at line 1, column 3"},
      {"a: [1]\nb: \xe2\x82\n",
       "yaml: a byte that is not UTF-8 at line 2, column 4"},
      {"a: \xed\xa0\x80\n",
       "yaml: a byte that is not UTF-8 at line 1, column 4"},
      {"a: \xc0\x80\n", "yaml: a byte that is not UTF-8 at line 1, column 4"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // Starts non-null so that the check after a failure is meaningful.
    Value root = T("left over");
    Status s = ParseYaml(c.text, &root);
    EXPECT_EQ(s.message(), c.message);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(root.is_null());
  }
}

// a0 holds 10 values and each of a1 to a5 lists the one before 10 times, so a5 alone would expand
// to 1,000,000 values. That is past the 100000 limit, and only part of the message is matched.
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

// `depth` lists inside one another, innermost empty: for 2, "[[]]".
std::string NestedFlowLists(size_t depth) {
  return Repeated("[", depth) + Repeated("]", depth);
}

// "a:" on each line, each indented one more: `depth` tables in one another,
// the innermost holding null.
std::string NestedBlockTables(size_t depth) {
  std::string out;
  // Line i is indented i spaces: "a:\n a:\n  a:\n" for depth 3.
  for (size_t i = 0; i < depth; ++i) out += std::string(i, ' ') + "a:\n";
  return out;
}

TEST(ParseYaml, RefusesNestingDeeperThan512Levels) {
  Value root;
  EXPECT_TRUE(ParseYaml(NestedFlowLists(513), &root).ok());
  EXPECT_TRUE(ParseYaml(NestedBlockTables(512), &root).ok());
  // The limit sits at 513 flow lists and 512 block tables. In the third case every written nesting
  // is within the limit, but the alias puts 300 levels inside 250 brackets, so the depth is
  // counted after expansion.
  const std::string kTooDeep[] = {
      NestedFlowLists(514),
      NestedBlockTables(513),
      "a: &a " + NestedFlowLists(300) + "\nb: " + NestedFlowLists(300) +
          "\nc: " + Repeated("[", 250) + "*a" + Repeated("]", 250),
  };
  for (const std::string& text : kTooDeep) {
    ExpectRefused(text, "yaml: nesting deeper than 512 levels at ");
  }
}

// The parser reads a line, or a flow collection inside another, to its end
// before handing out anything: at some hundred bytes a token, each of these
// would take hundreds of megabytes, or the stack if anything recursed.
TEST(ParseYaml, RefusesHugeNestingWithoutExhaustingMemoryOrStack) {
  // Each case must stop at the depth check, not at memory or the stack. The last case is one outer
  // "[" holding 10000 lines of 100 brackets each, so it is one flow collection spanning many
  // lines.
  const std::string kCases[] = {
      Repeated("[", 1000000),
      Repeated("{a: ", 1000000),
      Repeated("- ", 1000000),
      "[" + Repeated(Repeated("[", 100) + "\n", 10000),
  };
  for (const std::string& text : kCases) {
    ExpectRefused(text, "yaml: nesting deeper than 512 levels at ");
  }
}

// All are valid but the first; the last, cut where the reader stops, would
// still read as a text, but must not load cut.
TEST(ParseYaml, RefusesAHugeStretchThatMightStillBeAKey) {
  // Each case passes 65536 indicators without an event coming out: a million commas, 70000 commas,
  // 70000 backslash escapes, or 70000 commas in one plain line. Only the line is fixed in the
  // message, since the column is where feeding stopped.
  const std::string kCases[] = {
      "[" + Repeated("1, ", 1000000) + "]",
      "- [" + Repeated("a, ", 70000) + "]",
      "k: \"" + Repeated("\\n", 70000) + "\"",
      "k" + Repeated(",k", 70000),
  };
  for (const std::string& text : kCases) {
    ExpectRefused(text,
                  "yaml: more than 65536 indicators or escapes in one line, "
                  "nested flow collection or scalar at line 1, column ");
  }
}

// Leading zeros are dropped at any length. A hex or octal integer of exactly 1000 digits is
// accepted and 1001 is refused. A float with 401 integer digits overflows to Infinity.
TEST(ParseYaml, ConvertsHugeIntegersOrRefusesThemClearly) {
  std::string million_digits = Repeated("1234567890", 100000);
  EXPECT_EQ(MustParse("k: 000" + million_digits),
            Table({{"k", N(million_digits)}}));
  EXPECT_EQ(MustParse("k: 0x" + Repeated("0", 999) + "f"),
            Table({{"k", N("15")}}));
  EXPECT_EQ(MustParse("k: 0o" + Repeated("0", 999) + "7"),
            Table({{"k", N("7")}}));
  EXPECT_EQ(MustParse("k: 1" + Repeated("0", 400) + ".5"),
            Table({{"k", N("Infinity")}}));
  for (const std::string& text :
       {"k: 0x" + Repeated("f", 1001), "k: !!int 0o" + Repeated("7", 1001)}) {
    Value root;
    // The column is where the scalar begins, past any tag. In "k: !!int 0o…" find('0') is 9,
    // giving column 10.
    EXPECT_EQ(ParseYaml(text, &root).message(),
              "yaml: a hex or octal integer longer than 1000 digits at line "
              "1, column " +
                  std::to_string(text.find('0') + 1));
  }
}

// A syntax error, a too-deep nesting and an unsupported version directive must all fail without
// the parser writing anything to stderr.
TEST(ParseYaml, KeepsTheParsersDiagnosticsOffStderr) {
  testing::internal::CaptureStderr();
  Value root;
  EXPECT_FALSE(ParseYaml("a: \"x\nb: [\n", &root).ok());
  EXPECT_FALSE(ParseYaml(Repeated("[", 100000), &root).ok());
  EXPECT_FALSE(ParseYaml("%YAML 9.9\n--- a\n", &root).ok());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace platform::settings
