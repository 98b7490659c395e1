// platform/text/ascii.h: ASCII letters and hexadecimal digits, the same in
// every locale.
#pragma once

#include <string>
#include <string_view>

namespace platform::text {

// The hexadecimal digits by value, for writing a byte as two digits.
inline constexpr char kLowerHexDigits[] = "0123456789abcdef";
inline constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

// The value of the hexadecimal digit `c` (0-9, a-f, A-F), or -1 for any
// other character.
int HexDigitValue(char c);

// `text` with A to Z turned into a to z; every other byte stays.
std::string LowerAscii(std::string_view text);

}  // namespace platform::text
