// platform/settings/formats/yaml_core_schema.cc: core-schema resolution of
// YAML scalars.
#include "platform/settings/formats/yaml_core_schema.h"

#include <cstdlib>
#include <string_view>

#include "platform/settings/formats/number_text.h"

namespace platform::settings {
namespace {

const char kTagNull[] = "tag:yaml.org,2002:null";
const char kTagBool[] = "tag:yaml.org,2002:bool";
const char kTagInt[] = "tag:yaml.org,2002:int";
const char kTagFloat[] = "tag:yaml.org,2002:float";

constexpr std::string_view kDecimal = "0123456789";

// kTooLong tells apart a well-formed hex or octal integer with too many digits, which is an error,
// from text that is no integer at all and may still resolve some other way.
enum class Match { kNo, kYes, kTooLong };

// Only these three spellings of each word count; "tRue" is not a boolean.
bool ResolveBoolean(const std::string& s, Value* out) {
  if (s == "true" || s == "True" || s == "TRUE")
    *out = Value::Boolean(true);
  else if (s == "false" || s == "False" || s == "FALSE")
    *out = Value::Boolean(false);
  else
    return false;
  return true;
}

// False on empty, so a bare "0x" or a lone sign is no integer.
bool AllDigitsOf(std::string_view s, std::string_view digits) {
  return !s.empty() && s.find_first_not_of(digits) == std::string_view::npos;
}

// Digits after `prefix` ("0o" or "0x") in `base`.
Match ResolveRadixInteger(std::string_view s, std::string_view prefix,
                          std::string_view digits, int base, Value* out) {
  // Both prefixes are two characters long, so substr(2) takes the digits: "0x1F" yields "1F" in
  // base 16, written as 31.
  if (!s.starts_with(prefix) || !AllDigitsOf(s.substr(2), digits)) {
    return Match::kNo;
  }
  // The length is checked only after the digits match, so text with other characters returns kNo
  // however long it is.
  if (s.size() - 2 > kMaxRadixIntegerDigits) return Match::kTooLong;
  *out = Value::Number(IntegerDecimalText(s.substr(2), base, false));
  return Match::kYes;
}

// Octal is tried first, then hex, then signed decimal. Only decimal takes a sign, so "-0x1F" is no
// integer.
Match ResolveInteger(std::string_view s, Value* out) {
  Match m = ResolveRadixInteger(s, "0o", "01234567", 8, out);
  if (m != Match::kNo) return m;
  m = ResolveRadixInteger(s, "0x", "0123456789abcdefABCDEF", 16, out);
  if (m != Match::kNo) return m;
  bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  if (!AllDigitsOf(s, kDecimal)) return Match::kNo;
  *out = Value::Number(IntegerDecimalText(s, 10, negative));
  return Match::kYes;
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
  // The mantissa needs a digit on one side of the dot: "1." and ".5" pass, but "." alone fails.
  if (whole == 0 && fraction == 0) return false;
  if (s.empty()) return true;
  if (s[0] != 'e' && s[0] != 'E') return false;
  s.remove_prefix(1);
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  // An exponent needs at least one digit: "1e5" passes, while "1e" and "1e+" fail.
  return !s.empty() && DigitRun(s) == s.size();
}

bool ResolveFloat(const std::string& s, Value* out) {
  std::string_view u = s;
  if (!u.empty() && (u[0] == '-' || u[0] == '+')) u.remove_prefix(1);
  // An infinity may carry a sign, taken from s[0]. The NaN spellings are compared on the signed
  // original, so "-.nan" is not a float.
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

Status TooLong() {
  return Status::Error("a hex or octal integer longer than " +
                       std::to_string(kMaxRadixIntegerDigits) + " digits");
}

}  // namespace

// An empty scalar is null too.
bool IsNullWord(const std::string& s) {
  return s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL";
}

// Tried in the order null, boolean, integer, float, and anything left stays text. "0o17" gives 15,
// while "1_000" matches none and stays text.
Status ResolvePlainScalar(std::string text, Value* out) {
  if (IsNullWord(text)) {
    *out = Value();
    return Status();
  }
  if (ResolveBoolean(text, out)) return Status();
  Match integer = ResolveInteger(text, out);
  if (integer == Match::kTooLong) return TooLong();
  if (integer == Match::kYes || ResolveFloat(text, out)) return Status();
  *out = Value::Text(std::move(text));
  return Status();
}

// A tag not named here gives text. A known tag whose text does not read as that type fails with a
// message naming both.
Status ResolveTaggedScalar(const std::string& tag, std::string text,
                           Value* out) {
  bool fits = true;
  if (tag == kTagNull) {
    fits = IsNullWord(text);
    *out = Value();
  } else if (tag == kTagBool) {
    fits = ResolveBoolean(text, out);
  } else if (tag == kTagInt) {
    Match m = ResolveInteger(text, out);
    if (m == Match::kTooLong) return TooLong();
    fits = m == Match::kYes;
  } else if (tag == kTagFloat) {
    fits = ResolveFloat(text, out);
  } else {
    *out = Value::Text(std::move(text));
  }
  if (fits) return Status();
  return Status::Error("\"" + text + "\" does not read as " + tag);
}

}  // namespace platform::settings
