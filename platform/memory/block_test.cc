// platform/memory/block_test.cc
#include "platform/memory/block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace platform::memory {
namespace {

TEST(Block, KeepsWhatIsWrittenAndMovesWithIt) {
  // The size 3,145,733 has MappedLength round the mapping up to 4 MiB, so the length Release
  // unmaps must be derived again from the capacity, not taken from it.
  constexpr size_t kSize = (3 << 20) + 5;  // no whole number of huge pages
  Block block(kSize);
  ASSERT_EQ(block.capacity(), kSize);
  std::memset(block.data(), 'a', kSize);
  block.data()[kSize - 1] = 'z';
  Block moved(std::move(block));
  // A moved-from block holds no mapping, so its destructor unmaps nothing.
  EXPECT_EQ(block.data(), nullptr);
  EXPECT_EQ(block.capacity(), 0u);
  Block assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.data()[0], 'a');
  EXPECT_EQ(assigned.data()[kSize - 1], 'z');
}

TEST(Block, EmptyBlockHasNoMemory) {
  // A capacity of 0 returns before any mapping is made.
  Block block(0);
  EXPECT_EQ(block.data(), nullptr);
}

}  // namespace
}  // namespace platform::memory
