// platform/text/utf8.h: strict UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF), checked, decoded and written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// The length (1 to 4) of the valid UTF-8 sequence at the start of `s`, or 0
// when `s` does not start with one: empty, a stray continuation byte, a bad
// lead byte, a cut-off sequence, an overlong form, a surrogate or a value
// above U+10FFFF.
size_t Utf8SequenceLength(std::string_view s);

// Appends the code points of `text` to `out`. Returns false, with `out` in an
// unspecified state, when `text` is not valid UTF-8 throughout.
bool DecodeUtf8(std::string_view text, std::vector<uint32_t>* out);

// Appends the UTF-8 form of `c`. REQUIRES: c is at most U+10FFFF.
void AppendUtf8(char32_t c, std::string* out);

}  // namespace platform::text
