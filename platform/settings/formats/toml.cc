// platform/settings/formats/toml.cc: TOML text to a settings tree, over
// toml++.
//
// toml++ is used header-only (the one translation unit that includes it), so
// the sanitizer and fuzzing builds instrument it like our own code and no
// build option of the shared library has to match ours.
#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

#include <cstdio>
#include <string>

#include "platform/settings/formats/formats.h"
#include "platform/settings/formats/number_text.h"

namespace platform::settings {
namespace {

// Dotted keys can nest tables as deep as the text is long; our tree's own
// walks recurse once per level.
constexpr size_t kMaxDepth = 512;

std::string Position(const toml::source_region& where) {
  return " at line " + std::to_string(where.begin.line) + ", column " +
         std::to_string(where.begin.column);
}

std::string TwoDigits(unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02u", value);
  return buffer;
}

std::string DateText(const toml::date& d) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02u", unsigned{d.year},
                unsigned{d.month}, unsigned{d.day});
  return buffer;
}

// HH:MM:SS, then the fraction of a second without its trailing zeros.
std::string TimeText(const toml::time& t) {
  std::string out =
      TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
  if (t.nanosecond == 0) return out;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%09u", unsigned{t.nanosecond});
  std::string fraction = buffer;
  fraction.erase(fraction.find_last_not_of('0') + 1);
  return out + "." + fraction;
}

// "Z" for a zero offset, otherwise +HH:MM or -HH:MM.
std::string OffsetText(const toml::time_offset& offset) {
  if (offset.minutes == 0) return "Z";
  int minutes = offset.minutes;
  std::string sign = minutes < 0 ? "-" : "+";
  unsigned magnitude = static_cast<unsigned>(minutes < 0 ? -minutes : minutes);
  return sign + TwoDigits(magnitude / 60) + ":" + TwoDigits(magnitude % 60);
}

std::string DateTimeText(const toml::date_time& dt) {
  std::string out = DateText(dt.date) + "T" + TimeText(dt.time);
  if (dt.offset) out += OffsetText(*dt.offset);
  return out;
}

Status Convert(const toml::node& node, size_t depth, Value* out);

Status ConvertTable(const toml::table& table, size_t depth, Value* out) {
  *out = Value::EmptyTable();
  for (const auto& [key, member] : table) {
    Value value;
    if (Status s = Convert(member, depth + 1, &value); !s.ok()) return s;
    (*out->mutable_table())[std::string(key.str())] = std::move(value);
  }
  return Status();
}

Status ConvertArray(const toml::array& array, size_t depth, Value* out) {
  *out = Value::EmptyList();
  for (const toml::node& element : array) {
    Value value;
    if (Status s = Convert(element, depth + 1, &value); !s.ok()) return s;
    out->mutable_list()->push_back(std::move(value));
  }
  return Status();
}

Value ConvertPlain(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::string:
      return Value::Text(node.as_string()->get());
    case toml::node_type::integer:
      return Value::Number(std::to_string(node.as_integer()->get()));
    case toml::node_type::floating_point:
      return Value::Number(ShortestNumberText(node.as_floating_point()->get()));
    case toml::node_type::boolean:
      return Value::Boolean(node.as_boolean()->get());
    case toml::node_type::date:
      return Value::Text(DateText(node.as_date()->get()));
    case toml::node_type::time:
      return Value::Text(TimeText(node.as_time()->get()));
    case toml::node_type::date_time:
      return Value::Text(DateTimeText(node.as_date_time()->get()));
    default:
      return Value();
  }
}

Status Convert(const toml::node& node, size_t depth, Value* out) {
  if (depth > kMaxDepth) {
    return Status::Error("toml: nesting deeper than " +
                         std::to_string(kMaxDepth) + " levels" +
                         Position(node.source()));
  }
  if (const toml::table* table = node.as_table()) {
    return ConvertTable(*table, depth, out);
  }
  if (const toml::array* array = node.as_array()) {
    return ConvertArray(*array, depth, out);
  }
  *out = ConvertPlain(node);
  return Status();
}

}  // namespace

Status ParseToml(std::string_view text, Value* root) {
  *root = Value();
  Value tree;
  try {
    toml::table table = toml::parse(text);
    if (Status s = ConvertTable(table, 0, &tree); !s.ok()) return s;
  } catch (const toml::parse_error& e) {
    return Status::Error("toml: " + std::string(e.description()) +
                         Position(e.source()));
  } catch (const std::exception& e) {
    return Status::Error(std::string("toml: ") + e.what());
  }
  *root = std::move(tree);
  return Status();
}

}  // namespace platform::settings
