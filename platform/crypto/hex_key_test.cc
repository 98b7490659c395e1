// platform/crypto/hex_key_test.cc
#include "platform/crypto/hex_key.h"

#include <gtest/gtest.h>

namespace platform::crypto {
namespace {

TEST(DecodeHexKey, DecodesDigitPairsOfEitherCase) {
  const Key128 kSmall = {0x00, 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd,
                         0xef, 0x10, 0xfe, 0xdc, 0xba, 0x98, 0x76, 0x54};
  const struct {
    const char* digits;
    Key128 key;
  } kCases[] = {
      {"000123456789abcdef10fedcba987654", kSmall},
      {"000123456789ABCDEF10FEDCBA987654", kSmall},
      {"000123456789aBcDeF10FeDcBa987654", kSmall},
      {"ffffffffffffffffffffffffffffffff",
       {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.digits);
    Key128 key{};
    ASSERT_TRUE(DecodeHexKey(c.digits, &key).ok());
    EXPECT_EQ(key, c.key);
  }
}

TEST(DecodeHexKey, RejectsAnythingButThirtyTwoDigitsWithoutShowingThem) {
  const struct {
    std::string digits;
    const char* message;
  } kCases[] = {
      {"", "must be 32 hexadecimal digits, has 0 characters"},
      {"7a6b5c4d3e2f1a0b9c8d7e6f5a4b3c2",
       "must be 32 hexadecimal digits, has 31 characters"},
      {"7a6b5c4d3e2f1a0b9c8d7e6f5a4b3c2d1",
       "must be 32 hexadecimal digits, has 33 characters"},
      {"7a6b5c4d3e2f1a0b9c8d7e6f5a4b3c2g",
       "must be 32 hexadecimal digits, holds another character"},
      {"g7a6b5c4d3e2f1a0b9c8d7e6f5a4b3c2",
       "must be 32 hexadecimal digits, holds another character"},
      {"7a6b5c4d3e2f1a0b 9c8d7e6f5a4b3c2",
       "must be 32 hexadecimal digits, holds another character"},
      {std::string("7a6b5c4d3e2f1a0b\0"
                   "9c8d7e6f5a4b3c2",
                   32),
       "must be 32 hexadecimal digits, holds another character"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    Key128 key = {1, 2, 3};
    Status s = DecodeHexKey(c.digits, &key);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(), c.message);
    EXPECT_EQ(key, (Key128{1, 2, 3}));  // untouched on failure
  }
}

}  // namespace
}  // namespace platform::crypto
