// service/settings_lookup.h: how the rule settings step reads its settings,
// a narrow seam in front of the default settings reader.
#pragma once

#include <functional>
#include <string_view>

#include "platform/settings/value.h"
#include "platform/status.h"

namespace service {

// Looks up a dotted key, with no default value. On success `*out` is the
// value found or nullptr for nothing (not present, or null); it must stay
// valid until the next call. A failure (the settings file changed and no
// longer loads) is returned unchanged by the step that asked.
using SettingsLookup = std::function<platform::Status(
    std::string_view key, const platform::settings::Value** out)>;

// The lookup of the start-up sequence: the process-wide default settings
// reader, the same loaded content that the database step read.
SettingsLookup DefaultLookup();

// A lookup that answers from `root`, which must outlive it; never fails.
SettingsLookup LookupIn(const platform::settings::Value& root);

}  // namespace service
