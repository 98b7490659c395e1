// service/service.cc: the rule settings step, and the field selection and
// the two sets of texts that it fills.
#include "service/service.h"

#include <string_view>
#include <utility>

#include "platform/settings/default_reader.h"
#include "service/convert.h"

namespace service {
namespace {

using platform::Status;
using platform::settings::Settings;

// The tables owned here; InitWith resets each one before refilling it, so a second run never
// carries members over from the first.
FieldSelection g_select_field;
SetOfTexts g_bid_commonwealth_subtype;
SetOfTexts g_quote_mode_type;

// The table is replaced with an empty map before the inserts because emplace leaves an existing
// key untouched, so a second run would otherwise keep any earlier value.
void SetSelectField() {
  g_select_field = FieldSelection();
  g_select_field.emplace("winnerorder", int64_t{1});
  g_select_field.emplace("detail", int64_t{1});
  g_select_field.emplace("subtype", int64_t{1});
}

// Each text read under `key` becomes a member mapped to true, and map keys collapse duplicates;
// members already in `set` stay, so the caller empties it first.
Status AddMembers(Settings& settings, std::string_view key, SetOfTexts* set) {
  Texts texts;
  if (Status s = ReadListOfTexts(settings, key, &texts); !s.ok()) return s;
  for (std::string& text : texts) set->emplace(std::move(text), true);
  return Status();
}

}  // namespace

Status Init() { return InitWith(platform::settings::DefaultReader()); }

// Reads happen in this order: the four pattern lists, first-winner order, show-only-once, subtype,
// then quoteMode.type. The first failed lookup ends the call, and tables not yet reached are left
// as they were.
Status InitWith(Settings& settings) {
  if (Status s = internal::FillRuleTables(settings); !s.ok()) return s;
  SetSelectField();
  g_bid_commonwealth_subtype = SetOfTexts();
  g_quote_mode_type = SetOfTexts();
  if (Status s = internal::FillShowOnlyOnce(settings); !s.ok()) return s;
  if (Status s = AddMembers(settings, "bidCommonwealth.subtype",
                            &g_bid_commonwealth_subtype);
      !s.ok()) {
    return s;
  }
  return AddMembers(settings, "quoteMode.type", &g_quote_mode_type);
}

const FieldSelection& SelectField() { return g_select_field; }
const SetOfTexts& bidCommonwealthSubtype() {
  return g_bid_commonwealth_subtype;
}
const SetOfTexts& quoteModeType() { return g_quote_mode_type; }

}  // namespace service
