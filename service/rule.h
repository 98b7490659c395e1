// service/rule.h: the rule tables of the rule settings step (pattern lists,
// first-winner order, line-break pattern, show-only-once groups), read-only.
//
// Filled once at start-up by service::Init (service/service.h) and never
// changed afterwards; before that every table is empty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/regex/pattern.h"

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

}  // namespace service
