// platform/settings/formats/text_position.cc: byte offset to line and column.
#include "platform/settings/formats/text_position.h"

#include <algorithm>

namespace platform::settings {

std::string LineAndColumn(std::string_view text, size_t offset) {
  // Clamping the offset to the text's size makes an offset past the end name the position just
  // after the last byte.
  std::string_view before = text.substr(0, std::min(offset, text.size()));
  size_t line =
      1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
  size_t last_break = before.rfind('\n');
  size_t column = last_break == std::string_view::npos
                      ? before.size() + 1
                      : before.size() - last_break;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace platform::settings
