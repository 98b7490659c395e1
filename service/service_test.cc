// service/service_test.cc: the rule settings step over settings trees parsed
// from JSON text, and over settings that fail.
#include "service/service.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "platform/settings/formats/formats.h"
#include "platform/settings/test_settings.h"

namespace service {
namespace {

using platform::settings::Value;
using platform::settings::test::TreeSettings;

// A parse failure is only a non-fatal expectation that prints the text, so the calling test goes
// on with whatever `v` holds.
Value Json(std::string_view text) {
  Value v;
  EXPECT_TRUE(platform::settings::ParseJson(text, &v).ok()) << text;
  return v;
}

// Runs the step over the settings that `root` or `json` holds.
void InitFrom(Value root) {
  // An ASSERT in a void helper returns only from the helper; the failure is recorded, but the
  // calling test keeps running.
  TreeSettings settings(std::move(root));
  ASSERT_TRUE(InitWith(settings).ok());
}
void InitFromJson(std::string_view json) { InitFrom(Json(json)); }

// The values exercise the conversions. The single text "w" becomes a one-item list, and a text
// holding a JSON array is decoded into its items. The number 1.50 keeps its written form as the
// text "1.50".
TEST(Init, FillsEachTableFromItsOwnKey) {
  InitFromJson(R"({
    "bidCommonwealth": {
      "blacklistPatterns": ["b1", "b2"], "whitelistPatterns": "w",
      "modelPatterns": ["m"], "clearPatterns": "[\"c1\",\"c2\"]",
      "firstWinnerOrder": 1.50, "showOnlyOnce": [["s"]], "subtype": ["t"]
    },
    "quoteMode": {"type": ["q"]}
  })");
  EXPECT_EQ(blacklistPatterns(), (Texts{"b1", "b2"}));
  EXPECT_EQ(whitelistPatterns(), Texts{"w"});
  EXPECT_EQ(modelPatterns(), Texts{"m"});
  EXPECT_EQ(clearPatterns(), (Texts{"c1", "c2"}));
  EXPECT_EQ(firstWinnerOrder(), "1.50");
  EXPECT_EQ(showOnlyOnce(), std::vector<Texts>{{"s"}});
  EXPECT_EQ(bidCommonwealthSubtype(), (SetOfTexts{{"t", true}}));
  EXPECT_EQ(quoteModeType(), (SetOfTexts{{"q", true}}));
}

TEST(Init, MissingKeysLeaveEmptyTablesAndTheFixedOnesSet) {
  InitFromJson(R"({"bidCommonwealth": {"subtype": ["t"]}})");
  // Here the keys differ from the real ones only in case, and quoteMode is a number rather than an
  // object, so nothing is found. Because each run starts the tables afresh, the "t" from the first
  // run must be gone.
  InitFromJson(R"({"BidCommonwealth": {"Subtype": ["t"]}, "quoteMode": 1})");
  for (const Texts* list : {&blacklistPatterns(), &whitelistPatterns(),
                            &modelPatterns(), &clearPatterns()}) {
    EXPECT_EQ(*list, Texts{});
  }
  EXPECT_EQ(firstWinnerOrder(), "");
  EXPECT_EQ(showOnlyOnce(), std::vector<Texts>{});
  EXPECT_EQ(bidCommonwealthSubtype(), SetOfTexts{});
  EXPECT_EQ(quoteModeType(), SetOfTexts{});
  EXPECT_TRUE(newline().ok());
  EXPECT_EQ(SelectField().size(), 3u);
}

TEST(SelectField, HoldsExactlyThreeIntegerOnes) {
  // A top-level key named like the table changes nothing, because the field selection is set in
  // code and never read from settings.
  InitFromJson(R"({"SelectField": {"detail": "0"}})");
  ASSERT_EQ(SelectField().size(), 3u);
  for (const char* field : {"winnerorder", "detail", "subtype"}) {
    SCOPED_TRACE(field);
    auto it = SelectField().find(field);
    ASSERT_NE(it, SelectField().end());
    ASSERT_TRUE(std::holds_alternative<int64_t>(it->second));
    EXPECT_EQ(std::get<int64_t>(it->second), 1);
  }
}

// Null gives "", while numbers and booleans keep their JSON spelling. Arrays and objects are
// written back as JSON, with object keys sorted and "&" escaped. A JSON text is used as it stands
// and is not decoded, even when it looks like a list.
TEST(FirstWinnerOrder, ReadsTheValueAsText) {
  const struct {
    const char* value;
    const char* text;
  } kCases[] = {
      {"null", ""},
      {"3", "3"},
      {"1.50", "1.50"},
      {"true", "true"},
      {R"(["a","b"])", R"(["a","b"])"},
      {R"({"b":"&","a":[]})", R"({"a":[],"b":"\u0026"})"},
      {R"(" [\"x\"] ")", R"( ["x"] )"},  // a text is not decoded
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    InitFromJson(std::string(R"({"bidCommonwealth": {"firstWinnerOrder": )") +
                 c.value + "}}");
    EXPECT_EQ(firstWinnerOrder(), c.text);
  }
}

// A missing key, null, the text "null" and [] give no groups, while false and "" give one empty
// group, as do null, false and "" inside a list. Each list element is read as a list of texts, so
// a plain "a" is a one-item group and a text holding a list is decoded. Other scalars give one
// group, an object gives one group holding its JSON text, and equal groups are all kept.
TEST(ShowOnlyOnce, GivesOneGroupPerValue) {
  const struct {
    const char* value;  // JSON, or nullptr for a missing key
    std::vector<Texts> groups;
  } kCases[] = {
      {nullptr, {}},
      {"null", {}},
      {"[]", {}},
      {R"("null")", {}},
      {R"([["a","b"],["c"]])", {{"a", "b"}, {"c"}}},
      {R"("[[\"a\",\"b\"],[\"c\"]]")", {{"a", "b"}, {"c"}}},
      {R"(["a","b"])", {{"a"}, {"b"}}},
      {"[[]]", {{}}},
      {R"([null,false,""])", {{}, {}, {}}},
      {"[5,true]", {{"5"}, {"true"}}},
      {R"([["a","a",""],["a","a",""]])", {{"a", "a", ""}, {"a", "a", ""}}},
      {R"(["[\"x\",\"y\"]", "x,y"])", {{"x", "y"}, {"x,y"}}},
      {R"("[\"a\",[\"b\"],1.50]")", {{"a"}, {"b"}, {"1.50"}}},
      {R"("a,b")", {{"a,b"}}},
      {R"("")", {{}}},
      {"false", {{}}},
      {"true", {{"true"}}},
      {"5", {{"5"}}},
      {R"({"b":[1],"a":"x"})", {{R"({"a":"x","b":[1]})"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value ? c.value : "(missing)");
    std::string inner =
        c.value ? std::string(R"("showOnlyOnce": )") + c.value : std::string();
    InitFromJson(R"({"bidCommonwealth": {)" + inner + "}}");
    EXPECT_EQ(showOnlyOnce(), c.groups);
  }
}

// Each case runs once under bidCommonwealth.subtype and once under
// quoteMode.type; the other set must stay empty.
TEST(Sets, HoldEachWholeTextOnce) {
  // Duplicates collapse, but case and surrounding spaces are kept. A text holding ["x","y","x"] is
  // decoded into members, yet one holding ["x",1] stays a single member. Inside a list a
  // list-shaped text stays whole. The text "false" is a member, while boolean false and null give
  // none at top level; null inside a list gives "".
  const struct {
    const char* value;
    SetOfTexts members;
  } kCases[] = {
      {R"(["a","a","","A"])", {{"a", true}, {"", true}, {"A", true}}},
      {R"([" x","x "])", {{" x", true}, {"x ", true}}},
      {R"("x,y")", {{"x,y", true}}},
      {R"("[\"x\",\"y\",\"x\"]")", {{"x", true}, {"y", true}}},
      {R"("[\"x\",1]")", {{R"(["x",1])", true}}},
      {R"(["[\"x\",\"y\"]"])", {{R"(["x","y"])", true}}},
      {R"("null")", {}},
      {R"("[]")", {}},
      {R"("")", {}},
      {R"("false")", {{"false", true}}},
      {"false", {}},
      {"true", {{"true", true}}},
      {"[1.50, null]", {{"1.50", true}, {"", true}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    InitFromJson(std::string(R"({"bidCommonwealth": {"subtype": )") + c.value +
                 "}}");
    EXPECT_EQ(bidCommonwealthSubtype(), c.members);
    EXPECT_EQ(quoteModeType(), SetOfTexts{});
    // Running the same value under the other key checks that each run empties the set the previous
    // run filled.
    InitFromJson(std::string(R"({"quoteMode": {"type": )") + c.value + "}}");
    EXPECT_EQ(quoteModeType(), c.members);
    EXPECT_EQ(bidCommonwealthSubtype(), SetOfTexts{});
  }
}

// Other formats hold numbers in another form (YAML) or only texts (INI).
TEST(Init, ReadsWhatOtherFormatsHold) {
  // YAML reads 1.50 and 2.0 as numbers, so they come back as "1.5" and "2". INI holds only texts,
  // so its list-shaped values are decoded from text, while "a,b" stays one member.
  Value yaml;
  ASSERT_TRUE(platform::settings::ParseYaml("bidCommonwealth:\n"
                                            "  firstWinnerOrder: 1.50\n"
                                            "  showOnlyOnce: [[a, b], [c]]\n"
                                            "  subtype: [2.0, x]\n",
                                            &yaml)
                  .ok());
  InitFrom(yaml);
  EXPECT_EQ(firstWinnerOrder(), "1.5");
  EXPECT_EQ(showOnlyOnce(), (std::vector<Texts>{{"a", "b"}, {"c"}}));
  EXPECT_EQ(bidCommonwealthSubtype(), (SetOfTexts{{"2", true}, {"x", true}}));

  Value ini;
  ASSERT_TRUE(platform::settings::ParseIni("[bidCommonwealth]\n"
                                           "subtype = [\"x\", \"y\"]\n"
                                           "showOnlyOnce = [[\"a\"], \"b\"]\n"
                                           "[quoteMode]\n"
                                           "type = a,b\n",
                                           &ini)
                  .ok());
  InitFrom(ini);
  EXPECT_EQ(bidCommonwealthSubtype(), (SetOfTexts{{"x", true}, {"y", true}}));
  EXPECT_EQ(showOnlyOnce(), (std::vector<Texts>{{"a"}, {"b"}}));
  EXPECT_EQ(quoteModeType(), (SetOfTexts{{"a,b", true}}));
}

TEST(Init, StopsAtTheFirstFailedLookupAndReturnsItsStatus) {
  const std::vector<std::string> kOrder = {
      "bidCommonwealth.blacklistPatterns", "bidCommonwealth.whitelistPatterns",
      "bidCommonwealth.modelPatterns",     "bidCommonwealth.clearPatterns",
      "bidCommonwealth.firstWinnerOrder",  "bidCommonwealth.showOnlyOnce",
      "bidCommonwealth.subtype",           "quoteMode.type",
  };
  // For each position only that key's lookup fails. The test expects keys_read to list exactly the
  // keys up to and including it, which pins the read order and shows that nothing is read after
  // the failure. Failing at index 5 (showOnlyOnce), for example, leaves six keys read.
  for (size_t failing = 0; failing < kOrder.size(); ++failing) {
    SCOPED_TRACE(kOrder[failing]);
    TreeSettings settings;
    settings.FailAt(kOrder[failing], "load config.json: changed");
    platform::Status s = InitWith(settings);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.message(), "load config.json: changed");
    EXPECT_EQ(
        settings.keys_read(),
        std::vector<std::string>(
            kOrder.begin(),
            kOrder.begin() + static_cast<std::ptrdiff_t>(failing + 1)));
  }
}

// These are the same checks as in service/rule_test.cc, here over a JSON tree with no keys at all.
TEST(Newline, MatchesALineFeedFollowedByACarriageReturn) {
  InitFromJson("{}");
  ASSERT_TRUE(newline().ok());
  EXPECT_EQ(newline().pattern(), "\\n\\r");

  const struct {
    std::string_view text;
    std::vector<size_t> offsets;
  } kCases[] = {
      {"\n\r", {0}},
      {"\r\n", {}},
      {"\n\r\n\r", {0, 2}},
      {"\r\n\r\n", {1}},
      {"\n", {}},
      {"\r", {}},
      {"", {}},
      {"a\n\rb\n\r", {1, 4}},
      {"\\n\\r", {}},
      {"\n\n\r\r", {1}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    // FindAll gives start offsets; in "\n\n\r\r" only offset 1 has a line feed directly followed
    // by a carriage return.
    EXPECT_EQ(newline().FindAll(c.text), c.offsets);
  }
}

}  // namespace
}  // namespace service
