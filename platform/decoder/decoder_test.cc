// platform/decoder/decoder_test.cc
#include "platform/decoder/decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/crypto/aes_cbc.h"
#include "platform/memory/bytes.h"

namespace platform::decoder {
namespace {

using platform::crypto::Key128;

const Key128 kKey = {0x0f, 0x1e, 0x2d, 0x3c, 0x4b, 0x5a, 0x69, 0x78,
                     0x87, 0x96, 0xa5, 0xb4, 0xc3, 0xd2, 0xe1, 0xf0};
const Key128 kIv = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

platform::memory::Bytes RandomBytes(size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  platform::memory::Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<unsigned char>(generator());
  return bytes;
}

std::string LineOf(platform::memory::Bytes data, const Options& options) {
  platform::log::ByteListLine line;
  EXPECT_TRUE(DecryptToByteList(kKey, kIv, data, "P ", &line, options).ok());
  return std::string(line.text().data(), line.text().size());
}

// One pass of the decryption into a separate buffer, then the byte list.
std::string ExpectedLine(const platform::memory::Bytes& ciphertext) {
  std::vector<unsigned char> plaintext(ciphertext.size());
  EXPECT_TRUE(
      platform::crypto::DecryptAes128Cbc(kKey, kIv, ciphertext, plaintext)
          .ok());
  return "P " + platform::log::FormatByteList(plaintext) + "\n";
}

// However the data is sliced and however many threads share it, the line
// is the one a single pass gives. 3 MiB and more come from mappings that
// are given back huge page by huge page while the line is written.
TEST(DecryptToByteList, SlicesAndThreadsChangeNothing) {
  const struct {
    size_t size;
    Options options;
  } kCases[] = {
      {0, {}},
      {16, {}},
      {4096, {.slice_size = 16, .threaded_from = 0, .threads = 4}},
      {4096 + 48, {.slice_size = 1024, .threaded_from = 0, .threads = 3}},
      {4096, {.slice_size = 1024, .threaded_from = 4097, .threads = 4}},
      {(size_t{3} << 20) + 16, {}},
      {(size_t{5} << 20) + 32, {.slice_size = 48 * 1024, .threads = 8}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.size << " bytes, slices of " << c.options.slice_size);
    const auto ciphertext = RandomBytes(c.size, static_cast<unsigned>(c.size));
    const std::string got = LineOf(ciphertext, c.options);
    EXPECT_TRUE(got == ExpectedLine(ciphertext))
        << got.substr(0, 200);  // not EXPECT_EQ: a huge diff helps nobody
  }
}

}  // namespace
}  // namespace platform::decoder
