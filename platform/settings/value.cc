// platform/settings/value.cc: the settings tree's lookup and readings.
#include "platform/settings/value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/text/ascii.h"
#include "platform/text/utf8.h"

namespace platform::settings {
namespace {

// An empty piece is rejected, so a key with a doubled or trailing dot selects nothing, and a sign
// is rejected, so "-1" never indexes a list.
bool IsDecimalDigits(std::string_view piece) {
  if (piece.empty()) return false;
  for (char c : piece) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A table member is found by exact name, and a list element by its decimal index. A piece applied
// to a text, number, boolean or null selects nothing.
const Value* Select(const Value& node, std::string_view piece) {
  if (node.kind() == Value::Kind::kTable) {
    auto it = node.table().find(std::string(piece));
    return it == node.table().end() ? nullptr : &it->second;
  }
  if (node.kind() == Value::Kind::kList && IsDecimalDigits(piece)) {
    size_t index = 0;
    auto [end, error] =
        std::from_chars(piece.data(), piece.data() + piece.size(), index);
    // An index too large for size_t fails in from_chars, and one past the end fails the size
    // check; for a two-element list, "2" selects nothing.
    if (error != std::errc() || index >= node.list().size()) return nullptr;
    return &node.list()[index];
  }
  return nullptr;
}

void AppendEscapedControl(unsigned char c, std::string* out) {
  switch (c) {
    case '\b':
      *out += "\\b";
      return;
    case '\f':
      *out += "\\f";
      return;
    case '\n':
      *out += "\\n";
      return;
    case '\r':
      *out += "\\r";
      return;
    case '\t':
      *out += "\\t";
      return;
  }
  *out += "\\u00";
  *out += text::kLowerHexDigits[c >> 4];
  *out += text::kLowerHexDigits[c & 0xF];
}

// A byte that is not part of valid UTF-8 is written as U+FFFD, so the text
// stays valid JSON whatever bytes the settings file held.
void AppendJsonString(std::string_view s, std::string* out) {
  *out += '"';
  while (!s.empty()) {
    size_t length = text::Utf8SequenceLength(s);
    unsigned char c = static_cast<unsigned char>(s[0]);
    if (length == 0) {
      *out += "\\ufffd";
      length = 1;
    } else if (c == '"' || c == '\\') {
      *out += '\\';
      *out += static_cast<char>(c);
    } else if (c < 0x20) {
      AppendEscapedControl(c, out);
    } else if (c == '<' || c == '>' || c == '&') {
      *out += c == '<' ? "\\u003c" : c == '>' ? "\\u003e" : "\\u0026";
    } else if (s.substr(0, 3) == "\xE2\x80\xA8" ||
               s.substr(0, 3) == "\xE2\x80\xA9") {
      *out += s[2] == '\xA8' ? "\\u2028" : "\\u2029";
    } else {
      // All other sequences are copied unchanged, multi-byte ones whole, by the length
      // Utf8SequenceLength gave.
      out->append(s.substr(0, length));
    }
    s.remove_prefix(length);
  }
  *out += '"';
}

void AppendJson(const Value& value, std::string* out) {
  switch (value.kind()) {
    case Value::Kind::kNull:
      *out += "null";
      return;
    case Value::Kind::kText:
      AppendJsonString(value.text(), out);
      return;
    case Value::Kind::kNumber:
      *out += value.text();
      return;
    case Value::Kind::kBoolean:
      *out += value.boolean() ? "true" : "false";
      return;
    case Value::Kind::kList: {
      *out += '[';
      for (size_t i = 0; i < value.list().size(); ++i) {
        if (i > 0) *out += ',';
        AppendJson(value.list()[i], out);
      }
      *out += ']';
      return;
    }
    case Value::Kind::kTable: {
      *out += '{';
      bool first = true;
      // std::map iterates in ascending key order, which gives CompactJson its sorted keys.
      for (const auto& [key, member] : value.table()) {
        if (!first) *out += ',';
        first = false;
        AppendJsonString(key, out);
        *out += ':';
        AppendJson(member, out);
      }
      *out += '}';
      return;
    }
  }
}

// A whole base-10 integer with an optional sign, within int64 range.
bool ParseWholeInteger(std::string_view text, int64_t* out) {
  // from_chars accepts no leading '+', so it is removed first: "+5" reads as 5.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), *out);
  // The whole text must be consumed, so "12abc" fails here and falls through to ParseDecimal's
  // double path.
  return error == std::errc() && end == text.data() + text.size();
}

// Other decimal forms (1.5, 1e3) read through double and truncate toward
// zero; a value outside int64 or not a number at all reads as 0.
int64_t ParseDecimal(const std::string& text) {
  int64_t whole = 0;
  if (ParseWholeInteger(text, &whole)) return whole;
  char* end = nullptr;
  double d = std::strtod(text.c_str(), &end);
  // An empty text, trailing characters, infinity or NaN all read as 0.
  if (text.empty() || *end != '\0' || !std::isfinite(d)) return 0;
  // Casting a double outside int64 is undefined, so the range is checked first: "1e19" reads as 0,
  // while "-2.7" reaches the cast and truncates to -2.
  if (d >= 9223372036854775807.0 || d < -9223372036854775808.0) return 0;
  return static_cast<int64_t>(d);
}

}  // namespace

Value Value::Text(std::string text) {
  Value v;
  v.kind_ = Kind::kText;
  v.text_ = std::move(text);
  return v;
}

Value Value::Number(std::string decimal_text) {
  Value v;
  v.kind_ = Kind::kNumber;
  v.text_ = std::move(decimal_text);
  return v;
}

Value Value::Boolean(bool value) {
  Value v;
  v.kind_ = Kind::kBoolean;
  v.boolean_ = value;
  return v;
}

Value Value::EmptyList() {
  Value v;
  v.kind_ = Kind::kList;
  return v;
}

Value Value::EmptyTable() {
  Value v;
  v.kind_ = Kind::kTable;
  return v;
}

const Value* Lookup(const Value& root, std::string_view key) {
  // An empty key is nothing, not the root itself.
  if (key.empty()) return nullptr;
  const Value* node = &root;
  // Each pass selects one piece; when no dot remains, the whole rest of the key is the last piece.
  // For "1.0", the pieces are "1" and then "0".
  while (node != nullptr) {
    size_t dot = key.find('.');
    node = Select(*node, key.substr(0, dot));
    if (dot == std::string_view::npos) break;
    key.remove_prefix(dot + 1);
  }
  // A path that ends at a stored null is reported as nothing, so callers cannot tell it from a
  // missing key.
  return node != nullptr && node->is_null() ? nullptr : node;
}

std::string CompactJson(const Value& value) {
  std::string out;
  AppendJson(value, &out);
  return out;
}

std::string AsText(const Value* value) {
  if (value == nullptr) return "";
  switch (value->kind()) {
    case Value::Kind::kNull:
      return "";
    case Value::Kind::kText:
    case Value::Kind::kNumber:
      return value->text();
    case Value::Kind::kBoolean:
      return value->boolean() ? "true" : "false";
    case Value::Kind::kList:
    case Value::Kind::kTable:
      return CompactJson(*value);
  }
  // Every kind returns inside the switch; this line only gives the function a return after it.
  return "";
}

// Nothing, null, a list and a table read as 0; a boolean as 1 or 0; a number
// or a text by its decimal value (see ParseDecimal), so "42" and 42 agree.
int64_t AsInteger(const Value* value) {
  if (value == nullptr) return 0;
  switch (value->kind()) {
    case Value::Kind::kText:
    case Value::Kind::kNumber:
      return ParseDecimal(value->text());
    case Value::Kind::kBoolean:
      return value->boolean() ? 1 : 0;
    // This covers null, lists and tables, all read as 0.
    default:
      return 0;
  }
}

}  // namespace platform::settings
