// platform/settings/formats/number_text.cc: numbers to their decimal text.
#include "platform/settings/formats/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/text/ascii.h"

namespace platform::settings {
namespace {

// The shortest round-trip digits of |value| (no leading or trailing zeros)
// and the power of ten of the first digit, so 1.5e-7 gives "15" and -7.
void ShortestDigits(double value, std::string* digits, int* exponent) {
  char buffer[64];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                    std::chars_format::scientific);
  std::string_view text(buffer, static_cast<size_t>(end - buffer));
  size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') *digits += c;
  }
  *exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
}

std::string ExponentForm(const std::string& digits, int exponent) {
  std::string out = digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  out += exponent < 0 ? "e-" : "e+";
  return out + std::to_string(std::abs(exponent));
}

// `point` is where the decimal point goes, counted in digits from the left.
std::string PlainForm(const std::string& digits, int point) {
  size_t count = digits.size();
  if (point <= 0) {
    return "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  }
  size_t whole = static_cast<size_t>(point);
  if (whole >= count) return digits + std::string(whole - count, '0');
  return digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string WithoutLeadingZeros(std::string_view digits, bool negative) {
  size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return "0";
  std::string out = negative ? "-" : "";
  return out.append(digits.substr(first));
}

}  // namespace

std::string ShortestNumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  std::string digits;
  int exponent = 0;
  ShortestDigits(value, &digits, &exponent);
  std::string sign = value < 0 ? "-" : "";
  if (exponent < -6 || exponent >= 21) {
    return sign + ExponentForm(digits, exponent);
  }
  return sign + PlainForm(digits, exponent + 1);
}

// Decimal digits only lose their leading zeros, in linear time. Other bases
// go through limbs of nine decimal digits, least significant first: each
// input digit multiplies the number so far by the base and adds itself, so
// the time grows with the square of the digit count.
std::string IntegerDecimalText(std::string_view digits, int base,
                               bool negative) {
  if (base == 10) return WithoutLeadingZeros(digits, negative);
  constexpr uint64_t kLimb = 1000000000;
  std::vector<uint64_t> limbs{0};
  for (char c : digits) {
    uint64_t carry = static_cast<uint64_t>(text::HexDigitValue(c));
    for (uint64_t& limb : limbs) {
      uint64_t next = limb * static_cast<uint64_t>(base) + carry;
      limb = next % kLimb;
      carry = next / kLimb;
    }
    if (carry > 0) limbs.push_back(carry);
  }
  std::string out = std::to_string(limbs.back());
  for (size_t i = limbs.size() - 1; i-- > 0;) {
    std::string part = std::to_string(limbs[i]);
    out += std::string(9 - part.size(), '0') + part;
  }
  if (negative && out != "0") out = "-" + out;
  return out;
}

}  // namespace platform::settings
