// platform/mongo/saslprep.h: checks that a password survives SASLprep
// (RFC 4013), as a MongoDB login would prepare it.
#pragma once

#include <string_view>

#include "platform/status.h"

namespace platform::mongo {

// Succeeds when SASLprep accepts `password`. Otherwise the message is the
// reason alone, never any part of the password:
//   "prohibited character" (also for text that is not valid UTF-8),
//   "BiDi string can't have runes from category L",
//   "BiDi string first rune must have category R or AL",
//   "BiDi string last rune must have category R or AL".
// Unassigned code points are allowed, as for a query string.
Status CheckSaslprep(std::string_view password);

}  // namespace platform::mongo
