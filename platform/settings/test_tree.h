// platform/settings/test_tree.h: short literals for settings trees in
// tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/settings/value.h"
#include "platform/status.h"

namespace platform::settings::test {

inline Value T(std::string text) { return Value::Text(std::move(text)); }
inline Value N(std::string decimal) {
  return Value::Number(std::move(decimal));
}
inline Value B(bool value) { return Value::Boolean(value); }

inline Value List(std::initializer_list<Value> elements) {
  Value v = Value::EmptyList();
  for (const Value& e : elements) v.mutable_list()->push_back(e);
  return v;
}

inline Value Table(
    std::initializer_list<std::pair<const std::string, Value>> members) {
  Value v = Value::EmptyTable();
  for (const auto& [key, member] : members) (*v.mutable_table())[key] = member;
  return v;
}

// Parses `text` with `parse`; a failure fails the current test with the
// parser's message and gives a null value.
using Parser = Status (*)(std::string_view text, Value* root);
inline Value MustParse(Parser parse, std::string_view text) {
  Value root;
  Status s = parse(text, &root);
  EXPECT_TRUE(s.ok()) << s.message();
  return root;
}

}  // namespace platform::settings::test
