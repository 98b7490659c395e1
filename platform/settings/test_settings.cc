// platform/settings/test_settings.cc: settings from a tree in memory.
#include "platform/settings/test_settings.h"

#include <utility>

namespace platform::settings::test {

TreeSettings::TreeSettings(Value root) : root_(std::move(root)) {}

Status TreeSettings::Get(std::string_view key, Value* out) {
  // The key is recorded before the failure check, so keys_read() includes a key whose lookup
  // failed.
  keys_read_.emplace_back(key);
  if (fails_ && key == failing_key_) return Status::Error(failure_message_);
  const Value* found = Lookup(root_, key);
  *out = found != nullptr ? *found : Value();
  return Status();
}

void TreeSettings::FailAt(std::string key, std::string message) {
  failing_key_ = std::move(key);
  failure_message_ = std::move(message);
  fails_ = true;
}

}  // namespace platform::settings::test
