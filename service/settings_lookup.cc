// service/settings_lookup.cc: the settings lookups of the rule settings step.
#include "service/settings_lookup.h"

#include <memory>

#include "platform/settings/default_reader.h"

namespace service {

SettingsLookup DefaultLookup() {
  // The reader hands out copies (a reload may replace its tree), so the
  // lookup keeps the last value found for as long as the caller needs it.
  auto found = std::make_shared<platform::settings::Value>();
  return [found](std::string_view key, const platform::settings::Value** out) {
    platform::Status s =
        platform::settings::DefaultReader().Get(key, found.get());
    *out = s.ok() && !found->is_null() ? found.get() : nullptr;
    return s;
  };
}

SettingsLookup LookupIn(const platform::settings::Value& root) {
  return [&root](std::string_view key, const platform::settings::Value** out) {
    *out = platform::settings::Lookup(root, key);
    return platform::Status();
  };
}

}  // namespace service
