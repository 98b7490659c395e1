// platform/crypto/hex_key.cc: hexadecimal key decoding.
#include "platform/crypto/hex_key.h"

#include <string>

#include "platform/text/ascii.h"

namespace platform::crypto {

Status DecodeHexKey(std::string_view digits, Key128* key) {
  constexpr size_t kDigits = 2 * std::tuple_size_v<Key128>;
  if (digits.size() != kDigits) {
    return Status::Error("must be 32 hexadecimal digits, has " +
                         std::to_string(digits.size()) + " characters");
  }
  Key128 decoded{};
  for (size_t i = 0; i < decoded.size(); ++i) {
    int high = text::HexDigitValue(digits[2 * i]);
    int low = text::HexDigitValue(digits[2 * i + 1]);
    if (high < 0 || low < 0) {
      return Status::Error(
          "must be 32 hexadecimal digits, holds another character");
    }
    decoded[i] = static_cast<unsigned char>(high << 4 | low);
  }
  *key = decoded;
  return Status();
}

}  // namespace platform::crypto
