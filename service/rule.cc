// service/rule.cc: the seven rule tables and the parts of the rule settings
// step that fill them.
#include "service/rule.h"

#include <string_view>

#include "service/convert.h"

namespace service {
namespace {

using platform::Status;
using platform::settings::Settings;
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

Status FillPatternLists(Settings& settings) {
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
    if (Status s = ReadListOfTexts(settings, list.key, list.table); !s.ok()) {
      return s;
    }
  }
  return Status();
}

}  // namespace

namespace internal {

Status FillRuleTables(Settings& settings) {
  if (Status s = FillPatternLists(settings); !s.ok()) return s;
  if (Status s = platform::settings::GetText(
          settings, "bidCommonwealth.firstWinnerOrder", &g_first_winner_order);
      !s.ok()) {
    return s;
  }
  // Fixed and valid, so it always compiles (the tests check that it does).
  static_cast<void>(g_newline.Compile(kNewlinePattern));
  return Status();
}

Status FillShowOnlyOnce(Settings& settings) {
  g_show_only_once.clear();
  Value value;
  if (Status s = settings.Get("bidCommonwealth.showOnlyOnce", &value);
      !s.ok()) {
    return s;
  }
  for (const Value& element : ListOfValues(&value)) {
    g_show_only_once.push_back(ListOfTexts(&element));
  }
  return Status();
}

}  // namespace internal

const Texts& blacklistPatterns() { return g_blacklist_patterns; }
const Texts& whitelistPatterns() { return g_whitelist_patterns; }
const Texts& modelPatterns() { return g_model_patterns; }
const Texts& clearPatterns() { return g_clear_patterns; }
const std::string& firstWinnerOrder() { return g_first_winner_order; }
const CompiledPattern& newline() { return g_newline; }
const std::vector<Texts>& showOnlyOnce() { return g_show_only_once; }

}  // namespace service
