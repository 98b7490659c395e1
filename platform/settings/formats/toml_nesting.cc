// platform/settings/formats/toml_nesting.cc: a scan of a TOML text's
// structure (keys, strings, comments, brackets) that counts how deep each
// key nests, without building anything.
#include "platform/settings/formats/toml_nesting.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform::settings {
namespace {

bool IsBareKeyChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         static_cast<unsigned char>(c) >= 0x80;
}

class NestingScanner {
 public:
  NestingScanner(std::string_view text, size_t max_depth)
      : text_(text), max_depth_(max_depth) {}

  size_t Scan();

 private:
  // An array or inline table the scanned value is in, and its own depth.
  struct Open {
    char closer;
    size_t depth;
  };

  void Header();
  void KeyValue();
  size_t Key();
  void Value(size_t depth);
  bool AfterValue(std::vector<Open>* open, size_t* value_depth,
                  bool* expects_key);
  void SkipScalar();
  void SkipString();
  void SkipMultiLineString(char quote);
  void SkipBlanks();
  void SkipBlanksLinesAndComments();
  void SkipSpaceIn(const std::vector<Open>& open);
  void SkipRestOfLine();
  bool Deeper(size_t depth, size_t key_offset);

  bool AtEnd() const { return pos_ >= text_.size(); }
  bool LooksAt(std::string_view s) const {
    return text_.substr(pos_).starts_with(s);
  }
  bool Consume(char c);
  void Advance(size_t n) { pos_ = std::min(pos_ + n, text_.size()); }

  std::string_view text_;
  size_t max_depth_;
  size_t pos_ = 0;
  size_t table_depth_ = 0;  // of the table the last header opened
  size_t found_ = std::string_view::npos;
};

size_t NestingScanner::Scan() {
  while (found_ == std::string_view::npos) {
    SkipBlanksLinesAndComments();
    if (AtEnd()) break;
    size_t start = pos_;
    if (text_[pos_] == '[') {
      Header();
    } else {
      KeyValue();
    }
    if (pos_ == start) SkipRestOfLine();
  }
  return found_;
}

// [a.b] opens a table at depth 2; [[a.b]] an array at depth 2 whose new
// element is a table at depth 3.
void NestingScanner::Header() {
  bool is_array = LooksAt("[[");
  Advance(is_array ? 2 : 1);
  SkipBlanks();
  size_t key_offset = pos_;
  table_depth_ = Key() + (is_array ? 1 : 0);
  if (Deeper(table_depth_, key_offset)) return;
  SkipRestOfLine();  // "]" or "]]" and perhaps a comment
}

void NestingScanner::KeyValue() {
  size_t key_offset = pos_;
  size_t depth = table_depth_ + Key();
  if (Deeper(depth, key_offset)) return;
  SkipBlanks();
  if (!Consume('=')) return;
  Value(depth);
}

// The number of parts of the dotted key at pos_: bare or quoted parts, with
// blanks allowed around the dots.
size_t NestingScanner::Key() {
  size_t parts = 0;
  for (;;) {
    SkipBlanks();
    if (AtEnd()) return parts;
    if (text_[pos_] == '"' || text_[pos_] == '\'') {
      SkipString();
    } else {
      size_t start = pos_;
      while (!AtEnd() && IsBareKeyChar(text_[pos_])) ++pos_;
      if (pos_ == start) return parts;
    }
    ++parts;
    SkipBlanks();
    if (!Consume('.')) return parts;
  }
}

// The value after "=", at `depth`. Arrays and inline tables open on a stack
// of our own, so no bracket deepens the call stack.
void NestingScanner::Value(size_t depth) {
  std::vector<Open> open;
  size_t value_depth = depth;
  bool expects_key = false;
  for (;;) {
    SkipSpaceIn(open);
    if (AtEnd()) return;
    char c = text_[pos_];
    if (!open.empty() && c == open.back().closer) {  // empty, or after ","
      ++pos_;
      open.pop_back();
      if (!AfterValue(&open, &value_depth, &expects_key)) return;
    } else if (expects_key) {
      size_t key_offset = pos_;
      value_depth = open.back().depth + Key();
      if (Deeper(value_depth, key_offset)) return;
      SkipBlanks();
      if (!Consume('=')) return;
      expects_key = false;
    } else if (Deeper(value_depth, pos_)) {
      return;
    } else if (c == '[' || c == '{') {
      ++pos_;
      open.push_back({c == '[' ? ']' : '}', value_depth});
      expects_key = c == '{';
      value_depth += 1;
    } else {
      SkipScalar();
      if (!AfterValue(&open, &value_depth, &expects_key)) return;
    }
  }
}

// After a whole value: closes the arrays and inline tables that end here.
// True when a comma asks for another element or member.
bool NestingScanner::AfterValue(std::vector<Open>* open, size_t* value_depth,
                                bool* expects_key) {
  while (!open->empty()) {
    SkipSpaceIn(*open);
    if (Consume(',')) {
      *expects_key = open->back().closer == '}';
      *value_depth = open->back().depth + 1;
      return true;
    }
    if (!Consume(open->back().closer)) return false;
    open->pop_back();
  }
  return false;
}

// A string, or anything else up to where a value ends (a date and time may
// hold a blank).
void NestingScanner::SkipScalar() {
  if (!AtEnd() && (text_[pos_] == '"' || text_[pos_] == '\'')) {
    SkipString();
    return;
  }
  while (!AtEnd() && std::string_view(",]}#\r\n").find(text_[pos_]) ==
                         std::string_view::npos) {
    ++pos_;
  }
}

// At a quote: a basic or literal string, on one line or on several.
void NestingScanner::SkipString() {
  char quote = text_[pos_];
  if (LooksAt(std::string(3, quote))) {
    SkipMultiLineString(quote);
    return;
  }
  ++pos_;
  while (!AtEnd() && text_[pos_] != quote && text_[pos_] != '\n') {
    Advance(quote == '"' && text_[pos_] == '\\' ? 2 : 1);
  }
  Consume(quote);
}

// Up to two more quotes right before the closing three belong to the
// string, so """a"""" ends after the fourth quote.
void NestingScanner::SkipMultiLineString(char quote) {
  std::string closer(3, quote);
  Advance(3);
  while (!AtEnd()) {
    if (quote == '"' && text_[pos_] == '\\') {
      Advance(2);
    } else if (LooksAt(closer)) {
      Advance(3);
      for (int i = 0; i < 2 && Consume(quote); ++i) {
      }
      return;
    } else {
      ++pos_;
    }
  }
}

void NestingScanner::SkipBlanks() {
  while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

void NestingScanner::SkipBlanksLinesAndComments() {
  for (;;) {
    SkipBlanks();
    if (Consume('\n') || Consume('\r')) continue;
    if (AtEnd() || text_[pos_] != '#') return;
    SkipRestOfLine();
  }
}

// A value after "=" stays on its line; inside brackets it may go on.
void NestingScanner::SkipSpaceIn(const std::vector<Open>& open) {
  if (open.empty()) {
    SkipBlanks();
  } else {
    SkipBlanksLinesAndComments();
  }
}

void NestingScanner::SkipRestOfLine() {
  while (!AtEnd() && text_[pos_] != '\n') ++pos_;
}

bool NestingScanner::Consume(char c) {
  if (AtEnd() || text_[pos_] != c) return false;
  ++pos_;
  return true;
}

bool NestingScanner::Deeper(size_t depth, size_t key_offset) {
  if (depth <= max_depth_) return false;
  found_ = key_offset;
  return true;
}

}  // namespace

size_t FindKeyNestedDeeperThan(std::string_view text, size_t max_depth) {
  return NestingScanner(text, max_depth).Scan();
}

}  // namespace platform::settings
