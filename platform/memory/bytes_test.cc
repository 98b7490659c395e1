// platform/memory/bytes_test.cc
#include "platform/memory/bytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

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

// Only whole pages inside the range go back; bytes sharing a page with
// bytes outside it keep their values.
TEST(GiveBack, ReturnsTheWholePagesWithinTheRangeOnly) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  Bytes bytes(size_t{6} << 20);  // a mapping of its own, on huge pages
  std::fill(bytes.begin(), bytes.end(), 7);
  GiveBack(bytes.data() + page + 1, 3 * page);  // holds two whole pages
  EXPECT_EQ(bytes[page], 7);
  EXPECT_EQ(bytes[page + 1], 7);
  EXPECT_EQ(bytes[2 * page], 0);
  EXPECT_EQ(bytes[4 * page - 1], 0);
  EXPECT_EQ(bytes[4 * page], 7);
  GiveBack(bytes.data() + (size_t{2} << 20), size_t{2} << 20);
  EXPECT_EQ(bytes[(size_t{2} << 20) - 1], 7);
  EXPECT_EQ(bytes[size_t{3} << 20], 0);
  EXPECT_EQ(bytes[size_t{4} << 20], 7);
}

}  // namespace
}  // namespace platform::memory
