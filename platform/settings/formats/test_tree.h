// platform/settings/formats/test_tree.h: short literals for settings trees
// in the parser tests.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/settings/value.h"

namespace platform::settings::test {

// N takes decimal text, because numbers in the tree are held as text.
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

// Each pair is copied in by key, so a later pair with a repeated key replaces the earlier one.
inline Value Table(
    std::initializer_list<std::pair<const std::string, Value>> members) {
  Value v = Value::EmptyTable();
  for (const auto& [key, member] : members) (*v.mutable_table())[key] = member;
  return v;
}

}  // namespace platform::settings::test
