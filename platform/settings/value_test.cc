// platform/settings/value_test.cc
#include "platform/settings/value.h"

#include <gtest/gtest.h>

#include "platform/settings/test_tree.h"

namespace platform::settings {
namespace {

using test::List;
using test::Table;

// {"mongodb": {"main": {"mongodbAddr": "h:1"}, "Hosts": [10, null, {"x":
// true}],
//  "nothing": null, "7": "seven", "": "empty"}}
Value Sample() {
  // The tree gives Lookup a member named by digits, one named by the empty text, a null inside a
  // list and a null member, so each kind of step and each dead end in the cases below has
  // something to hit.
  return Table({{"mongodb",
                 Table({{"main", Table({{"mongodbAddr", Value::Text("h:1")}})},
                        {"Hosts", List({Value::Number("10"), Value(),
                                        Table({{"x", Value::Boolean(true)}})})},
                        {"nothing", Value()},
                        {"7", Value::Text("seven")},
                        {"", Value::Text("empty")}})}});
}

TEST(Lookup, FollowsTablesByExactNameAndListsByIndex) {
  const Value root = Sample();
  // The cases expect a part that meets a list to be read as a decimal index: "02" reaches element
  // 2, while "-1", an index past the end and one too large for any integer reach nothing. A part
  // that meets a table is matched byte for byte, so "7" names a member and the trailing dot in
  // "mongodb." names the member called "".
  const struct {
    const char* key;
    const char* text;  // nullptr: reads nothing
  } kCases[] = {
      {"mongodb.main.mongodbAddr", "h:1"},
      {"mongodb.Hosts.0", "10"},
      {"mongodb.Hosts.2.x", "true"},
      {"mongodb.Hosts.02.x", "true"},
      {"mongodb.7", "seven"},  // digits name a member of a table
      {"mongodb.", "empty"},
      {"", nullptr},
      {"mongodb.main.mongodbaddr", nullptr},  // case-sensitive
      {"mongodb.Hosts.1", nullptr},           // ends at null
      {"mongodb.Hosts.3", nullptr},
      {"mongodb.Hosts.-1", nullptr},
      {"mongodb.Hosts.99999999999999999999999", nullptr},
      {"mongodb.nothing", nullptr},
      {"mongodb.nothing.x", nullptr},
      {"mongodb.main.mongodbAddr.x", nullptr},  // through a plain value
      {"mongodb.Hosts.0.0", nullptr},
      {"missing", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    // A null pointer is the only way Lookup reports nothing, whether the path is missing, ends at
    // a null, or tries to step into a text or number.
    const Value* found = Lookup(root, c.key);
    if (c.text == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      // ASSERT_NE returns from the whole test, so the first case that finds nothing ends the loop
      // there and the later cases go unchecked.
      ASSERT_NE(found, nullptr);
      // Numbers and booleans are compared through AsText, so "10" and "true" check the reading of
      // the kind as well as the path.
      EXPECT_EQ(AsText(found), c.text);
    }
  }
}

TEST(CompactJson, SortsKeysByByteAndEscapesLikeTheWebSafeForm) {
  const struct {
    Value value;
    const char* json;
  } kCases[] = {
      {List({}), "[]"},
      {Table({}), "{}"},
      {Table({{"b", Value::Number("1")}, {"a", Value::Text("<")}}),
       R"({"a":"\u003c","b":1})"},
      {Table({{"\xC3\xA9", Value()}, {"Z", Value()}, {"a", Value()}}),
       "{\"Z\":null,\"a\":null,\"\xC3\xA9\":null}"},
      {List({Value::Number("1.50"), Value::Boolean(true), Value(),
             Value::Boolean(false),
             List({Value::Text("a"), Value::Number("1e3")})}),
       R"([1.50,true,null,false,["a",1e3]])"},
      {Value::Text("q\"b\\s/<>&\b\f\n\r\t\x01\x1f\x7f"),
       R"("q\"b\\s/\u003c\u003e\u0026\b\f\n\r\t\u0001\u001f)"
       "\x7f\""},
      {Value::Text("\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xA7"),
       "\"\\u2028\\u2029\xE2\x80\xA7\""},
      {Value::Text("\xFF"
                   "a\xC3"),
       R"("\ufffda\ufffd")"},
  };
  for (const auto& c : kCases) {
    // Each case's expected JSON doubles as its trace label, so a failure shows the output that was
    // wanted.
    SCOPED_TRACE(c.json);
    EXPECT_EQ(CompactJson(c.value), c.json);
  }
}

TEST(AsText, ReadsEveryKind) {
  // nullptr and a null value both read as the empty text, so text alone cannot tell them apart.
  EXPECT_EQ(AsText(nullptr), "");
  // The cast lets the address of a temporary be taken. The temporary lives until the end of this
  // full expression, which is long enough for the call.
  EXPECT_EQ(AsText(&static_cast<const Value&>(Value())), "");
  const struct {
    Value value;
    const char* text;
  } kCases[] = {
      {Value::Text(" [\"a\"] "), " [\"a\"] "},  // not trimmed, not decoded
      {Value::Number("1.50"), "1.50"},
      {Value::Boolean(true), "true"},
      {Value::Boolean(false), "false"},
      {List({Value::Text("a"), Value::Text("b")}), R"(["a","b"])"},
      {Table({{"k", Value::Text("v")}}), R"({"k":"v"})"},
  };
  // Texts come back exactly as held, even when they look like JSON. Lists and tables come back in
  // the same compact JSON that CompactJson writes.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AsText(&c.value), c.text);
  }
}

// The fraction is dropped ("1.9" gives 1) and an exponent is applied ("1e3" gives 1000). A value
// beyond int64 ("1e300") gives 0 rather than a clamped value. INT64_MIN checks that the most
// negative value is read without overflow.
TEST(AsInteger, ReadsNumbersAndNumericTexts) {
  EXPECT_EQ(AsInteger(nullptr), 0);
  const struct {
    Value value;
    int64_t integer;
  } kCases[] = {
      {Value(), 0},
      {Value::Number("10"), 10},
      {Value::Number("-9223372036854775808"), INT64_MIN},
      {Value::Number("1.9"), 1},
      {Value::Number("1e3"), 1000},
      {Value::Number("1e300"), 0},
      {Value::Text("42"), 42},
      {Value::Text("+7"), 7},
      {Value::Text("abc"), 0},
      {Value::Text(""), 0},
      {Value::Boolean(true), 1},
      {List({Value::Number("3")}), 0},
  };
  for (const auto& c : kCases) {
    // The cases carry no name, so the value's compact JSON serves as the trace label.
    SCOPED_TRACE(CompactJson(c.value));
    EXPECT_EQ(AsInteger(&c.value), c.integer);
  }
}

}  // namespace
}  // namespace platform::settings
