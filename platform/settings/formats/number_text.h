// platform/settings/formats/number_text.h: the decimal text under which a
// YAML or TOML number is held in the settings tree.
#pragma once

#include <string>
#include <string_view>

namespace platform::settings {

// The shortest decimal that reads back as `value`, laid out as JavaScript's
// Number-to-String does: plain digits while 1e-6 <= |value| < 1e21 ("1.5",
// "2", "0.000001", "123456789012345680000"), otherwise one digit, an optional
// fraction and a signed exponent ("1e+21", "1.5e-7"). Negative zero gives
// "-0", unlike JavaScript, so that it reads back as the same double; the
// non-finite values give "Infinity", "-Infinity" and "NaN", as in JavaScript
// (these make compact JSON that a strict JSON reader refuses).
std::string ShortestNumberText(double value);

// An integer of any size as plain decimal: `digits` holds only digits of
// `base` (2 to 16, lower or upper case), at least one; a minus sign is put in
// front when `negative` and the value is not zero. Leading zeros go. Linear
// in the digit count for base 10, quadratic for the others, so callers bound
// the length of those.
std::string IntegerDecimalText(std::string_view digits, int base,
                               bool negative);

}  // namespace platform::settings
