// platform/mongo/host_test.cc: which host pieces are accepted, and as what.
#include "platform/mongo/host.h"

#include <gtest/gtest.h>

namespace platform::mongo {
namespace {

// Each row gives the piece, the expected address and the expected uri_text. A port of "080" comes
// back as 80, so the port is kept as a number, not as the digits given. 249 x's plus ":1234" is
// 254 bytes, just under the 255-byte limit.
TEST(ParseHostPiece, AcceptsWellFormedPiecesLowerCasedWithAPort) {
  const struct {
    std::string piece, address, uri_text;
  } kCases[] = {
      {"localhost", "localhost:27017", "localhost:27017"},
      {"LocalHost:27002", "localhost:27002", "localhost:27002"},
      {"127.0.0.1:1", "127.0.0.1:1", "127.0.0.1:1"},
      {"h:65535", "h:65535", "h:65535"},
      {"h:080", "h:80", "h:80"},
      {"[::1]", "[::1]:27017", "[::1]:27017"},
      {"[FE80::A]:7", "[fe80::a]:7", "[fe80::a]:7"},
      {" a", " a:27017", "%20a:27017"},
      {"u@h", "u@h:27017", "u%40h:27017"},
      {"%41", "%41:27017", "%2541:27017"},
      {"a?b", "a?b:27017", "a%3Fb:27017"},
      {"\xc3\xa9", "\xc3\xa9:27017", "%C3%A9:27017"},
      {std::string(249, 'x') + ":1234", std::string(249, 'x') + ":1234",
       std::string(249, 'x') + ":1234"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.piece);
    HostAddress out;
    ASSERT_TRUE(ParseHostPiece(c.piece, &out));
    EXPECT_EQ(out.address, c.address);
    EXPECT_EQ(out.uri_text, c.uri_text);
  }
}

// The 256-byte row is one byte over the limit. "u:p@h" and "::1" fail because the host holds a ':'
// outside brackets. The last four rows are byte sequences that strict UTF-8 decoding refuses.
TEST(ParseHostPiece, RefusesWhatTheDriverWouldMisread) {
  const std::string kCases[] = {
      "",
      std::string(251, 'x') + ":1234",  // 256 bytes
      "a/b",
      "/tmp/mongodb.sock",
      "h:0",
      "h:65536",
      "h:99999",
      "h:27017x",
      "h:",
      "h: 1",
      ":27017",
      "a:b:c",
      "u:p@h",
      "::1",
      "[::1]x",
      "[::1]:",
      "[]",
      "[zz]",
      "[::1",
      "a]b",
      "a[b",
      "\xff",
      "\xc3",
      "\xed\xa0\x80",  // a surrogate
      "\xc0\xaf",      // an overlong '/'
  };
  for (const std::string& piece : kCases) {
    SCOPED_TRACE(piece);
    HostAddress out;
    EXPECT_FALSE(ParseHostPiece(piece, &out));
  }
}

}  // namespace
}  // namespace platform::mongo
