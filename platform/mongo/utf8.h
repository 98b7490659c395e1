// platform/mongo/utf8.h: strict UTF-8 decoding for host names and passwords.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::mongo {

// Appends the code points of `text` to `out`. Returns false, with `out` in an
// unspecified state, when `text` is not valid UTF-8: a bad lead or
// continuation byte, a truncated sequence, an overlong form, a surrogate, or
// a value above U+10FFFF.
bool DecodeUtf8(std::string_view text, std::vector<uint32_t>* out);

}  // namespace platform::mongo
