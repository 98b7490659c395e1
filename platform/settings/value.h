// platform/settings/value.h: the settings tree and the readings of a value.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::settings {

// One node of a loaded settings tree. Numbers are held as their decimal
// text, so a value read back as text shows the number as the file gave it
// (JSON) or in its shortest round-trip form (YAML, TOML).
//
// Copying, comparing, destroying and CompactJson recurse once per level of
// nesting; the parsers refuse anything deeper than about 512 levels, which
// keeps that well within the stack.
class Value {
 public:
  enum class Kind { kNull, kText, kNumber, kBoolean, kList, kTable };
  using List = std::vector<Value>;
  using Table = std::map<std::string, Value>;  // keys in ascending byte order

  Value() = default;  // null
  static Value Text(std::string text);
  static Value Number(std::string decimal_text);
  static Value Boolean(bool value);
  static Value EmptyList();
  static Value EmptyTable();

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::kNull; }

  // REQUIRES: kind() is kText or kNumber.
  const std::string& text() const { return text_; }
  // REQUIRES: kind() is kBoolean.
  bool boolean() const { return boolean_; }
  // REQUIRES: kind() is kList.
  const List& list() const { return list_; }
  List* mutable_list() { return &list_; }
  // REQUIRES: kind() is kTable.
  const Table& table() const { return table_; }
  Table* mutable_table() { return &table_; }

  bool operator==(const Value& other) const = default;

 private:
  Kind kind_ = Kind::kNull;
  std::string text_;
  bool boolean_ = false;
  List list_;
  Table table_;
};

// Follows a dotted key from `root`: each piece selects a table member by exact
// name, or a list element when it is all decimal digits (from 0). Returns
// nullptr ("nothing") for an empty key, a piece that selects nothing, a piece
// applied to a plain value, and a path that ends at null.
const Value* Lookup(const Value& root, std::string_view key);

// Compact JSON: no white space, table keys in ascending byte order, standard
// escapes plus \u003c \u003e \u0026 \u2028 \u2029, numbers as held.
std::string CompactJson(const Value& value);

// Reading as text: nothing (nullptr) or null gives "", a text itself, a number
// its decimal text, a boolean "true"/"false", a list or table its compact JSON.
std::string AsText(const Value* value);

// Reading as a signed 64-bit integer: nothing gives 0. (The other kinds'
// readings are documented in value.cc.)
int64_t AsInteger(const Value* value);

}  // namespace platform::settings
