// platform/settings/formats/text_position.h: turns a byte offset in a
// settings file's text into the line and column a reader can find.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::settings {

// "line L, column C", both counted from 1; the column counts bytes. An offset
// past the end names the position just after the last byte.
std::string LineAndColumn(std::string_view text, size_t offset);

}  // namespace platform::settings
