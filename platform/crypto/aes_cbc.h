// platform/crypto/aes_cbc.h: AES-128 decryption in CBC mode over whole blocks.
#pragma once

#include <cstddef>
#include <span>

#include "platform/crypto/hex_key.h"
#include "platform/status.h"

namespace platform::crypto {

constexpr size_t kAesBlockSize = 16;

// Decrypts `ciphertext` with AES-128 (FIPS 197) in CBC mode (SP 800-38A)
// under `key`, chaining from `iv`, into `plaintext`. No fill scheme is looked
// for or removed: every block decrypts to 16 bytes, whatever they hold.
// `plaintext` may be `ciphertext` itself, to decrypt in place.
// REQUIRES: both spans have the same length, a multiple of 16 (0 included),
// and are either the same or do not overlap. Fails only when that is broken
// or the cipher library fails (which, with valid input, means memory ran out).
Status DecryptAes128Cbc(const Key128& key, const Key128& iv,
                        std::span<const unsigned char> ciphertext,
                        std::span<unsigned char> plaintext);

}  // namespace platform::crypto
