// platform/memory/bytes_test.cc
#include "platform/memory/bytes.h"

#include <gtest/gtest.h>

namespace platform::memory {
namespace {

// Growing crosses from the heap to a mapping of its own (at 1 MiB) and
// frees each old buffer the way it was obtained; the bytes must follow.
TEST(Bytes, KeepsItsBytesWhileGrowingAcrossEverySize) {
  Bytes bytes;
  for (size_t size :
       {size_t{1}, size_t{100}, size_t{1} << 20, (size_t{3} << 20) + 5}) {
    SCOPED_TRACE(size);
    const size_t old_size = bytes.size();
    bytes.resize(size);
    for (size_t i = old_size; i < size; ++i)
      bytes[i] = static_cast<unsigned char>(i % 251);
    for (size_t i = 0; i < size; i += 4099)
      ASSERT_EQ(bytes[i], i % 251) << "at " << i;
    EXPECT_EQ(bytes[size - 1], (size - 1) % 251);
  }
  Bytes copy = bytes;
  bytes.clear();
  bytes.shrink_to_fit();
  EXPECT_EQ(copy[(size_t{3} << 20) + 4], ((size_t{3} << 20) + 4) % 251);
}

}  // namespace
}  // namespace platform::memory
