// platform/crypto/hex_key.h: a 128-bit key written as 32 hexadecimal digits.
#pragma once

#include <array>
#include <string_view>

#include "platform/status.h"

namespace platform::crypto {

using Key128 = std::array<unsigned char, 16>;

// Decodes exactly 32 hexadecimal digits (0-9, a-f, A-F), two per byte, the
// first digit of a pair giving the high four bits. Fails on any other length
// or character; the message says what is wrong but never repeats `digits`,
// since they are usually a secret.
Status DecodeHexKey(std::string_view digits, Key128* key);

}  // namespace platform::crypto
