// service/service.cc: the rule settings step and the tables it fills, the
// only writer of those tables.
#include "service/service.h"

#include <string_view>
#include <utility>

#include "platform/settings/default_reader.h"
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
FieldSelection g_select_field;
SetOfTexts g_bid_commonwealth_subtype;
SetOfTexts g_quote_mode_type;

Status ReadListOfTexts(Settings& settings, std::string_view key, Texts* out) {
  Value value;
  if (Status s = settings.Get(key, &value); !s.ok()) return s;
  *out = ListOfTexts(&value);
  return Status();
}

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

void SetSelectField() {
  g_select_field = FieldSelection();
  g_select_field.emplace("winnerorder", int64_t{1});
  g_select_field.emplace("detail", int64_t{1});
  g_select_field.emplace("subtype", int64_t{1});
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

Status AddMembers(Settings& settings, std::string_view key, SetOfTexts* set) {
  Texts texts;
  if (Status s = ReadListOfTexts(settings, key, &texts); !s.ok()) return s;
  for (std::string& text : texts) set->emplace(std::move(text), true);
  return Status();
}

}  // namespace

Status Init() { return InitWith(platform::settings::DefaultReader()); }

Status InitWith(Settings& settings) {
  if (Status s = FillPatternLists(settings); !s.ok()) return s;
  if (Status s = platform::settings::GetText(
          settings, "bidCommonwealth.firstWinnerOrder", &g_first_winner_order);
      !s.ok()) {
    return s;
  }
  // Fixed and valid, so it always compiles (the tests check that it does).
  static_cast<void>(g_newline.Compile(kNewlinePattern));
  SetSelectField();
  g_bid_commonwealth_subtype = SetOfTexts();
  g_quote_mode_type = SetOfTexts();
  if (Status s = FillShowOnlyOnce(settings); !s.ok()) return s;
  if (Status s = AddMembers(settings, "bidCommonwealth.subtype",
                            &g_bid_commonwealth_subtype);
      !s.ok()) {
    return s;
  }
  return AddMembers(settings, "quoteMode.type", &g_quote_mode_type);
}

const Texts& blacklistPatterns() { return g_blacklist_patterns; }
const Texts& whitelistPatterns() { return g_whitelist_patterns; }
const Texts& modelPatterns() { return g_model_patterns; }
const Texts& clearPatterns() { return g_clear_patterns; }
const std::string& firstWinnerOrder() { return g_first_winner_order; }
const CompiledPattern& newline() { return g_newline; }
const std::vector<Texts>& showOnlyOnce() { return g_show_only_once; }
const FieldSelection& SelectField() { return g_select_field; }
const SetOfTexts& bidCommonwealthSubtype() {
  return g_bid_commonwealth_subtype;
}
const SetOfTexts& quoteModeType() { return g_quote_mode_type; }

}  // namespace service
