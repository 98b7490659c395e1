// platform/settings/formats/properties.cc: key-equals-value properties text
// (the Java .properties syntax) to a settings tree nested at dotted keys.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/settings/formats/formats.h"
#include "platform/text/ascii.h"
#include "platform/text/utf8.h"

namespace platform::settings {
namespace {

constexpr std::string_view kBlank = " \t\f";

// A key of n parts nests n - 1 tables under the root; our tree's own walks
// (copying, comparison, compact JSON, destruction) recurse once per level.
constexpr size_t kMaxDepth = 512;

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Reads one natural line (ended by \n, \r or \r\n) off the front of `text`.
std::string_view TakeNaturalLine(std::string_view* text) {
  size_t end = 0;
  while (end < text->size() && !IsLineEnd((*text)[end])) ++end;
  std::string_view line = text->substr(0, end);
  if (end < text->size()) {
    bool is_cr_lf = (*text)[end] == '\r' && end + 1 < text->size() &&
                    (*text)[end + 1] == '\n';
    end += is_cr_lf ? 2 : 1;
  }
  text->remove_prefix(end);
  return line;
}

std::string_view SkipBlanks(std::string_view s) {
  size_t begin = s.find_first_not_of(kBlank);
  return begin == std::string_view::npos ? std::string_view() : s.substr(begin);
}

// True when the line ends in an odd number of backslashes.
bool Continues(std::string_view line) {
  size_t backslashes = 0;
  while (backslashes < line.size() &&
         line[line.size() - 1 - backslashes] == '\\') {
    ++backslashes;
  }
  return backslashes % 2 == 1;
}

// The next logical line, continuations joined and the leading blanks of
// every natural line dropped, still escaped. False at the end of the text.
bool TakeLogicalLine(std::string_view* text, size_t* line_number,
                     std::string* logical) {
  while (!text->empty()) {
    ++*line_number;
    std::string_view line = SkipBlanks(TakeNaturalLine(text));
    if (line.empty() || line[0] == '#' || line[0] == '!') continue;
    logical->assign(line);
    // Only the natural line just taken is looked at: what the joined line
    // had before it ends in an even number of backslashes, and counting
    // those again for each line would take time quadratic in a run of
    // lines of backslashes alone.
    bool continues = Continues(line);
    while (continues && !text->empty()) {
      logical->pop_back();
      ++*line_number;
      line = SkipBlanks(TakeNaturalLine(text));
      logical->append(line);
      continues = Continues(line);
    }
    if (continues) logical->pop_back();
    return true;
  }
  return false;
}

// Reads the four hex digits after "\u" at the front of `s`.
bool TakeHex4(std::string_view* s, char32_t* out) {
  if (s->size() < 4) return false;
  *out = 0;
  for (char c : s->substr(0, 4)) {
    int digit = text::HexDigitValue(c);
    if (digit < 0) return false;
    *out = *out * 16 + static_cast<char32_t>(digit);
  }
  s->remove_prefix(4);
  return true;
}

// After "\u" has been taken: a high surrogate followed by "\u" and a low
// one makes one character; a surrogate left alone becomes U+FFFD.
bool TakeUnicodeEscape(std::string_view* s, std::string* out) {
  char32_t c = 0;
  if (!TakeHex4(s, &c)) return false;
  if (c >= 0xD800 && c <= 0xDBFF && s->substr(0, 2) == "\\u") {
    std::string_view rest = s->substr(2);
    char32_t low = 0;
    if (TakeHex4(&rest, &low) && low >= 0xDC00 && low <= 0xDFFF) {
      *s = rest;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
  text::AppendUtf8(c, out);
  return true;
}

char EscapedChar(char c) {
  switch (c) {
    case 't':
      return '\t';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 'f':
      return '\f';
    default:
      return c;
  }
}

// Resolves escapes in `s` up to the first unescaped character of `stops`
// (or its end); `s` is left at that character.
bool Unescape(std::string_view* s, std::string_view stops, std::string* out) {
  while (!s->empty() && stops.find((*s)[0]) == std::string_view::npos) {
    char c = (*s)[0];
    s->remove_prefix(1);
    if (c != '\\') {
      *out += c;
    } else if (s->empty()) {
      return true;  // a lone backslash at the very end stands for nothing
    } else {
      char escaped = (*s)[0];
      s->remove_prefix(1);
      if (escaped != 'u') {
        *out += EscapedChar(escaped);
      } else if (!TakeUnicodeEscape(s, out)) {
        return false;
      }
    }
  }
  return true;
}

// Key up to the first unescaped blank, '=' or ':'; then blanks, at most one
// '=' or ':', and blanks again; the rest (trailing blanks kept) is the value.
bool SplitKeyValue(std::string_view line, std::string* key,
                   std::string* value) {
  if (!Unescape(&line, " \t\f=:", key)) return false;
  line = SkipBlanks(line);
  if (!line.empty() && (line[0] == '=' || line[0] == ':')) {
    line = SkipBlanks(line.substr(1));
  }
  return Unescape(&line, {}, value);
}

std::vector<std::string> SplitAtDots(const std::string& key) {
  std::vector<std::string> parts;
  size_t begin = 0;
  while (true) {
    size_t dot = key.find('.', begin);
    parts.push_back(key.substr(begin, dot - begin));
    if (dot == std::string::npos) return parts;
    begin = dot + 1;
  }
}

// A later key wins over an earlier one wherever their paths meet: a text on
// the way is replaced by a table, and a table at the end by the text.
void Store(Value* root, const std::string& key, std::string value) {
  std::vector<std::string> parts = SplitAtDots(key);
  parts.back() = text::LowerAscii(parts.back());
  Value* node = root;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    node = &(*node->mutable_table())[parts[i]];
    if (node->kind() != Value::Kind::kTable) *node = Value::EmptyTable();
  }
  (*node->mutable_table())[parts.back()] = Value::Text(std::move(value));
}

Status LineError(const std::string& what, size_t line_number) {
  return Status::Error("properties: " + what + " in the line ending at line " +
                       std::to_string(line_number));
}

}  // namespace

Status ParseProperties(std::string_view text, Value* root) {
  *root = Value();
  Value tree = Value::EmptyTable();
  size_t line_number = 0;
  std::string logical;
  while (TakeLogicalLine(&text, &line_number, &logical)) {
    std::string key, value;
    if (!SplitKeyValue(logical, &key, &value)) {
      return LineError("malformed \\uXXXX escape", line_number);
    }
    if (static_cast<size_t>(std::count(key.begin(), key.end(), '.')) >=
        kMaxDepth) {
      return LineError("nesting deeper than " + std::to_string(kMaxDepth) +
                           " levels",
                       line_number);
    }
    Store(&tree, key, std::move(value));
  }
  *root = std::move(tree);
  return Status();
}

}  // namespace platform::settings
