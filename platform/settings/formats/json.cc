// platform/settings/formats/json.cc: JSON text to a settings tree.
//
// Our own reader rather than a library's: the tree keeps each number's text
// exactly as written (1.50, 1e3, 1e400, an integer of any length), and the
// libraries at hand convert numbers to double on the way, refusing those out
// of its range even when asked for the text alone; they also refuse or pass
// on as invalid UTF-8 the lone surrogate escapes that we turn into U+FFFD.
// Open lists and tables wait on an explicit stack, so deep nesting never
// deepens the call stack. Error messages keep the wording RapidJSON, the
// library used before, gave for the same faults.
#include <string>
#include <utility>
#include <vector>

#include "platform/settings/formats/formats.h"
#include "platform/settings/formats/text_position.h"
#include "platform/text/ascii.h"
#include "platform/text/utf8.h"

namespace platform::settings {
namespace {

using text::AppendUtf8;
using text::HexDigitValue;

// Deeper documents are refused: our tree's own walks (copying, comparison,
// compact JSON, destruction) recurse once per level.
constexpr size_t kMaxDepth = 512;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char EscapedChar(char c) {
  switch (c) {
    case '"':
    case '\\':
    case '/':
      return c;
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    default:
      return 0;
  }
}

class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  Status Parse(Value* root);

 private:
  // Each step below returns false after recording the failure in error_.
  bool Fail(const std::string& what, size_t offset);
  bool ParseValue(Value* value, bool* opened);
  bool ParseLiteral(std::string_view word, Value value, Value* out);
  bool ParseNumber(Value* out);
  bool TakeDigits();
  bool ParseString(std::string* out);
  bool ParseEscape(std::string* out);
  bool TakeHex4(size_t escape_offset, char32_t* out);
  bool ParseMemberName();
  void Open(Value container);
  bool AfterValue(Value value, bool* is_done);
  bool AfterMember(bool* expects_value);

  void SkipWhiteSpace();
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  bool Consume(char c);

  std::string_view text_;
  size_t pos_ = 0;
  Status error_;
  Value root_;
  std::vector<Value> open_;        // lists and tables not yet closed
  std::vector<std::string> keys_;  // for each open one, its key in its parent
  std::string key_;                // the key of the next table member
};

bool JsonParser::Fail(const std::string& what, size_t offset) {
  error_ = Status::Error("json: " + what + " at " +
                         LineAndColumn(text_, offset));
  return false;
}

void JsonParser::SkipWhiteSpace() {
  while (!AtEnd()) {
    char c = text_[pos_];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
    ++pos_;
  }
}

bool JsonParser::Consume(char c) {
  if (AtEnd() || text_[pos_] != c) return false;
  ++pos_;
  return true;
}

// A plain value lands in `value`; an opening bracket instead goes on the
// stack (`opened`), unless it closes at once, which makes an empty value.
bool JsonParser::ParseValue(Value* value, bool* opened) {
  *opened = false;
  switch (Peek()) {
    case 'n':
      return ParseLiteral("null", Value(), value);
    case 't':
      return ParseLiteral("true", Value::Boolean(true), value);
    case 'f':
      return ParseLiteral("false", Value::Boolean(false), value);
    case '"': {
      std::string text;
      if (!ParseString(&text)) return false;
      *value = Value::Text(std::move(text));
      return true;
    }
    case '[':
    case '{': {
      if (open_.size() >= kMaxDepth) {
        return Fail("nesting deeper than " + std::to_string(kMaxDepth) +
                        " levels",
                    pos_);
      }
      bool is_list = text_[pos_] == '[';
      ++pos_;
      SkipWhiteSpace();
      if (Consume(is_list ? ']' : '}')) {
        *value = is_list ? Value::EmptyList() : Value::EmptyTable();
        return true;
      }
      *opened = true;
      Open(is_list ? Value::EmptyList() : Value::EmptyTable());
      return is_list || ParseMemberName();
    }
  }
  if (Peek() == '-' || IsDigit(Peek())) return ParseNumber(value);
  return Fail("Invalid value.", pos_);
}

bool JsonParser::ParseLiteral(std::string_view word, Value value, Value* out) {
  if (text_.substr(pos_, word.size()) != word) {
    return Fail("Invalid value.", pos_);
  }
  pos_ += word.size();
  *out = std::move(value);
  return true;
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, kept as written whatever its
// size, since the tree never needs its value.
bool JsonParser::ParseNumber(Value* out) {
  size_t start = pos_;
  Consume('-');
  if (!IsDigit(Peek())) return Fail("Invalid value.", pos_);
  if (!Consume('0')) TakeDigits();
  if (Consume('.') && !TakeDigits()) {
    return Fail("Miss fraction part in number.", pos_);
  }
  if (Consume('e') || Consume('E')) {
    if (!Consume('+')) Consume('-');
    if (!TakeDigits()) return Fail("Miss exponent in number.", pos_);
  }
  *out = Value::Number(std::string(text_.substr(start, pos_ - start)));
  return true;
}

// False when there is not even one digit.
bool JsonParser::TakeDigits() {
  size_t start = pos_;
  while (IsDigit(Peek())) ++pos_;
  return pos_ > start;
}

// At the opening quote. Bytes other than escapes and control characters are
// taken as they are.
bool JsonParser::ParseString(std::string* out) {
  ++pos_;
  while (!AtEnd()) {
    char c = text_[pos_];
    if (c == '"') {
      ++pos_;
      return true;
    }
    if (c == '\\') {
      if (!ParseEscape(out)) return false;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      return Fail("Invalid escape character in string.", pos_);
    } else {
      *out += c;
      ++pos_;
    }
  }
  return Fail("Missing a closing quotation mark in string.", pos_);
}

// At the backslash. A high surrogate escape followed by a low one makes one
// character; any surrogate left alone becomes U+FFFD, so the text stays
// UTF-8.
bool JsonParser::ParseEscape(std::string* out) {
  size_t escape_offset = pos_;
  ++pos_;
  if (!Consume('u')) {
    char escaped = EscapedChar(Peek());
    if (escaped == 0) {
      return Fail("Invalid escape character in string.", escape_offset);
    }
    *out += escaped;
    ++pos_;
    return true;
  }
  char32_t c = 0;
  if (!TakeHex4(escape_offset, &c)) return false;
  if (c >= 0xD800 && c <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
    size_t after_high = pos_;
    pos_ += 2;
    char32_t low = 0;
    if (!TakeHex4(pos_ - 2, &low)) return false;
    if (low >= 0xDC00 && low <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    } else {
      pos_ = after_high;  // the next escape stands on its own
    }
  }
  if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
  AppendUtf8(c, out);
  return true;
}

bool JsonParser::TakeHex4(size_t escape_offset, char32_t* out) {
  *out = 0;
  for (int i = 0; i < 4; ++i) {
    int digit = AtEnd() ? -1 : HexDigitValue(text_[pos_]);
    if (digit < 0) {
      return Fail("Incorrect hex digit after \\u escape in string.",
                  escape_offset);
    }
    *out = *out * 16 + static_cast<char32_t>(digit);
    ++pos_;
  }
  return true;
}

// After '{' or ',' in a table: the member's name and its colon.
bool JsonParser::ParseMemberName() {
  SkipWhiteSpace();
  if (Peek() != '"') {
    return Fail("Missing a name for object member.", pos_);
  }
  key_.clear();
  if (!ParseString(&key_)) return false;
  SkipWhiteSpace();
  if (!Consume(':')) {
    return Fail("Missing a colon after a name of object member.", pos_);
  }
  return true;
}

void JsonParser::Open(Value container) {
  open_.push_back(std::move(container));
  keys_.push_back(std::move(key_));
}

// Puts a finished value into its parent, and closes every list or table
// that ends right after it. `is_done` once the root is finished; otherwise
// the next element or member's value follows.
bool JsonParser::AfterValue(Value value, bool* is_done) {
  for (;;) {
    if (open_.empty()) {
      root_ = std::move(value);
      *is_done = true;
      return true;
    }
    Value& parent = open_.back();
    if (parent.kind() == Value::Kind::kList) {
      parent.mutable_list()->push_back(std::move(value));
    } else {
      (*parent.mutable_table())[key_] = std::move(value);  // the last wins
    }
    bool expects_value = false;
    if (!AfterMember(&expects_value)) return false;
    if (expects_value) return true;
    value = std::move(open_.back());
    open_.pop_back();
    key_ = std::move(keys_.back());
    keys_.pop_back();
  }
}

// After an element or member: a comma (then the next one's start) or the
// closing bracket (`expects_value` false).
bool JsonParser::AfterMember(bool* expects_value) {
  bool is_list = open_.back().kind() == Value::Kind::kList;
  SkipWhiteSpace();
  if (Consume(',')) {
    *expects_value = true;
    return is_list || ParseMemberName();
  }
  if (Consume(is_list ? ']' : '}')) {
    *expects_value = false;
    return true;
  }
  return Fail(is_list ? "Missing a comma or ']' after an array element."
                      : "Missing a comma or '}' after an object member.",
              pos_);
}

Status JsonParser::Parse(Value* root) {
  SkipWhiteSpace();
  if (AtEnd()) {
    Fail("The document is empty.", pos_);
    return error_;
  }
  bool is_done = false;
  while (!is_done) {
    SkipWhiteSpace();
    Value value;
    bool opened = false;
    if (!ParseValue(&value, &opened)) return error_;
    if (!opened && !AfterValue(std::move(value), &is_done)) return error_;
  }
  SkipWhiteSpace();
  if (!AtEnd()) {
    Fail("The document root must not be followed by other values.", pos_);
    return error_;
  }
  *root = std::move(root_);
  return Status();
}

}  // namespace

Status ParseJson(std::string_view text, Value* root) {
  *root = Value();
  return JsonParser(text).Parse(root);
}

}  // namespace platform::settings
