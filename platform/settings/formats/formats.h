// platform/settings/formats/formats.h: parsers that turn a settings file's
// text into a settings tree, one per file format.
//
// Each takes the whole text (a leading byte-order mark already removed) and
// on success fills `root`. On failure `root` is left null and the status
// holds the parser's own message, with line and column where it gives them.
#pragma once

#include <string_view>

#include "platform/settings/value.h"
#include "platform/status.h"

namespace platform::settings {

// Any JSON value may stand at the root, with JSON white space around it;
// numbers keep their text exactly as written (1.50, 1e3, -0), escapes are
// resolved to UTF-8 (\u0000 included) and of repeated keys the last wins.
// Fails on anything after the value, on a number beyond double range and on
// nesting deeper than 512 levels. Messages: "json: WHAT at line L, column C".
Status ParseJson(std::string_view text, Value* root);
// The root is a table unless the document is something else (the caller
// checks); numbers in plain decimal or their shortest round-trip form.
Status ParseYaml(std::string_view text, Value* root);
Status ParseToml(std::string_view text, Value* root);
// Texts, lists and tables only.
Status ParseIni(std::string_view text, Value* root);
Status ParseXml(std::string_view text, Value* root);
Status ParseProperties(std::string_view text, Value* root);

}  // namespace platform::settings
