// platform/settings/settings.h: what the start-up steps need of the
// settings, one dotted key looked up at a time. The reader implements it;
// tests answer from a tree in memory (test_settings.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/settings/value.h"
#include "platform/status.h"

namespace platform::settings {

class Settings {
 public:
  virtual ~Settings() = default;

  // Looks up the dotted `key` (see Lookup): on success `*out` is a copy of
  // the value found, or null for nothing. Fails only when the settings could
  // not be located or loaded, with that step's message unchanged; a missing
  // key is no failure.
  virtual Status Get(std::string_view key, Value* out) = 0;
};

// The value at `key` read as text (AsText) or as an integer (AsInteger);
// they fail as Get does, leaving `*out` alone.
Status GetText(Settings& settings, std::string_view key, std::string* out);
Status GetInteger(Settings& settings, std::string_view key, int64_t* out);

}  // namespace platform::settings
