// platform/settings/settings.cc: the readings of a looked-up key.
#include "platform/settings/settings.h"

namespace platform::settings {

Status GetText(Settings& settings, std::string_view key, std::string* out) {
  Value value;
  // The value is read only once Get succeeds, so a failed lookup returns its status unchanged and
  // leaves `*out` as it was.
  if (Status s = settings.Get(key, &value); !s.ok()) return s;
  *out = AsText(&value);
  return Status();
}

Status GetInteger(Settings& settings, std::string_view key, int64_t* out) {
  Value value;
  if (Status s = settings.Get(key, &value); !s.ok()) return s;
  *out = AsInteger(&value);
  return Status();
}

}  // namespace platform::settings
