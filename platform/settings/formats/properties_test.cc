// platform/settings/formats/properties_test.cc
#include <gtest/gtest.h>

#include <string>

#include "platform/settings/formats/formats.h"
#include "platform/settings/test_tree.h"

namespace platform::settings {
namespace {

using test::T;
using test::Table;

// Binds the shared test helper to ParseProperties, so each case passes only its text.
Value MustParse(std::string_view text) {
  return test::MustParse(ParseProperties, text);
}

TEST(ParseProperties, SplitsKeyAndValueAtEachSeparatorForm) {
  const struct {
    std::string_view line;
    std::string key;
    std::string value;
  } kCases[] = {
      {"k=v", "k", "v"},
      {"k = v", "k", "v"},
      {"k: v", "k", "v"},
      {"k v", "k", "v"},
      {"k \t v w ", "k", "v w "},  // trailing blanks belong to the value
      {"   k=v", "k", "v"},
      {"k", "k", ""},
      {"k=", "k", ""},
      {"k==v", "k", "=v"},
      {"k = :v", "k", ":v"},
      {"=v", "", "v"},
      {"a\\=b\\ c=d", "a=b c", "d"},
      {"k=\\t\\n\\r\\f\\\\\\q\\\"", "k", "\t\n\r\f\\q\""},
      {"k=\\u00e9\\u20AC", "k", "\xC3\xA9\xE2\x82\xAC"},
      {"k=\\ud83d\\ude00", "k", "\xF0\x9F\x98\x80"},
      {"k=\\ud83d!", "k", "\xEF\xBF\xBD!"},  // a lone surrogate
      {"k=\\u0000", "k", std::string("\0", 1)},
      {"k=#not a comment", "k", "#not a comment"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(MustParse(c.line), Table({{c.key, T(c.value)}}));
  }
}

// The first comment ends in a backslash, but comment lines are dropped before any continuation is
// checked. "list" joins three natural lines ended by \n, \r\n and a lone \r, and drops their
// leading blanks. "even" ends in two backslashes and does not continue. "odd" ends in three, so "
// # z" joins it as text. The backslash that ends the text is dropped.
TEST(ParseProperties, JoinsContinuedLinesAndSkipsComments) {
  EXPECT_EQ(MustParse("# comment \\\n"
                      "! comment\n"
                      "  \n"
                      "list = a,\\\n"
                      "       b,\\\r\n"
                      "\tc\r"
                      "even = x\\\\\n"
                      "odd = y\\\\\\\n"
                      "  # z\n"
                      "last = end\\"),
            Table({{"list", T("a,b,c")},
                   {"even", T("x\\")},
                   {"odd", T("y\\# z")},
                   {"last", T("end")}}));
}

// Whether a line goes on depends on its own trailing backslashes, also when
// it holds nothing else. Run long, such lines once took time quadratic in
// their number (a minute for a 1 MB file).
TEST(ParseProperties, ContinuesLinesOfBackslashesAlone) {
  // Trace: "a" and three backslashes continue, with one backslash dropped. The line of one
  // backslash continues, with that backslash dropped. The line of two does not continue. The
  // joined value "a" and four backslashes unescapes to "a" and two.
  EXPECT_EQ(MustParse("k = a\\\\\\\n"
                      "  \\\n"
                      "\\\\\n"
                      "z = 1"),
            Table({{"k", T("a\\\\")}, {"z", T("1")}}));
  // Each added line of three backslashes continues: one is dropped and the other two unescape to
  // one. 200000 lines give 200000 backslashes. The last continuation has nothing after it, so its
  // backslash is dropped.
  std::string many = "k=\\\n";
  for (int i = 0; i < 200000; ++i) many += "\\\\\\\n";
  EXPECT_EQ(MustParse(many), Table({{"k", T(std::string(200000, '\\'))}}));
}

// Only the last part is lower-cased, so "MongoDB" and "Main" keep their case. "a.B" becomes "b"
// and replaces the table that "a.b.c" built. The empty part in "x..y" is the key "".
TEST(ParseProperties, NestsDottedKeysLowerCasingTheLastPart) {
  EXPECT_EQ(
      MustParse("MongoDB.Main.MongodbAddr = h:1\n"
                "a.b.c = 1\n"
                "a.B = 2\n"
                "x..y = 3\n"),
      Table({{"MongoDB", Table({{"Main", Table({{"mongodbaddr", T("h:1")}})}})},
             {"a", Table({{"b", T("2")}})},  // a.B replaced a.b
             {"x", Table({{"", Table({{"y", T("3")}})}})}}));
}

// A later text replaces a table at the end of its path, and a later path turns an earlier text
// into a table. "X" and "x" meet once lower-cased. Empty input gives an empty table, not a null.
TEST(ParseProperties, LaterKeysReplaceEarlierOnesWherePathsMeet) {
  const struct {
    std::string_view text;
    Value tree;
  } kCases[] = {
      {"a.b=1\na.b.c=2",
       Table({{"a", Table({{"b", Table({{"c", T("2")}})}})}})},
      {"a.b.c=2\na.b=1", Table({{"a", Table({{"b", T("1")}})}})},
      {"a=1\na=2", Table({{"a", T("2")}})},
      {"a.X=1\na.x=2", Table({{"a", Table({{"x", T("2")}})}})},
      {"", Value::EmptyTable()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MustParse(c.text), c.tree);
  }
}

// A key of n parts nests n levels deep, counting the root table.
std::string KeyOfParts(size_t parts) {
  std::string key = "a";
  // For example, 3 parts gives "a.a.a".
  for (size_t i = 1; i < parts; ++i) key += ".a";
  return key;
}

// 512 parts hold 511 dots, one below the count at which ParseProperties fails.
TEST(ParseProperties, TakesKeysOfUpTo512Parts) {
  Value root;
  std::string deepest = KeyOfParts(512);
  ASSERT_TRUE(ParseProperties(deepest + "=x", &root).ok());
  EXPECT_EQ(AsText(Lookup(root, deepest)), "x");
}

TEST(ParseProperties, FailsOnAMalformedUnicodeEscapeOrAKeyTooDeep) {
  const struct {
    std::string text;
    std::string message;
  } kCases[] = {
      {KeyOfParts(513) + "=x",
       "properties: nesting deeper than 512 levels in the line ending at "
       "line 1"},
      {"a=1\n" + KeyOfParts(60000) + "=x",
       "properties: nesting deeper than 512 levels in the line ending at "
       "line 2"},
      {"k\\\n" + std::string(1000, '.') + "\\.=x",
       "properties: nesting deeper than 512 levels in the line ending at "
       "line 2"},
      {"a=1\nk=\\u12",
       "properties: malformed \\uXXXX escape in the line "
       "ending at line 2"},
      {"k=\\\n  \\u12G4\nz=1",
       "properties: malformed \\uXXXX escape in the "
       "line ending at line 2"},
      {"\\uZZZZ=1",
       "properties: malformed \\uXXXX escape in the line ending "
       "at line 1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // Starts non-null to check that a failed parse leaves `root` null: ParseProperties resets it
    // first and moves the tree in only on success.
    Value root = T("left over");
    Status s = ParseProperties(c.text, &root);
    EXPECT_EQ(s.message(), c.message);
    EXPECT_TRUE(root.is_null());
  }
}

}  // namespace
}  // namespace platform::settings
