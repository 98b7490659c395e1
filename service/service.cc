// service/service.cc: the rule settings step, the field selection and the two
// sets of texts it fills.
#include "service/service.h"

#include <string_view>
#include <utility>

#include "service/convert.h"
#include "service/rule_step.h"

namespace service {
namespace {

using platform::Status;

FieldSelection g_select_field;
SetOfTexts g_bid_commonwealth_subtype;
SetOfTexts g_quote_mode_type;

void SetSelectField() {
  g_select_field = FieldSelection();
  g_select_field.emplace("winnerorder", int64_t{1});
  g_select_field.emplace("detail", int64_t{1});
  g_select_field.emplace("subtype", int64_t{1});
}

Status AddMembers(const SettingsLookup& lookup, std::string_view key,
                  SetOfTexts* set) {
  const platform::settings::Value* value = nullptr;
  if (Status s = lookup(key, &value); !s.ok()) return s;
  for (std::string& text : ListOfTexts(value)) {
    set->emplace(std::move(text), true);
  }
  return Status();
}

}  // namespace

Status Init(const SettingsLookup& lookup) {
  if (Status s = rule_step::FillPatternsAndOrder(lookup); !s.ok()) return s;
  SetSelectField();
  g_bid_commonwealth_subtype = SetOfTexts();
  g_quote_mode_type = SetOfTexts();
  if (Status s = rule_step::FillShowOnlyOnce(lookup); !s.ok()) return s;
  if (Status s = AddMembers(lookup, "bidCommonwealth.subtype",
                            &g_bid_commonwealth_subtype);
      !s.ok()) {
    return s;
  }
  return AddMembers(lookup, "quoteMode.type", &g_quote_mode_type);
}

const FieldSelection& SelectField() { return g_select_field; }
const SetOfTexts& bidCommonwealthSubtype() {
  return g_bid_commonwealth_subtype;
}
const SetOfTexts& quoteModeType() { return g_quote_mode_type; }

}  // namespace service
