// platform/settings/formats/yaml_scalar_text.cc: the texts of quoted and
// block YAML scalars.
//
// libfyaml 0.7.12 builds some of these wrong: two '' escapes in a row, an
// escaped space or line break before a line break, or a block scalar that
// starts with empty lines give wrong text, at times with bytes that were
// never in the file. The grammar is its job; the text is built here.
#include "platform/settings/formats/yaml_scalar_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/text/ascii.h"
#include "platform/text/utf8.h"

namespace platform::settings {
namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t'; }
bool IsBreak(char c) { return c == '\n' || c == '\r'; }

// Where the line break at `at` ends ("\r\n" counts as one).
size_t AfterBreak(std::string_view source, size_t at) {
  return at + (source.substr(at, 2) == "\r\n" ? 2 : 1);
}

// From just past a line break: skips lines holding only white space and the
// white space that starts the next line, and returns how many lines were
// skipped whole. `*at` ends on the next line's first content.
size_t SkipEmptyLines(std::string_view source, size_t* at) {
  size_t empty_lines = 0;
  for (;;) {
    size_t i = *at;
    while (i < source.size() && IsWhite(source[i])) ++i;
    if (i < source.size() && IsBreak(source[i])) {
      ++empty_lines;
      *at = AfterBreak(source, i);
    } else {
      *at = i;
      return empty_lines;
    }
  }
}

// The separator a folded line break leaves.
std::string Folded(size_t empty_lines) {
  return empty_lines == 0 ? std::string(" ") : std::string(empty_lines, '\n');
}

// Folds the line break at `source[at]` in a quoted scalar: the white space
// `out` ends with from `white_start` on goes, and so does that which starts
// the next line. Returns where the next line's content starts.
size_t FoldLineBreak(std::string_view source, size_t at, size_t white_start,
                     std::string* out) {
  out->resize(white_start);
  size_t next = AfterBreak(source, at);
  *out += Folded(SkipEmptyLines(source, &next));
  return next;
}

// The code point written as `length` hex digits at `source[at]`.
char32_t HexCodePoint(std::string_view source, size_t at, size_t length) {
  uint32_t value = 0;
  for (size_t i = at; i < at + length && i < source.size(); ++i) {
    value = value * 16 + static_cast<uint32_t>(text::HexDigitValue(source[i]));
  }
  bool is_char = value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
  return is_char ? value : 0xFFFD;
}

// Appends what the escape after the backslash at `source[at - 1]` stands for
// and returns where it ends. The parser has refused any other escape.
size_t AppendEscape(std::string_view source, size_t at, std::string* out) {
  if (at >= source.size()) return at;
  char c = source[at];
  size_t hex_digits = c == 'x' ? 2 : c == 'u' ? 4 : c == 'U' ? 8 : 0;
  if (hex_digits > 0) {
    text::AppendUtf8(HexCodePoint(source, at + 1, hex_digits), out);
    return at + 1 + hex_digits;
  }
  switch (c) {
    case '0': *out += '\0'; break;
    case 'a': *out += '\a'; break;
    case 'b': *out += '\b'; break;
    case 't': *out += '\t'; break;
    case 'n': *out += '\n'; break;
    case 'v': *out += '\v'; break;
    case 'f': *out += '\f'; break;
    case 'r': *out += '\r'; break;
    case 'e': *out += '\x1b'; break;
    case 'N': text::AppendUtf8(0x85, out); break;
    case '_': text::AppendUtf8(0xA0, out); break;
    case 'L': text::AppendUtf8(0x2028, out); break;
    case 'P': text::AppendUtf8(0x2029, out); break;
    default: *out += c; break;  // space, tab, " / and backslash
  }
  return at + 1;
}

// One line of a block scalar, without its line break.
struct BlockLine {
  std::string_view text;
  bool has_break = false;
};

std::vector<BlockLine> SplitLines(std::string_view source) {
  std::vector<BlockLine> lines;
  for (size_t start = 0; start < source.size();) {
    size_t end = source.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back({source.substr(start), false});
      break;
    }
    lines.push_back({source.substr(start, end - start), true});
    start = AfterBreak(source, end);
  }
  return lines;
}

size_t LeadingSpaces(std::string_view line) {
  size_t spaces = line.find_first_not_of(' ');
  return spaces == std::string_view::npos ? line.size() : spaces;
}

// A line of spaces only, no more than the content's indentation.
bool IsEmptyLine(std::string_view line, size_t indent) {
  return LeadingSpaces(line) == line.size() && line.size() <= indent;
}

size_t DetectIndent(const std::vector<BlockLine>& lines) {
  size_t longest = 0;
  for (const BlockLine& line : lines) {
    size_t spaces = LeadingSpaces(line.text);
    if (spaces < line.text.size()) return spaces;
    longest = std::max(longest, spaces);
  }
  return longest;
}

// A folded scalar's line that starts with white space beyond the
// indentation keeps its line breaks.
bool IsSpacedLine(std::string_view content) {
  return !content.empty() && IsWhite(content[0]);
}

}  // namespace

std::string SingleQuotedText(std::string_view source) {
  std::string out;
  size_t white_start = 0;  // where trailing white space began in `out`
  for (size_t i = 0; i < source.size();) {
    char c = source[i];
    if (IsBreak(c)) {
      i = FoldLineBreak(source, i, white_start, &out);
      white_start = out.size();
      continue;
    }
    out += c;
    i += c == '\'' ? 2 : 1;  // "''" is one quote
    if (!IsWhite(c)) white_start = out.size();
  }
  return out;
}

std::string DoubleQuotedText(std::string_view source) {
  std::string out;
  size_t white_start = 0;  // where literal trailing white space began
  for (size_t i = 0; i < source.size();) {
    char c = source[i];
    if (IsBreak(c)) {
      i = FoldLineBreak(source, i, white_start, &out);
    } else if (c == '\\' && i + 1 < source.size() && IsBreak(source[i + 1])) {
      i = AfterBreak(source, i + 1);
      out += std::string(SkipEmptyLines(source, &i), '\n');
    } else if (c == '\\') {
      i = AppendEscape(source, i + 1, &out);
    } else {
      out += c;
      ++i;
      if (IsWhite(c)) continue;
    }
    white_start = out.size();
  }
  return out;
}

std::string BlockScalarText(std::string_view source, BlockScalarHeader header) {
  std::vector<BlockLine> lines = SplitLines(source);
  size_t indent = header.indent >= 0 ? static_cast<size_t>(header.indent)
                                     : DetectIndent(lines);
  std::string out;
  size_t empty_lines = 0;  // since the last content line, or the start
  bool has_content = false;
  bool last_had_break = false;
  bool last_was_spaced = false;
  for (const BlockLine& line : lines) {
    if (IsEmptyLine(line.text, indent)) {
      if (line.has_break) ++empty_lines;
      continue;
    }
    std::string_view content =
        line.text.substr(std::min(indent, line.text.size()));
    bool is_spaced = IsSpacedLine(content);
    if (!has_content) {
      out.append(empty_lines, '\n');
    } else if (header.is_folded && !is_spaced && !last_was_spaced) {
      out += empty_lines == 0 ? std::string(" ")
                              : std::string(empty_lines, '\n');
    } else {
      out.append(empty_lines + 1, '\n');
    }
    out += content;
    empty_lines = 0;
    has_content = true;
    last_had_break = line.has_break;
    last_was_spaced = is_spaced;
  }
  if (header.chomping == '-') return out;
  if (has_content && last_had_break) out += '\n';
  if (header.chomping == '+') out.append(empty_lines, '\n');
  return out;
}

}  // namespace platform::settings
