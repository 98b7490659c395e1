// service/rule_step.h: the writers of the tables in service/rule.h. Only the
// rule settings step (service::Init) calls them, in its fixed order.
#pragma once

#include "platform/status.h"
#include "service/settings_lookup.h"

namespace service::rule_step {

// Fills the four pattern lists and firstWinnerOrder from `lookup`, in that
// order, then compiles newline. Stops at a failed lookup and returns it.
platform::Status FillPatternsAndOrder(const SettingsLookup& lookup);

// Refills showOnlyOnce from bidCommonwealth.showOnlyOnce, or returns the
// failed lookup's status with showOnlyOnce left empty.
platform::Status FillShowOnlyOnce(const SettingsLookup& lookup);

}  // namespace service::rule_step
