// service/convert_test.cc
#include "service/convert.h"

#include <gtest/gtest.h>

#include "platform/settings/formats/formats.h"

namespace service {
namespace {

using platform::settings::Value;
using Texts = std::vector<std::string>;

// A settings value from JSON text, so numbers keep the text written here.
Value Json(std::string_view text) {
  Value v;
  // EXPECT is used rather than ASSERT, which needs a void function. A bad literal is reported, and
  // the test goes on with whatever v holds.
  EXPECT_TRUE(platform::settings::ParseJson(text, &v).ok()) << text;
  return v;
}

Value Text(std::string text) { return Value::Text(std::move(text)); }

TEST(ListOfTexts, NothingGivesTheEmptyList) {
  EXPECT_EQ(ListOfTexts(nullptr), Texts{});
  // A default-constructed Value is null, the second form of nothing.
  const Value null_value;
  EXPECT_EQ(ListOfTexts(&null_value), Texts{});
}

TEST(ListOfTexts, PlainValuesFollowTheirKind) {
  const struct {
    const char* name;
    Value in;
    // Numbers come back as written, with no reformatting. false is the only plain value that gives
    // an empty list. Tables go through CompactJson, so their keys are sorted and "<" is escaped.
    Texts out;
  } kCases[] = {
      {"number as held", Json("1.50"), {"1.50"}},
      {"exponent as held", Json("1e3"), {"1e3"}},
      {"true", Json("true"), {"true"}},
      {"false", Json("false"), {}},
      {"table", Json(R"({"b":1,"a":"<"})"), {R"({"a":"\u003c","b":1})"}},
      {"empty table", Json("{}"), {"{}"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ListOfTexts(&c.in), c.out);
  }
}

TEST(ListOfTexts, ListGivesEachElementReadAsText) {
  const struct {
    const char* name;
    Value in;
    // Each element goes through AsText. Null becomes "", nested lists and tables become compact
    // JSON, and texts are never decoded a second time, so a text holding "null" or a JSON array
    // stays one text.
    Texts out;
  } kCases[] = {
      {"empty", Json("[]"), {}},
      {"mixed",
       Json(R"([1.50, true, null, ["a",1], {"b":1,"a":"<"}])"),
       {"1.50", "true", "", R"(["a",1])", R"({"a":"\u003c","b":1})"}},
      {"false and empties", Json("[false, [], {}]"), {"false", "[]", "{}"}},
      {"duplicates and empty texts stay",
       Json(R"(["a","a","","A"," a "])"),
       {"a", "a", "", "A", " a "}},
      {"texts are not decoded",
       Json(R"(["[\"x\",\"y\"]", "null", "a,b", ""])"),
       {R"(["x","y"])", "null", "a,b", ""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ListOfTexts(&c.in), c.out);
  }
}

TEST(ListOfTexts, TextIsDecodedOnlyAsAJsonArrayOfStringsAndNulls) {
  const struct {
    const char* in;
    // Only a JSON array of strings and nulls, or the text null, is decoded, with JSON white space
    // allowed around it. An element of another kind, a second value, an unclosed array or a
    // leading vertical tab keeps the text whole. A JSON string literal keeps its quotes.
    Texts out;
  } kCases[] = {
      {"", {}},
      {"x,y", {"x,y"}},
      {" a ", {" a "}},
      {"a\nb", {"a\nb"}},
      {R"(["x","y"])", {"x", "y"}},
      {" \t\r\n[\"x\" , null]\n ", {"x", ""}},
      {R"(["a\u003cb\n", "\"q\""])", {"a<b\n", "\"q\""}},
      {"[]", {}},
      {"[null]", {""}},
      {"null", {}},
      {" null\n", {}},
      {R"(["x",1])", {R"(["x",1])"}},
      {R"(["x",true])", {R"(["x",true])"}},
      {R"(["x",["y"]])", {R"(["x",["y"]])"}},
      {R"([{"a":"x"}])", {R"([{"a":"x"}])"}},
      {"false", {"false"}},
      {"5", {"5"}},
      {R"("x")", {R"("x")"}},
      {R"({"a":["x"]})", {R"({"a":["x"]})"}},
      {R"(["x"] ["y"])", {R"(["x"] ["y"])"}},  // two values, not one
      {R"(["x")", {R"(["x")"}},
      {"\v[\"x\"]", {"\v[\"x\"]"}},  // not JSON white space
      {"NULL", {"NULL"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.in);
    const Value in = Text(c.in);
    EXPECT_EQ(ListOfTexts(&in), c.out);
  }
}

TEST(ListOfValues, NothingAndJsonNullGiveTheEmptyList) {
  EXPECT_EQ(ListOfValues(nullptr), std::vector<Value>{});
  // " [ ]\n" is an empty JSON array with white space around it, so it gives no elements rather
  // than a list holding itself.
  for (const Value& in : {Value(), Json("[]"), Text("null"), Text(" [ ]\n")}) {
    SCOPED_TRACE(platform::settings::AsText(&in));
    EXPECT_EQ(ListOfValues(&in), std::vector<Value>{});
  }
}

TEST(ListOfValues, ListAndJsonArrayTextGiveTheirElementsUnchanged) {
  // The expected elements are built by hand rather than with Json, so both inputs are checked
  // against values made independently of the parser.
  Value nested_list = Value::EmptyList();
  nested_list.mutable_list()->push_back(Text("b"));
  Value table = Value::EmptyTable();
  (*table.mutable_table())["c"] = Value::Number("2");
  const std::vector<Value> kElements = {
      Text("a"), Value::Number("1.50"), Value::Boolean(true),
      Value(),   nested_list,           table};
  const char* kJson = R"(["a", 1.50, true, null, ["b"], {"c":2}])";

  // The same JSON arrives once as a list and once as a text, and both must give equal elements.
  const Value list = Json(kJson);
  EXPECT_EQ(ListOfValues(&list), kElements);
  const Value text = Text(kJson);
  EXPECT_EQ(ListOfValues(&text), kElements);
}

TEST(ListOfValues, JsonArrayTextKeepsNumbersOfAnySizeAsWritten) {
  // 309 nines exceed the largest double, and so do 1e400 and -1e400. The elements must keep their
  // written text instead of passing through a floating-point value.
  const std::string kBig(309, '9');
  const Value text = Text("[1e400, -1e400, " + kBig + ", \"\\ud800\"]");
  const std::vector<Value> kElements = {
      Value::Number("1e400"), Value::Number("-1e400"), Value::Number(kBig),
      Text("\xEF\xBF\xBD")};
  EXPECT_EQ(ListOfValues(&text), kElements);
}

TEST(ListOfValues, AnythingElseGivesItselfAlone) {
  const struct {
    // Each value must come back as a one-element list of itself, whether it fails to decode,
    // decodes to something other than an array, or is not text at all.
    const char* name;
    Value in;
  } kCases[] = {
      {"empty text", Text("")},
      {"text with commas", Text("a,b")},
      {"JSON string text", Text(R"("a")")},
      {"JSON number text", Text("5")},
      {"JSON boolean text", Text("true")},
      {"JSON object text", Text(R"({"a":1})")},
      {"JSON array with trailing text", Text(R"(["a"] x)")},
      {"number", Json("1.50")},
      {"boolean", Json("false")},
      {"table", Json(R"({"a":[1]})")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The braces build a vector holding just c.in.
    EXPECT_EQ(ListOfValues(&c.in), std::vector<Value>{c.in});
  }
}

}  // namespace
}  // namespace service
