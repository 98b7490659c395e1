// platform/log/byte_list_test.cc
#include "platform/log/byte_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace platform::log {
namespace {

using Bytes = std::vector<unsigned char>;

// The byte list written the plain way, to compare with.
std::string PlainByteList(const Bytes& bytes) {
  // Reference text built with std::to_string, with a blank only between numbers, so no bytes give
  // "[]".
  std::string text = "[";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += ' ';
    text += std::to_string(bytes[i]);
  }
  return text + "]";
}

// A fixed seed gives the same bytes on every run. The cast keeps the low 8 bits of each 32-bit
// output.
Bytes RandomBytes(size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<unsigned char>(generator());
  return bytes;
}

TEST(FormatByteList, WritesUnsignedDecimalsBetweenBrackets) {
  const struct {
    Bytes bytes;
    const char* text;
  } kCases[] = {
      {{}, "[]"},
      {{0}, "[0]"},
      {{0, 255, 16}, "[0 255 16]"},
      {{9, 10, 99, 100, 200}, "[9 10 99 100 200]"},
      {{'a', 'b'}, "[97 98]"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatByteList(c.bytes), c.text);
  }
  // Lengths about the switch from two-number slots to exact copies.
  for (size_t size = 1; size <= 20; ++size) {
    const Bytes bytes = RandomBytes(size, static_cast<unsigned>(size));
    EXPECT_EQ(FormatByteList(bytes), PlainByteList(bytes)) << size;
  }
}

// Builds the line slice by slice, writing the slices last to first: a slice
// that wrote past its own text would spoil a neighbour already written.
std::string SlicedLine(const Bytes& bytes, size_t slice_size) {
  // The prefix only has to come out unchanged at the start of the line; its content plays no part.
  ByteListLine line("2025/05/09 08:04:40 ", bytes.size(), slice_size);
  const std::span<const unsigned char> all(bytes);
  auto slice = [&](size_t i) {
    return all.subspan(line.SliceBegin(i),
                       line.SliceEnd(i) - line.SliceBegin(i));
  };
  // Every slice is measured before Place(), which needs all the lengths to fix the offsets.
  for (size_t i = 0; i < line.slice_count(); ++i) line.Measure(i, slice(i));
  line.Place();
  // The loop counts from slice_count() - 1 down to 0, and never runs when there are no slices.
  for (size_t i = line.slice_count(); i-- > 0;) line.Write(i, slice(i));
  return std::string(line.text().data(), line.text().size());
}

TEST(ByteListLine, SlicesJoinIntoTheWholeLine) {
  const struct {
    size_t size;
    size_t slice_size;
  } kCases[] = {
      {0, 16},   {1, 16},    {15, 16},    {16, 16},   {17, 16},
      {31, 16},  {32, 16},   {33, 16},    {100, 1},   {100, 3},
      {100, 48}, {1000, 64}, {4099, 512}, {20, 1000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.size << " in slices of " << c.slice_size);
    const Bytes bytes = RandomBytes(c.size, static_cast<unsigned>(c.size));
    EXPECT_EQ(SlicedLine(bytes, c.slice_size),
              "2025/05/09 08:04:40 " + PlainByteList(bytes) + "\n");
  }
}

TEST(ByteListLine, SlicesCoverTheBytesOnceWithAShorterLast) {
  ByteListLine line("", 40, 16);
  // (40 + 15) / 16 = 3 slices: [0, 16), [16, 32) and [32, 40).
  ASSERT_EQ(line.slice_count(), 3u);
  EXPECT_EQ(line.SliceBegin(1), 16u);
  EXPECT_EQ(line.SliceEnd(1), 32u);
  EXPECT_EQ(line.SliceEnd(2), 40u);
  // No bytes make no slices, yet Place() alone still writes "[]".
  EXPECT_EQ(ByteListLine("", 0, 16).slice_count(), 0u);
}

}  // namespace
}  // namespace platform::log
