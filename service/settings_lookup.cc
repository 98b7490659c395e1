// service/settings_lookup.cc: a settings lookup over a tree already loaded.
#include "service/settings_lookup.h"

namespace service {

SettingsLookup LookupIn(const platform::settings::Value& root) {
  return [&root](std::string_view key, const platform::settings::Value** out) {
    *out = platform::settings::Lookup(root, key);
    return platform::Status();
  };
}

}  // namespace service
