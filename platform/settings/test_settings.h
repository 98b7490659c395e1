// platform/settings/test_settings.h: settings answered from a tree in
// memory, for the tests of the steps that read settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/settings.h"
#include "platform/settings/value.h"
#include "platform/status.h"

namespace platform::settings::test {

// Answers every lookup from `root` (null: no key is present) and records
// the keys asked for, in order.
class TreeSettings : public Settings {
 public:
  explicit TreeSettings(Value root = Value());

  Status Get(std::string_view key, Value* out) override;

  // From now on the lookup of `key` fails with `message`, as it does when
  // the settings file changed and no longer loads; `*out` is left alone.
  void FailAt(std::string key, std::string message);

  const std::vector<std::string>& keys_read() const { return keys_read_; }

 private:
  Value root_;
  std::string failing_key_;
  std::string failure_message_;
  bool fails_ = false;
  std::vector<std::string> keys_read_;
};

}  // namespace platform::settings::test
