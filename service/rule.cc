// service/rule.cc: the rule tables and the part of the rule settings step
// that fills them.
#include "service/rule.h"

#include "service/convert.h"
#include "service/rule_step.h"

namespace service {
namespace {

using platform::Status;
using platform::settings::Value;

// Backslash-n, backslash-r: the engine reads these escapes as line feed and
// carriage return, so the raw string must keep the backslashes.
constexpr std::string_view kNewlinePattern = R"(\n\r)";

Texts g_blacklist_patterns;
Texts g_whitelist_patterns;
Texts g_model_patterns;
Texts g_clear_patterns;
std::string g_first_winner_order;
CompiledPattern g_newline;
std::vector<Texts> g_show_only_once;

Status ReadListOfTexts(const SettingsLookup& lookup, std::string_view key,
                       Texts* out) {
  const Value* value = nullptr;
  if (Status s = lookup(key, &value); !s.ok()) return s;
  *out = ListOfTexts(value);
  return Status();
}

Status ReadText(const SettingsLookup& lookup, std::string_view key,
                std::string* out) {
  const Value* value = nullptr;
  if (Status s = lookup(key, &value); !s.ok()) return s;
  *out = platform::settings::AsText(value);
  return Status();
}

}  // namespace

const Texts& blacklistPatterns() { return g_blacklist_patterns; }
const Texts& whitelistPatterns() { return g_whitelist_patterns; }
const Texts& modelPatterns() { return g_model_patterns; }
const Texts& clearPatterns() { return g_clear_patterns; }
const std::string& firstWinnerOrder() { return g_first_winner_order; }
const CompiledPattern& newline() { return g_newline; }
const std::vector<Texts>& showOnlyOnce() { return g_show_only_once; }

namespace rule_step {

Status FillPatternsAndOrder(const SettingsLookup& lookup) {
  const struct {
    std::string_view key;
    Texts* table;
  } kLists[] = {
      {"bidCommonwealth.blacklistPatterns", &g_blacklist_patterns},
      {"bidCommonwealth.whitelistPatterns", &g_whitelist_patterns},
      {"bidCommonwealth.modelPatterns", &g_model_patterns},
      {"bidCommonwealth.clearPatterns", &g_clear_patterns},
  };
  for (const auto& list : kLists) {
    if (Status s = ReadListOfTexts(lookup, list.key, list.table); !s.ok()) {
      return s;
    }
  }
  if (Status s = ReadText(lookup, "bidCommonwealth.firstWinnerOrder",
                          &g_first_winner_order);
      !s.ok()) {
    return s;
  }
  g_newline.Compile(kNewlinePattern);
  return Status();
}

Status FillShowOnlyOnce(const SettingsLookup& lookup) {
  g_show_only_once.clear();
  const Value* value = nullptr;
  if (Status s = lookup("bidCommonwealth.showOnlyOnce", &value); !s.ok()) {
    return s;
  }
  for (const Value& element : ListOfValues(value)) {
    g_show_only_once.push_back(ListOfTexts(&element));
  }
  return Status();
}

}  // namespace rule_step
}  // namespace service
