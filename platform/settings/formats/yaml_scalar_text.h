// platform/settings/formats/yaml_scalar_text.h: the texts of quoted and block
// YAML scalars, built from their source.
#pragma once

#include <string>
#include <string_view>

namespace platform::settings {

// `source` is what stands between the quotes of a scalar, or below a block
// scalar's header, that the parser has accepted: its escapes are valid and
// its lines properly indented.

// "''" is a quote; lines fold as in any flow scalar: white space around a
// line break goes, one break becomes a space and each further one a newline.
std::string SingleQuotedText(std::string_view source);

// Backslash escapes are decoded; an escaped line break joins its lines with
// nothing between (white space before the backslash stays); other lines
// fold as in a single-quoted scalar.
std::string DoubleQuotedText(std::string_view source);

// How a block scalar's header says to read its lines.
struct BlockScalarHeader {
  bool is_folded = false;  // ">", else "|"
  char chomping = 0;       // '-' strip, '+' keep, 0 clip
  // The content's indentation, or -1 to take that of its first line holding
  // more than spaces.
  int indent = -1;
};

// The lines below the header, each without its indentation: literal ones
// joined by newlines, folded ones by a space where both are plain text
// lines; the final line break and trailing empty lines as chomping says.
std::string BlockScalarText(std::string_view source, BlockScalarHeader header);

}  // namespace platform::settings
