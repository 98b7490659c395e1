// platform/settings/formats/toml_nesting.h: finds, before toml++ sees a TOML
// text, a key that would nest the tree too deep (toml++ builds and frees
// tables recursively, so a key of a few hundred thousand parts overflows the
// stack inside it).
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::settings {

// The offset of the first key (of a table header, a key/value line or an
// inline table) that puts a value deeper than `max_depth` levels, counting
// a top-level key's value as level 1, a table header's parts (one more for
// an array of tables), each part of a dotted key and each array or inline
// table a value sits in. npos when there is none. The count never exceeds
// the real depth; invalid TOML is scanned as well as it goes, since toml++
// refuses it anyway.
size_t FindKeyNestedDeeperThan(std::string_view text, size_t max_depth);

}  // namespace platform::settings
