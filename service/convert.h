// service/convert.h: the two readings of a settings value as a list, used by
// the rule settings step (a list of texts, and a list of values).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/settings.h"
#include "platform/settings/value.h"
#include "platform/status.h"

namespace service {

// Reads `value` as an ordered list of texts; the first rule that fits
// decides:
//   nothing (nullptr or null)            -> empty list
//   a list                               -> each element read as text
//   the empty text                       -> empty list
//   a text that is a JSON array of only strings and nulls (JSON white space
//     around allowed)                    -> its strings, null as ""
//   the text "null" as JSON              -> empty list
//   any other text                       -> the text itself, unchanged
//   a number                             -> its decimal text as held
//   a boolean                            -> true: {"true"}; false: empty list
//   a table                              -> its compact JSON text
// Never fails.
std::vector<std::string> ListOfTexts(const platform::settings::Value* value);

// Reads `value` as an ordered list of values; the first rule that fits
// decides:
//   nothing (nullptr or null)            -> empty list
//   a list                               -> its elements, unchanged
//   a text that is a JSON array (white space around allowed) -> its elements
//     as settings values, numbers kept as written, JSON null as null
//   the text "null" as JSON              -> empty list
//   anything else                        -> a list of the value itself
// A null element stands for nothing. Never fails.
std::vector<platform::settings::Value> ListOfValues(
    const platform::settings::Value* value);

// Looks up `key` and reads what it finds as a list of texts into `*out`;
// fails only as the lookup does, leaving `*out` alone.
platform::Status ReadListOfTexts(platform::settings::Settings& settings,
                                 std::string_view key,
                                 std::vector<std::string>* out);

}  // namespace service
