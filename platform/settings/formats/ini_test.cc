// platform/settings/formats/ini_test.cc
#include <gtest/gtest.h>

#include <string>

#include "platform/settings/formats/formats.h"
#include "platform/settings/test_tree.h"

namespace platform::settings {
namespace {

using test::T;
using test::Table;

// One text covers the rules together: keys are case-sensitive so "port" and "Port" both stay, the
// third section line adds to the first, ';' after a value is kept, and of k=1 and k=2 the later
// wins.
TEST(ParseIni, ReadsSectionsOfTrimmedTexts) {
  Value root;
  Status s = ParseIni(
      "; comment\n"
      "# another\n"
      "[mongodb.main]\r\n"
      "  mongodbAddr = h1:27017,h2:27017  \r\n"
      "port: 27017\n"
      "quoted = \"a b\" ; not a comment\n"
      "empty =\n"
      "url = x=y:z\n"
      "\n"
      "[ other ] trailing words\n"
      "k=1\n"
      "k=2\n"
      "[mongodb.main]\n"
      "Port = 1\n",
      &root);
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(
      root,
      Table({{"mongodb.main", Table({{"mongodbAddr", T("h1:27017,h2:27017")},
                                     {"port", T("27017")},
                                     {"Port", T("1")},
                                     {"quoted", T("\"a b\" ; not a comment")},
                                     {"empty", T("")},
                                     {"url", T("x=y:z")}})},
             {"other", Table({{"k", T("2")}})}}));
}

// The empty brackets make a section named "", and neither section needs a member to be kept.
TEST(ParseIni, KeepsAnEmptySection) {
  Value root;
  ASSERT_TRUE(ParseIni("[a]\n[]\n", &root).ok());
  EXPECT_EQ(root,
            Table({{"a", Value::EmptyTable()}, {"", Value::EmptyTable()}}));
}

TEST(ParseIni, FailsWithoutASectionOrOnABadLineLeavingRootNull) {
  const struct {
    std::string_view text;
    std::string message;
  } kCases[] = {
      {"", "ini: no section"},
      {"; only a comment\n\n", "ini: no section"},
      {"a=1\nb=2\n", "ini: key \"a\" outside a section at line 1"},
      {"# c\nkey = v\n[s]\n", "ini: key \"key\" outside a section at line 2"},
      {"[s]\njust words\n", "ini: expected key=value or key: value at line 2"},
      {"[s]\n = v\n", "ini: empty key at line 2"},
      {"[s\n", "ini: section name without ] at line 1"},
      {"{\"a\": 1}", "ini: key \"{\"a\"\" outside a section at line 1"},
  };
  // In the last case the line does not start with '[', so it is a member split at the ':' after
  // {"a", and that key lies outside any section.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // Root starts non-null to show that failure resets it.
    Value root = T("left over");
    Status s = ParseIni(c.text, &root);
    EXPECT_EQ(s.message(), c.message);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(root.is_null());
  }
}

}  // namespace
}  // namespace platform::settings
