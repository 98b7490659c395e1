// platform/memory/block_test.cc
#include "platform/memory/block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace platform::memory {
namespace {

TEST(Block, KeepsWhatIsWrittenWhetherPopulatedOrNot) {
  constexpr size_t kSize = 3 << 20;
  Block block(kSize);
  ASSERT_EQ(block.capacity(), kSize);
  block.Populate(5000, 70000);            // an unaligned start is fine
  block.Populate(kSize - 1, ~size_t{0});  // an end past the capacity is clipped
  std::memset(block.data(), 'a', kSize);  // populated or not, all is writable
  block.data()[kSize - 1] = 'z';
  Block moved(std::move(block));
  EXPECT_EQ(block.data(), nullptr);
  EXPECT_EQ(block.capacity(), 0u);
  Block assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.data()[0], 'a');
  EXPECT_EQ(assigned.data()[kSize - 1], 'z');
}

TEST(Block, EmptyBlockHasNoMemory) {
  Block block(0);
  block.Populate(0, 10);
  EXPECT_EQ(block.data(), nullptr);
}

}  // namespace
}  // namespace platform::memory
