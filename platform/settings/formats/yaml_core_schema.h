// platform/settings/formats/yaml_core_schema.h: what a YAML scalar stands
// for under the YAML 1.2 core schema.
#pragma once

#include <string>

#include "platform/settings/value.h"
#include "platform/status.h"

namespace platform::settings {

// Hex (0x) and octal (0o) integers longer than this are refused: their
// conversion to decimal takes time that grows with the square of the length.
constexpr size_t kMaxRadixIntegerDigits = 1000;

// True for the texts a plain scalar reads as null: "", "~", "null", "Null"
// and "NULL".
bool IsNullWord(const std::string& text);

// A plain scalar: a null word gives null, true/false in three spellings a
// boolean, [-+]?[0-9]+, 0o[0-7]+ and 0x[0-9a-fA-F]+ a number in plain decimal
// at any size, a core-schema float (.inf and .nan too) a number in
// ShortestNumberText's form, anything else a text. Fails only on a hex or
// octal integer past kMaxRadixIntegerDigits digits ("WHAT", no prefix).
Status ResolvePlainScalar(std::string text, Value* out);

// A scalar under an explicit tag: !!null, !!bool, !!int and !!float must read
// as their type (the failure says so); any other tag gives the text itself.
Status ResolveTaggedScalar(const std::string& tag, std::string text,
                           Value* out);

}  // namespace platform::settings
