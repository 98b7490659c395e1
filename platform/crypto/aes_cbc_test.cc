// platform/crypto/aes_cbc_test.cc: decryption checked against the SP 800-38A
// example and against OpenSSL's command line as an independent encrypter.
#include "platform/crypto/aes_cbc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace platform::crypto {
namespace {

using Bytes = std::vector<unsigned char>;

TEST(DecryptAes128Cbc, MatchesTheStandardsExample) {
  // NIST SP 800-38A, F.2.2 CBC-AES128.Decrypt, first two blocks.
  const Key128 kKey = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                       0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
  const Key128 kIv = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const Bytes kCiphertext = {0x76, 0x49, 0xab, 0xac, 0x81, 0x19, 0xb2, 0x46,
                             0xce, 0xe9, 0x8e, 0x9b, 0x12, 0xe9, 0x19, 0x7d,
                             0x50, 0x86, 0xcb, 0x9b, 0x50, 0x72, 0x19, 0xee,
                             0x95, 0xdb, 0x11, 0x3a, 0x91, 0x76, 0x78, 0xb2};
  const Bytes kPlaintext = {0x6b, 0xc1, 0xbe, 0xe2, 0x2e, 0x40, 0x9f, 0x96,
                            0xe9, 0x3d, 0x7e, 0x11, 0x73, 0x93, 0x17, 0x2a,
                            0xae, 0x2d, 0x8a, 0x57, 0x1e, 0x03, 0xac, 0x9c,
                            0x9e, 0xb7, 0x6f, 0xac, 0x45, 0xaf, 0x8e, 0x51};
  Bytes got(kCiphertext.size());
  ASSERT_TRUE(DecryptAes128Cbc(kKey, kIv, kCiphertext, got).ok());
  EXPECT_EQ(got, kPlaintext);
}

Bytes RandomBytes(size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<unsigned char>(generator());
  return bytes;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

// Encrypts with the openssl command, the key also serving as the IV, as the
// data file is made.
Bytes EncryptWithOpenSsl(const Bytes& plaintext, const std::string& hex_key) {
  std::string dir = testing::TempDir();
  std::string in = dir + "/aes_cbc_test_plain";
  std::string out = dir + "/aes_cbc_test_cipher";
  WriteFile(in, plaintext);
  std::string command = "openssl enc -aes-128-cbc -nopad -K " + hex_key +
                        " -iv " + hex_key + " -in " + in + " -out " + out;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  Bytes ciphertext = ReadFile(out);
  std::filesystem::remove(in);
  std::filesystem::remove(out);
  return ciphertext;
}

TEST(DecryptAes128Cbc, UndoesOpenSslWithTheKeyAsIv) {
  const std::string kHexKey = "8f3a0c61d2e94b7705aa1e9cc0ffee42";
  const Key128 kKey = {0x8f, 0x3a, 0x0c, 0x61, 0xd2, 0xe9, 0x4b, 0x77,
                       0x05, 0xaa, 0x1e, 0x9c, 0xc0, 0xff, 0xee, 0x42};
  for (size_t size :
       {size_t{0}, size_t{16}, size_t{32}, size_t{(1 << 20) + 16}}) {
    SCOPED_TRACE(size);
    Bytes plaintext = RandomBytes(size, static_cast<unsigned>(size));
    Bytes ciphertext = EncryptWithOpenSsl(plaintext, kHexKey);
    ASSERT_EQ(ciphertext.size(), size);
    Bytes got(size, 0xAA);
    ASSERT_TRUE(DecryptAes128Cbc(kKey, kKey, ciphertext, got).ok());
    EXPECT_TRUE(got ==
                plaintext);  // not EXPECT_EQ: a megabyte diff helps nobody
  }
}

// In place, and in two halves whose second chains from the first's last
// ciphertext block: the same bytes as one pass into a separate buffer.
TEST(DecryptAes128Cbc, DecryptsInPlaceAndInSlicesChainedByTheirPriorBlock) {
  const Key128 kKey = {7, 6, 5, 4, 3, 2, 1, 0, 9, 8, 7, 6, 5, 4, 3, 2};
  const Bytes ciphertext = RandomBytes(4096, 3);
  Bytes expected(ciphertext.size());
  ASSERT_TRUE(DecryptAes128Cbc(kKey, kKey, ciphertext, expected).ok());

  Bytes data = ciphertext;
  const std::span<unsigned char> all(data);
  Key128 chain;
  std::copy_n(ciphertext.begin() + 2048 - 16, 16, chain.begin());
  ASSERT_TRUE(
      DecryptAes128Cbc(kKey, chain, all.subspan(2048), all.subspan(2048)).ok());
  ASSERT_TRUE(
      DecryptAes128Cbc(kKey, kKey, all.first(2048), all.first(2048)).ok());
  EXPECT_TRUE(data == expected);

  EXPECT_EQ(DecryptAes128Cbc(kKey, kKey, all.first(32), all.subspan(16, 32))
                .message(),
            "decrypt: input and output overlap");
}

TEST(DecryptAes128Cbc, RefusesPartialBlocksAndUnequalLengths) {
  const Key128 kKey{};
  const struct {
    size_t in;
    size_t out;
  } kCases[] = {{15, 15}, {17, 17}, {16, 32}, {32, 16}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.in << " -> " << c.out);
    Bytes in(c.in), out(c.out);
    Status s = DecryptAes128Cbc(kKey, kKey, in, out);
    EXPECT_EQ(s.message(),
              "decrypt: input and output must be whole blocks of equal length");
  }
}

}  // namespace
}  // namespace platform::crypto
