// service/rule.h: the seven rule tables that the rule settings step fills
// (pattern lists, first-winner order, line-break pattern, show-only-once
// groups). Empty before the step runs, read-only after it.
#pragma once

#include <string>
#include <vector>

#include "platform/regex/pattern.h"
#include "platform/settings/settings.h"
#include "platform/status.h"

namespace service {

using platform::regex::CompiledPattern;
using Texts = std::vector<std::string>;

// bidCommonwealth.blacklistPatterns, .whitelistPatterns, .modelPatterns and
// .clearPatterns, each read as a list of texts.
const Texts& blacklistPatterns();
const Texts& whitelistPatterns();
const Texts& modelPatterns();
const Texts& clearPatterns();
// bidCommonwealth.firstWinnerOrder read as text.
const std::string& firstWinnerOrder();
// Fixed: matches a line feed directly followed by a carriage return.
const CompiledPattern& newline();
// One group per value of bidCommonwealth.showOnlyOnce read as a list of
// values, each value read as a list of texts; groups may be empty or equal.
const std::vector<Texts>& showOnlyOnce();

namespace internal {
// The rule settings step's parts that fill the tables above; only the step
// itself (service.cc) calls them, in its fixed order. Each starts its tables
// afresh and returns a failed lookup unchanged, stopping at that read.
//
// The four pattern lists, the first-winner order and the line-break pattern.
platform::Status FillRuleTables(platform::settings::Settings& settings);
// The show-only-once groups.
platform::Status FillShowOnlyOnce(platform::settings::Settings& settings);
}  // namespace internal

}  // namespace service
