// platform/settings/load.h: turns a found settings file into a settings tree,
// choosing the format by the file's extension or, failing that, its content.
#pragma once

#include <string>
#include <string_view>

#include "platform/settings/value.h"
#include "platform/status.h"

namespace platform::settings {

// Reads the file at the absolute `path` whole and parses it into `root`.
// A file that is empty (after a leading UTF-8 byte-order mark) or cannot be
// read gives an empty table. Any root the format allows is kept (a JSON list
// is looked up by index); a document holding only null gives an empty table.
// Fails with "load config file \"PATH\" failed: " and the parser's message.
Status LoadFile(const std::string& path, Value* root);

// Parses `text` (no byte-order mark) in the format named by the extension of
// `path` (json or js, yaml or yml, toml, ini, xml, properties), or for any
// other name in the first of JSON, XML, YAML, TOML, INI and properties in
// which it parses and gives a table; when none does, fails with
// "unsupported type \"\" for loading". The failure message is the parser's
// own, without the file name.
Status ParseText(std::string_view path, std::string_view text, Value* root);

}  // namespace platform::settings
