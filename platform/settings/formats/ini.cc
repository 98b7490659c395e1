// platform/settings/formats/ini.cc: INI text to a settings tree of sections
// of texts. Small enough that our own line parser beats another dependency.
#include <string>

#include "platform/settings/formats/formats.h"

namespace platform::settings {
namespace {

// The blanks include '\r', so CRLF line endings are handled here.
std::string_view Trim(std::string_view s) {
  size_t begin = s.find_first_not_of(" \t\r\f\v");
  if (begin == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(" \t\r\f\v");
  return s.substr(begin, end - begin + 1);
}

Status LineError(const std::string& what, size_t line_number) {
  return Status::Error("ini: " + what + " at line " +
                       std::to_string(line_number));
}

class IniParser {
 public:
  Status Line(std::string_view line, size_t line_number) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') return Status();
    if (line[0] == '[') return Section(line, line_number);
    return Member(line, line_number);
  }

  Status Finish(Value* root) {
    // Comments alone, or an empty text, fail here; a section without members still counts.
    if (tree_.table().empty()) return Status::Error("ini: no section");
    *root = std::move(tree_);
    return Status();
  }

 private:
  // What follows the closing bracket is ignored, so "[a] ; note" is "a".
  Status Section(std::string_view line, size_t line_number) {
    size_t close = line.find(']');
    if (close == std::string_view::npos) {
      return LineError("section name without ]", line_number);
    }
    // The name is trimmed, so "[ other ]" gives "other", and "[]" gives the empty name.
    std::string name(Trim(line.substr(1, close - 1)));
    // A repeated section name finds its earlier entry, so later members add to it; a new entry is
    // not yet a table and becomes an empty one.
    section_ = &(*tree_.mutable_table())[name];
    if (section_->kind() != Value::Kind::kTable) {
      *section_ = Value::EmptyTable();
    }
    return Status();
  }

  // The first '=' or ':' separates key and value.
  Status Member(std::string_view line, size_t line_number) {
    // Whichever of '=' or ':' comes first splits the line, so "url = x=y:z" keeps "x=y:z" and
    // "mongodbAddr = h1:27017" keeps "h1:27017" whole.
    size_t separator = line.find_first_of("=:");
    if (separator == std::string_view::npos) {
      return LineError("expected key=value or key: value", line_number);
    }
    std::string key(Trim(line.substr(0, separator)));
    if (key.empty()) return LineError("empty key", line_number);
    if (section_ == nullptr) {
      return LineError("key \"" + key + "\" outside a section", line_number);
    }
    (*section_->mutable_table())[key] =
        Value::Text(std::string(Trim(line.substr(separator + 1))));
    return Status();
  }

  Value tree_ = Value::EmptyTable();
  Value* section_ = nullptr;  // points into tree_
};

}  // namespace

Status ParseIni(std::string_view text, Value* root) {
  *root = Value();
  IniParser parser;
  size_t line_number = 1;
  while (true) {
    // The text after the last '\n', empty when the text ends with one, is also passed as a line
    // and skipped.
    size_t end = text.find('\n');
    if (Status s = parser.Line(text.substr(0, end), line_number); !s.ok()) {
      return s;
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
    ++line_number;
  }
  return parser.Finish(root);
}

}  // namespace platform::settings
