// platform/text/ascii.cc: ASCII letters and hexadecimal digits.
#include "platform/text/ascii.h"

namespace platform::text {

// Each range is compared directly, so the locale plays no part; 'c' and 'C' both give 12.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // Bytes from 0x80 up never fall in A to Z, so multi-byte UTF-8 passes through unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace platform::text
