// service/convert.cc: a settings value read as a list of texts or of values.
#include "service/convert.h"

#include <optional>
#include <string_view>

#include "platform/settings/formats/formats.h"

namespace service {
namespace {

using platform::settings::Value;

bool IsNothing(const Value* value) {
  // A missing value and a stored null are both treated as nothing, so each reader returns an empty
  // list for either one.
  return value == nullptr || value->is_null();
}

// The JSON value that `text` holds as a whole, or nullopt when it is not
// exactly one JSON value.
std::optional<Value> DecodeJson(std::string_view text) {
  Value decoded;
  // The parse failure's message is dropped; callers then treat the text as plain.
  if (!platform::settings::ParseJson(text, &decoded).ok()) return std::nullopt;
  return decoded;
}

bool IsListOfStringsAndNulls(const Value& value) {
  // An empty list passes, so "[]" yields no texts.
  if (value.kind() != Value::Kind::kList) return false;
  for (const Value& element : value.list()) {
    // Null elements are allowed here; EachAsText later reads them as "".
    if (element.kind() != Value::Kind::kText && !element.is_null()) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> EachAsText(const Value::List& elements) {
  std::vector<std::string> texts;
  texts.reserve(elements.size());
  for (const Value& element : elements) {
    texts.push_back(platform::settings::AsText(&element));
  }
  return texts;
}

std::vector<std::string> TextAsListOfTexts(const std::string& text) {
  // This is checked before decoding. The empty text is not JSON, and without this check it would
  // come back as a list holding one "".
  if (text.empty()) return {};
  std::optional<Value> decoded = DecodeJson(text);
  if (decoded && decoded->is_null()) return {};
  if (decoded && IsListOfStringsAndNulls(*decoded)) {
    return EachAsText(decoded->list());
  }
  // Any other text, including valid JSON such as "5" or "false", stays one text exactly as
  // written.
  return {text};
}

}  // namespace

std::vector<std::string> ListOfTexts(const Value* value) {
  if (IsNothing(value)) return {};
  switch (value->kind()) {
    case Value::Kind::kList:
      return EachAsText(value->list());
    case Value::Kind::kText:
      return TextAsListOfTexts(value->text());
    case Value::Kind::kNumber:
      return {value->text()};
    case Value::Kind::kBoolean:
      if (value->boolean()) return {"true"};
      // false gives the empty list, so a false flag reads as no entries.
      return {};
    case Value::Kind::kTable:
      return {platform::settings::CompactJson(*value)};
    case Value::Kind::kNull:
      // IsNothing has already returned for null; this case exists only so the switch names every
      // kind.
      break;
  }
  return {};
}

std::vector<Value> ListOfValues(const Value* value) {
  if (IsNothing(value)) return {};
  // The list is copied as it is; unlike ListOfTexts, no element is converted.
  if (value->kind() == Value::Kind::kList) return value->list();
  if (value->kind() == Value::Kind::kText) {
    std::optional<Value> decoded = DecodeJson(value->text());
    if (decoded && decoded->is_null()) return {};
    if (decoded && decoded->kind() == Value::Kind::kList) {
      // The decoded value is local, so its elements are moved out instead of copied.
      return std::move(*decoded->mutable_list());
    }
  }
  // Texts that do not decode to an array or null, along with numbers, booleans and tables, come
  // back alone.
  return {*value};
}

platform::Status ReadListOfTexts(platform::settings::Settings& settings,
                                 std::string_view key,
                                 std::vector<std::string>* out) {
  Value value;
  // On failure `*out` is left untouched.
  if (platform::Status s = settings.Get(key, &value); !s.ok()) return s;
  *out = ListOfTexts(&value);
  return platform::Status();
}

}  // namespace service
