// service/service.h: the rule settings step, and the three tables of its own
// package file: the fixed field selection and two sets of texts. The other
// seven tables it fills are in service/rule.h.
//
// Only the step writes the tables. Before it runs every table is empty;
// afterwards they are read-only for the rest of the process.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/settings/settings.h"
#include "platform/status.h"
#include "service/rule.h"

namespace service {

// A value of any of the plain kinds a field selection may hold.
using FieldValue = std::variant<bool, int64_t, double, std::string>;
using FieldSelection = std::map<std::string, FieldValue>;
// A set of whole texts, compared byte for byte; every member maps to true.
using SetOfTexts = std::map<std::string, bool>;

// The rule settings step: runs once at start-up, after the database step,
// over the default settings reader (the content the database step loaded).
// Reads the eight rule settings into the tables, in a fixed order, and sets
// the field selection and the line-break pattern. Writes no log line.
// A failed lookup (the settings file changed and no longer loads) ends the
// step at that read and is returned unchanged; otherwise it cannot fail.
platform::Status Init();

// The step over `settings`. Each call starts the tables afresh (tests call
// it more than once). REQUIRES: called on the start-up thread.
platform::Status InitWith(platform::settings::Settings& settings);

// Fixed: "winnerorder", "detail" and "subtype", each the integer 1.
const FieldSelection& SelectField();
// bidCommonwealth.subtype read as a list of texts, duplicates collapsed.
const SetOfTexts& bidCommonwealthSubtype();
// quoteMode.type read as a list of texts, duplicates collapsed.
const SetOfTexts& quoteModeType();

}  // namespace service
