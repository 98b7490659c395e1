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
// numbers keep their text exactly as written, whatever their size (1.50, 1e3,
// -0, 1e400), escapes are resolved to UTF-8 (\u0000 included, a surrogate
// escape without its partner as U+FFFD) and of repeated keys the last wins.
// Fails on anything after the value, on a number outside the JSON grammar
// (01, 1., .5, +1, 1e) and on nesting deeper than 512 levels. Messages:
// "json: WHAT at line L, column C".
Status ParseJson(std::string_view text, Value* root);
// Whatever the first document holds stands at the root (the caller checks
// for a table); later documents are not read, but anything else after the
// first document's root node fails, as does any error before its end; a text
// without a document gives null. Plain scalars resolve by the YAML 1.2 core
// schema: null words, true/false in three spellings, integers (decimal, 0o,
// 0x) in plain decimal at any size, floats (.inf, .nan too) in
// ShortestNumberText's form; quoted scalars, !!str and unknown tags give
// texts, while !!null, !!bool, !!int and !!float must fit their type. Keys
// stay as written (a null key is "null"); the last of repeated keys wins;
// aliases are expanded. Fails on libfyaml's errors, a list or table used as
// a key, nesting past 512 levels, more than 100000 values after expansion, a
// hex or octal integer past 1000 digits, and a line or a flow collection
// inside another that holds more than kMaxIndicatorsReadAhead indicators
// (see yaml_events.h). Messages: "yaml: WHAT at line L, column C".
Status ParseYaml(std::string_view text, Value* root);
// The root is always a table. Integers in plain decimal, floats in
// ShortestNumberText's form; dates and times become texts in TOML form with
// "T" between date and time, the fraction of a second without trailing zeros
// and a zero offset as "Z" (1979-05-27T07:32:00Z, 07:32:00.5, 1979-05-27).
// Negative zero is "-0". Fails on nesting past 512 levels, found for keys
// before toml++ reads the text. Messages: toml++'s own, "toml: WHAT at line
// L, column C".
Status ParseToml(std::string_view text, Value* root);
// The formats below hold texts, lists and tables only.
//
// INI: {section: {key: text}}, names not split at dots. Lines are trimmed of
// blanks; a line starting with ';' or '#' is a comment (there are no comments
// after a value); a section line runs from '[' to the first ']'; a member
// splits at the first '=' or ':', key and value trimmed, quotes kept as
// written. A repeated section adds to the earlier one; of repeated keys the
// last wins. Fails ("ini: WHAT at line L") on a key before the first section,
// an empty key, a line that is neither, and with "ini: no section" when there
// is none.
Status ParseIni(std::string_view text, Value* root);
// XML: {rootName: content}. An element with neither attributes nor child
// elements is the text of its character data and CDATA joined ("" when
// empty; white space alone counts as empty). Any other element is a table:
// each attribute a text member under its name, each child element a member
// under its name, a name given more than once (attribute or element) a list
// in document order with attributes first, and any text of its own kept
// under the member "#text". Names keep their namespace prefix; comments and
// processing instructions are skipped. Fails on pugixml's errors ("xml: WHAT
// at line L, column C"), on more than one root element and on nesting past
// 512 levels.
Status ParseXml(std::string_view text, Value* root);
// Properties (the Java syntax): "key=value", "key: value", "key value" or a
// lone key (empty value); '#' and '!' start comment lines; a line ending in
// an odd number of backslashes continues on the next, whose leading blanks
// go; escapes \t \n \r \f \uXXXX (a surrogate pair makes one character, a
// lone surrogate U+FFFD), any other escaped character stands for itself. The
// value keeps its trailing blanks. Keys nest at dots, the last part lower-cased
// (ASCII); where two keys' paths meet the later wins, replacing a text by a
// table or a table by a text. The root is always a table. Fails only on a
// malformed \uXXXX and on a key of more than 512 parts: "properties: WHAT in
// the line ending at line L".
Status ParseProperties(std::string_view text, Value* root);

}  // namespace platform::settings
