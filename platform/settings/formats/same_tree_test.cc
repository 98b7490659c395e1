// platform/settings/formats/same_tree_test.cc: one set of settings written in
// each format gives one tree; INI, properties and XML differ as documented.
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

// Numbers are held as decimal text, so "1.50" from YAML or TOML must come out as "1.5". "subtype"
// is text that looks like a JSON list and must stay text. "quoteMode.type" is an empty table, and
// "firstWinnerOrder" is an empty text.
Value Expected() {
  return Table(
      {{"mongodb", Table({{"main", Table({{"mongodbAddr", T("h1:1,h2:2")}})}})},
       {"bidCommonwealth",
        Table({{"blacklistPatterns", List({T("^a$"), T("b")})},
               {"showOnlyOnce",
                List({List({T("x"), T("y")}), Value::EmptyList()})},
               {"firstWinnerOrder", T("")},
               {"subtype", T("[\"s\"]")}})},
       {"quoteMode", Table({{"type", Value::EmptyTable()}})},
       {"numbers", List({N("1"), N("-2"), N("1.5")})},
       {"flags", Table({{"on", B(true)}, {"off", B(false)}})}});
}

// The forms differ where each format needs it. YAML's "False" must still give a boolean. TOML puts
// "numbers" before the first header, because a key after a header belongs to that header's table.
// A header alone, such as [quoteMode.type], makes an empty table. Literal ('') and basic ("")
// strings must give the same text.
TEST(SameTree, JsonYamlAndTomlAgree) {
  const struct {
    const char* format;
    Status (*parse)(std::string_view, Value*);
    std::string_view text;
  } kCases[] = {
      {"json", ParseJson, R"({
        "mongodb": {"main": {"mongodbAddr": "h1:1,h2:2"}},
        "bidCommonwealth": {
          "blacklistPatterns": ["^a$", "b"],
          "showOnlyOnce": [["x", "y"], []],
          "firstWinnerOrder": "",
          "subtype": "[\"s\"]"
        },
        "quoteMode": {"type": {}},
        "numbers": [1, -2, 1.5],
        "flags": {"on": true, "off": false}
      })"},
      {"yaml", ParseYaml,
       "mongodb:\n"
       "  main:\n"
       "    mongodbAddr: h1:1,h2:2\n"
       "bidCommonwealth:\n"
       "  blacklistPatterns:\n"
       "    - ^a$\n"
       "    - b\n"
       "  showOnlyOnce: [[x, y], []]\n"
       "  firstWinnerOrder: ''\n"
       "  subtype: '[\"s\"]'\n"
       "quoteMode: {type: {}}\n"
       "numbers: [1, -2, 1.50]\n"
       "flags: {on: true, off: False}\n"},
      {"toml", ParseToml,
       "numbers = [1, -2, 1.50]\n"
       "[mongodb.main]\n"
       "mongodbAddr = \"h1:1,h2:2\"\n"
       "[bidCommonwealth]\n"
       "blacklistPatterns = ['^a$', \"b\"]\n"
       "showOnlyOnce = [[\"x\", \"y\"], []]\n"
       "firstWinnerOrder = \"\"\n"
       "subtype = '[\"s\"]'\n"
       "[quoteMode.type]\n"
       "[flags]\n"
       "on = true\n"
       "off = false\n"},
  };
  // The assertion stops a case that fails to parse and shows the parser's message. Otherwise the
  // whole tree is compared.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.format);
    Value root;
    Status s = c.parse(c.text, &root);
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(root, Expected());
  }
}

// INI: sections of texts, names not split at dots.
TEST(SameTree, IniHoldsSectionsOfTexts) {
  // The section name "mongodb.main" stays one key. The values "1.50", "true" and the bracketed
  // list all stay texts, unchanged.
  Value root;
  ASSERT_TRUE(ParseIni("[mongodb.main]\n"
                       "mongodbAddr = h1:1,h2:2\n"
                       "[bidCommonwealth]\n"
                       "blacklistPatterns = [\"^a$\", \"b\"]\n"
                       "numbers = 1.50\n"
                       "on = true\n",
                       &root)
                  .ok());
  EXPECT_EQ(root,
            Table({{"mongodb.main", Table({{"mongodbAddr", T("h1:1,h2:2")}})},
                   {"bidCommonwealth",
                    Table({{"blacklistPatterns", T("[\"^a$\", \"b\"]")},
                           {"numbers", T("1.50")},
                           {"on", T("true")}})}}));
}

// Properties: dotted keys nest, the last part lower-cased, every value text.
TEST(SameTree, PropertiesNestAndLowerCaseTheLastPart) {
  // "mongodbAddr" and "firstWinnerOrder" come out lower-cased. "numbers.0" gives a table with the
  // key "0", not a list. "=" with nothing after it gives an empty text.
  Value root;
  ASSERT_TRUE(ParseProperties("mongodb.main.mongodbAddr = h1:1,h2:2\n"
                              "bidCommonwealth.firstWinnerOrder =\n"
                              "numbers.0 = 1.50\n"
                              "flags.on = true\n",
                              &root)
                  .ok());
  EXPECT_EQ(
      root,
      Table({{"mongodb",
              Table({{"main", Table({{"mongodbaddr", T("h1:1,h2:2")}})}})},
             {"bidCommonwealth", Table({{"firstwinnerorder", T("")}})},
             {"numbers", Table({{"0", T("1.50")}})},
             {"flags", Table({{"on", T("true")}})}}));
}

// XML: the root element's name comes first; repeated elements make lists;
// every value is text.
TEST(SameTree, XmlPutsTheRootNameFirst) {
  // "config" becomes the one top key. Two sibling "blacklistPatterns" elements make a list of two
  // texts. The self-closing element gives an empty text. "1.50" stays text.
  Value root;
  ASSERT_TRUE(ParseXml("<config>\n"
                       "  <mongodb><main><mongodbAddr>h1:1,h2:2</mongodbAddr>"
                       "</main></mongodb>\n"
                       "  <bidCommonwealth>\n"
                       "    <blacklistPatterns>^a$</blacklistPatterns>\n"
                       "    <blacklistPatterns>b</blacklistPatterns>\n"
                       "    <firstWinnerOrder/>\n"
                       "  </bidCommonwealth>\n"
                       "  <numbers>1.50</numbers>\n"
                       "</config>\n",
                       &root)
                  .ok());
  EXPECT_EQ(
      root,
      Table({{"config",
              Table({{"mongodb", Table({{"main", Table({{"mongodbAddr",
                                                         T("h1:1,h2:2")}})}})},
                     {"bidCommonwealth",
                      Table({{"blacklistPatterns", List({T("^a$"), T("b")})},
                             {"firstWinnerOrder", T("")}})},
                     {"numbers", T("1.50")}})}}));
}

}  // namespace
}  // namespace platform::settings
