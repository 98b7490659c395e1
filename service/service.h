// service/service.h: the rule settings step and the tables it fills here
// (the fixed field selection and two sets of texts), read-only afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/status.h"
#include "service/settings_lookup.h"

namespace service {

// A value of any of the plain kinds a field selection may hold.
using FieldValue = std::variant<bool, int64_t, double, std::string>;
using FieldSelection = std::map<std::string, FieldValue>;
// A set of whole texts, compared byte for byte; every member maps to true.
using SetOfTexts = std::map<std::string, bool>;

// The rule settings step: runs once at start-up, after the database step.
// Reads the eight rule settings through `lookup` into the tables here and in
// service/rule.h, in a fixed order, and sets the field selection and the
// line-break pattern. Writes no log line. A failed lookup ends the step at
// that read and is returned unchanged; otherwise it cannot fail. Each call
// starts the tables afresh (tests call it more than once).
platform::Status Init(const SettingsLookup& lookup);

// Fixed: "winnerorder", "detail" and "subtype", each the integer 1.
const FieldSelection& SelectField();
// bidCommonwealth.subtype read as a list of texts, duplicates collapsed.
const SetOfTexts& bidCommonwealthSubtype();
// quoteMode.type read as a list of texts, duplicates collapsed.
const SetOfTexts& quoteModeType();

}  // namespace service
