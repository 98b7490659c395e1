// platform/settings/formats/json.cc: JSON text to a settings tree.
//
// RapidJSON is used because its numbers-as-strings mode hands over each
// number's text exactly as written (1.50, 1e3, -0), which the tree must keep;
// parsers that convert to double first lose that text. Its SAX interface
// lets us build our tree directly, and the iterative mode keeps deep nesting
// off the call stack.
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/settings/formats/formats.h"
#include "platform/settings/formats/text_position.h"

namespace platform::settings {
namespace {

// Deeper documents are refused: our tree's own walks (comparison, compact
// JSON, destruction) recurse once per level.
constexpr size_t kMaxDepth = 512;

// Receives RapidJSON's events and builds the tree. Open lists and tables wait
// on a stack, each with the key it will take in its parent.
class TreeBuilder {
 public:
  bool Null() { return Add(Value()); }
  bool Bool(bool b) { return Add(Value::Boolean(b)); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    return Add(Value::Number(std::string(text, length)));
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return Add(Value::Text(std::string(text, length)));
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    key_.assign(text, length);
    return true;
  }
  bool StartObject() { return Open(Value::EmptyTable()); }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool StartArray() { return Open(Value::EmptyList()); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

  // Never called in numbers-as-strings mode, but the reader's handler
  // interface needs them.
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(int64_t) { return false; }
  bool Uint64(uint64_t) { return false; }
  bool Double(double) { return false; }

  bool too_deep() const { return too_deep_; }
  Value TakeRoot() { return std::move(root_); }

 private:
  // A repeated key replaces the earlier member: the last one wins.
  bool Add(Value value) {
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (open_.back().kind() == Value::Kind::kList) {
      open_.back().mutable_list()->push_back(std::move(value));
    } else {
      (*open_.back().mutable_table())[key_] = std::move(value);
    }
    return true;
  }
  bool Open(Value container) {
    if (open_.size() >= kMaxDepth) {
      too_deep_ = true;
      return false;
    }
    open_.push_back(std::move(container));
    keys_.push_back(std::move(key_));
    return true;
  }
  bool Close() {
    Value done = std::move(open_.back());
    open_.pop_back();
    key_ = std::move(keys_.back());
    keys_.pop_back();
    return Add(std::move(done));
  }

  Value root_;
  std::vector<Value> open_;
  std::vector<std::string> keys_;
  std::string key_;
  bool too_deep_ = false;
};

Status ParseError(std::string_view text, const std::string& what,
                  size_t offset) {
  return Status::Error("json: " + what + " at " + LineAndColumn(text, offset));
}

}  // namespace

Status ParseJson(std::string_view text, Value* root) {
  *root = Value();
  constexpr unsigned kFlags =
      rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag;
  rapidjson::MemoryStream stream(text.data(), text.size());
  TreeBuilder builder;
  rapidjson::Reader reader;
  rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder);
  if (builder.too_deep()) {
    return ParseError(
        text, "nesting deeper than " + std::to_string(kMaxDepth) + " levels",
        result.Offset());
  }
  if (result.IsError()) {
    return ParseError(text, rapidjson::GetParseError_En(result.Code()),
                      result.Offset());
  }
  // RapidJSON takes a NUL byte for the end of its input; one outside a
  // string leaves text after the value that it never looked at.
  if (stream.Tell() != text.size()) {
    return ParseError(text, "a NUL byte outside a string", stream.Tell());
  }
  *root = builder.TakeRoot();
  return Status();
}

}  // namespace platform::settings
