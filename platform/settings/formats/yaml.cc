// platform/settings/formats/yaml.cc: YAML text to a settings tree, over
// yaml-cpp, with plain scalars resolved by the YAML 1.2 core schema.
#include <yaml-cpp/yaml.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "platform/settings/formats/formats.h"
#include "platform/settings/formats/number_text.h"

namespace platform::settings {
namespace {

// An alias makes yaml-cpp hand out the same node again, so a small file can
// name a huge tree ("billion laughs") or, through an alias inside its own
// anchor, an endless one. Both limits stop the walk with an error.
constexpr size_t kMaxDepth = 512;
constexpr size_t kMaxValues = 100000;

const char kTagNull[] = "tag:yaml.org,2002:null";
const char kTagBool[] = "tag:yaml.org,2002:bool";
const char kTagInt[] = "tag:yaml.org,2002:int";
const char kTagFloat[] = "tag:yaml.org,2002:float";
const char kTagStr[] = "tag:yaml.org,2002:str";

std::string Position(const YAML::Mark& mark) {
  if (mark.is_null()) return "";
  return " at line " + std::to_string(mark.line + 1) + ", column " +
         std::to_string(mark.column + 1);
}

Status Error(const std::string& what, const YAML::Mark& mark) {
  return Status::Error("yaml: " + what + Position(mark));
}

bool IsNullWord(const std::string& s) {
  return s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL";
}

bool ResolveBoolean(const std::string& s, Value* out) {
  if (s == "true" || s == "True" || s == "TRUE")
    *out = Value::Boolean(true);
  else if (s == "false" || s == "False" || s == "FALSE")
    *out = Value::Boolean(false);
  else
    return false;
  return true;
}

bool AllDigitsOf(std::string_view s, std::string_view digits) {
  return !s.empty() && s.find_first_not_of(digits) == std::string_view::npos;
}

constexpr std::string_view kDecimal = "0123456789";

// [-+]?[0-9]+, 0o[0-7]+ and 0x[0-9a-fA-F]+, written in plain decimal at any
// size (so an integer beyond 64 bits keeps every digit).
bool ResolveInteger(std::string_view s, Value* out) {
  if (s.size() > 2 && s.substr(0, 2) == "0o" &&
      AllDigitsOf(s.substr(2), "01234567")) {
    *out = Value::Number(IntegerDecimalText(s.substr(2), 8, false));
    return true;
  }
  if (s.size() > 2 && s.substr(0, 2) == "0x" &&
      AllDigitsOf(s.substr(2), "0123456789abcdefABCDEF")) {
    *out = Value::Number(IntegerDecimalText(s.substr(2), 16, false));
    return true;
  }
  bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  if (!AllDigitsOf(s, kDecimal)) return false;
  *out = Value::Number(IntegerDecimalText(s, 10, negative));
  return true;
}

// Length of the run of decimal digits at the start of `s`.
size_t DigitRun(std::string_view s) {
  size_t n = s.find_first_not_of(kDecimal);
  return n == std::string_view::npos ? s.size() : n;
}

// [-+]?(\.[0-9]+|[0-9]+(\.[0-9]*)?)([eE][-+]?[0-9]+)?
bool IsCoreFloat(std::string_view s) {
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  size_t whole = DigitRun(s);
  s.remove_prefix(whole);
  size_t fraction = 0;
  if (!s.empty() && s[0] == '.') {
    s.remove_prefix(1);
    fraction = DigitRun(s);
    s.remove_prefix(fraction);
  }
  if (whole == 0 && fraction == 0) return false;
  if (s.empty()) return true;
  if (s[0] != 'e' && s[0] != 'E') return false;
  s.remove_prefix(1);
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  return !s.empty() && DigitRun(s) == s.size();
}

bool ResolveFloat(const std::string& s, Value* out) {
  std::string_view u = s;
  if (!u.empty() && (u[0] == '-' || u[0] == '+')) u.remove_prefix(1);
  if (u == ".inf" || u == ".Inf" || u == ".INF") {
    *out = Value::Number(s[0] == '-' ? "-Infinity" : "Infinity");
  } else if (s == ".nan" || s == ".NaN" || s == ".NAN") {
    *out = Value::Number("NaN");
  } else if (IsCoreFloat(s)) {
    *out = Value::Number(ShortestNumberText(std::strtod(s.c_str(), nullptr)));
  } else {
    return false;
  }
  return true;
}

Value ResolvePlain(const std::string& s) {
  Value out;
  if (IsNullWord(s)) return out;
  if (ResolveBoolean(s, &out) || ResolveInteger(s, &out) ||
      ResolveFloat(s, &out)) {
    return out;
  }
  return Value::Text(s);
}

// A scalar under one of the core schema's own tags must read as that type;
// an unknown tag leaves the scalar as text.
bool ResolveTagged(const std::string& tag, const std::string& s, Value* out) {
  if (tag == kTagNull) return IsNullWord(s);
  if (tag == kTagBool) return ResolveBoolean(s, out);
  if (tag == kTagInt) return ResolveInteger(s, out);
  if (tag == kTagFloat) return ResolveFloat(s, out);
  *out = Value::Text(s);
  return true;
}

// Walks yaml-cpp's nodes into our tree. "?" is the tag of a plain scalar and
// "!" that of a quoted one.
class Converter {
 public:
  Status Convert(const YAML::Node& node, size_t depth, Value* out) {
    if (++values_ > kMaxValues) {
      return Error("more than " + std::to_string(kMaxValues) +
                       " values after expanding aliases",
                   node.Mark());
    }
    if (depth > kMaxDepth) {
      return Error(
          "nesting deeper than " + std::to_string(kMaxDepth) + " levels",
          node.Mark());
    }
    switch (node.Type()) {
      case YAML::NodeType::Scalar:
        return ConvertScalar(node, out);
      case YAML::NodeType::Sequence:
        return ConvertSequence(node, depth, out);
      case YAML::NodeType::Map:
        return ConvertMap(node, depth, out);
      default:
        *out = Value();
        return Status();
    }
  }

 private:
  Status ConvertScalar(const YAML::Node& node, Value* out) {
    const std::string& tag = node.Tag();
    if (tag == "?") {
      *out = ResolvePlain(node.Scalar());
    } else if (tag == "!" || tag == kTagStr) {
      *out = Value::Text(node.Scalar());
    } else if (!ResolveTagged(tag, node.Scalar(), out)) {
      return Error("\"" + node.Scalar() + "\" does not read as " + tag,
                   node.Mark());
    }
    return Status();
  }

  Status ConvertSequence(const YAML::Node& node, size_t depth, Value* out) {
    *out = Value::EmptyList();
    for (const YAML::Node& element : node) {
      Value value;
      if (Status s = Convert(element, depth + 1, &value); !s.ok()) return s;
      out->mutable_list()->push_back(std::move(value));
    }
    return Status();
  }

  // A key is taken as written ("0x1F" stays "0x1F"); a null key is "null".
  // Of repeated keys the last wins.
  Status ConvertMap(const YAML::Node& node, size_t depth, Value* out) {
    *out = Value::EmptyTable();
    for (const auto& member : node) {
      const YAML::Node& key = member.first;
      if (key.IsSequence() || key.IsMap()) {
        return Error("a key that is a list or a table", key.Mark());
      }
      std::string name = key.IsNull() ? "null" : key.Scalar();
      Value value;
      if (Status s = Convert(member.second, depth + 1, &value); !s.ok()) {
        return s;
      }
      (*out->mutable_table())[name] = std::move(value);
    }
    return Status();
  }

  size_t values_ = 0;
};

}  // namespace

Status ParseYaml(std::string_view text, Value* root) {
  Value tree;
  Status status;
  try {
    // Only the first document is read: LoadAll, which reads them all, loops
    // forever on some malformed texts (found by fuzzing, see the corpus).
    status = Converter().Convert(YAML::Load(std::string(text)), 0, &tree);
  } catch (const YAML::Exception& e) {
    status = Error(e.msg, e.mark);
  } catch (const std::exception& e) {
    status = Error(e.what(), YAML::Mark::null_mark());
  }
  *root = status.ok() ? std::move(tree) : Value();
  return status;
}

}  // namespace platform::settings
