// fuzz/parse_fuzzer.cc: libFuzzer target for one settings file parser, the
// one FIELDSIFT_PARSER names; on success it also drives the tree's readings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/settings/formats/formats.h"
#include "platform/settings/value.h"

namespace {

using platform::settings::Value;

void ReadSomeKeys(const Value& root) {
  const char* kKeys[] = {"mongodb.main.mongodbAddr",
                         "a",
                         "0",
                         "a.b",
                         "a.0",
                         "a.0.b",
                         "config.a",
                         "#text",
                         "",
                         "."};
  for (const char* key : kKeys) {
    const Value* found = platform::settings::Lookup(root, key);
    (void)platform::settings::AsText(found);
    (void)platform::settings::AsInteger(found);
  }
}

// Compact JSON of what JSON gives is JSON again. It writes bytes that are
// not UTF-8 as \ufffd, so only from the second writing on is it unchanged.
void CheckJsonRoundTrip(const std::string& compact) {
  std::string previous = compact;
  for (int i = 0; i < 2; ++i) {
    Value again;
    if (!platform::settings::ParseJson(previous, &again).ok()) std::abort();
    std::string next = platform::settings::CompactJson(again);
    if (i == 1 && next != previous) std::abort();
    previous = next;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Value root;
  platform::Status status = platform::settings::FIELDSIFT_PARSER(text, &root);
  if (!status.ok()) {
    if (!root.is_null() || status.message().empty()) std::abort();
    return 0;
  }
  ReadSomeKeys(root);
  std::string compact = platform::settings::CompactJson(root);
  if (std::string_view(FIELDSIFT_PARSER_NAME) == "json") {
    CheckJsonRoundTrip(compact);
  }
  return 0;
}
