// platform/settings/formats/xml_test.cc
#include <gtest/gtest.h>

#include <string>

#include "platform/settings/formats/formats.h"
#include "platform/settings/test_tree.h"

namespace platform::settings {
namespace {

using test::List;
using test::T;
using test::Table;

// Binds ParseXml into the shared test helper.
Value MustParse(std::string_view text) {
  return test::MustParse(ParseXml, text);
}

// The root element's name becomes the single top-level member. An element with no attributes or
// child elements becomes its text, with entities and CDATA decoded and joined, and a
// whitespace-only body gives an empty text. A name repeated among siblings makes a list in
// document order, and a namespace prefix stays part of the name.
TEST(ParseXml, ElementsBecomeMembersUnderTheRootName) {
  const struct {
    std::string_view text;
    Value tree;
  } kCases[] = {
      {"<config/>", Table({{"config", T("")}})},
      {"<config>  </config>", Table({{"config", T("")}})},
      {"<config> a &lt;b&gt; <![CDATA[<c>]]></config>",
       Table({{"config", T(" a <b> <c>")}})},
      {"<?xml version=\"1.0\"?>\n<!-- note -->\n<c>\n  <a>1</a>\n  <b/>\n</c>",
       Table({{"c", Table({{"a", T("1")}, {"b", T("")}})}})},
      {"<c><p>x</p><q>y</q><p><r>z</r></p></c>",
       Table({{"c", Table({{"p", List({T("x"), Table({{"r", T("z")}})})},
                           {"q", T("y")}})}})},
      {"<c><ns:a>1</ns:a></c>", Table({{"c", Table({{"ns:a", T("1")}})}})},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MustParse(c.text), c.tree);
  }
}

// Attributes are members like child elements (coming first when the names
// repeat); text beside them or beside child elements is kept as "#text".
TEST(ParseXml, AttributesAreMembersAndMixedTextIsHashText) {
  const struct {
    std::string_view text;
    Value tree;
  } kCases[] = {
      {"<c a=\"1\" b='x &amp; y'/>",
       Table({{"c", Table({{"a", T("1")}, {"b", T("x & y")}})}})},
      {"<c a=\"1\"><a>2</a></c>",
       Table({{"c", Table({{"a", List({T("1"), T("2")})}})}})},
      {"<c id=\"7\">text</c>",
       Table({{"c", Table({{"id", T("7")}, {"#text", T("text")}})}})},
      {"<c>one<x/>two</c>",
       Table({{"c", Table({{"x", T("")}, {"#text", T("onetwo")}})}})},
      {"<c>\n  <x/>\n</c>", Table({{"c", Table({{"x", T("")}})}})},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MustParse(c.text), c.tree);
  }
}

// Parser errors carry pugixml's description and position: column 14 falls just past the
// 13-character comment, and column 9 just past the JSON text. The two-root case has no position,
// since it is found after parsing.
TEST(ParseXml, FailsWithMessageAndPositionLeavingRootNull) {
  const struct {
    std::string_view text;
    std::string message;
  } kCases[] = {
      {"", "xml: No document element found at line 1, column 1"},
      {"<!-- only -->", "xml: No document element found at line 1, column 14"},
      {"<a/><b/>", "xml: more than one root element"},
      {"<a>\n  <b>\n</a>", "xml: Start-end tags mismatch at line 3, column 3"},
      {"<a x=1/>", "xml: Error parsing element attribute at line 1, column 6"},
      {"<a>", "xml: Start-end tags mismatch at line 1, column 3"},
      {"{\"a\": 1}", "xml: No document element found at line 1, column 9"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    Value root = T("left over");
    Status s = ParseXml(c.text, &root);
    EXPECT_EQ(s.message(), c.message);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(root.is_null());
  }
}

TEST(ParseXml, RefusesNestingDeeperThan512Levels) {
  std::string deep;
  for (int i = 0; i < 513; ++i) deep += "<a>";
  for (int i = 0; i < 513; ++i) deep += "</a>";
  Value root;
  // The outermost element is level 1, so the 513th is the first past the limit. Its '<' sits at
  // offset 1536 (512 tags of 3 characters before it), so its name starts at offset 1537, column
  // 1538.
  Status s = ParseXml(deep, &root);
  // pugixml places an element at its name, just after the '<'.
  EXPECT_EQ(s.message(),
            "xml: nesting deeper than 512 levels at line 1, column 1538");
  EXPECT_TRUE(root.is_null());
}

}  // namespace
}  // namespace platform::settings
