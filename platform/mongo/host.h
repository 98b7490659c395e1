// platform/mongo/host.h: checks one piece of a host list and turns it into
// the address we show and the text the MongoDB driver is given.
#pragma once

#include <string>
#include <string_view>

namespace platform::mongo {

struct HostAddress {
  std::string address;   // lower-cased "host:port", the port always present
  std::string uri_text;  // `address` percent-encoded for a connection string
};

// Accepts "host", "host:port", "[ipv6]" and "[ipv6]:port" where the piece is
// non-empty, at most 255 bytes, valid UTF-8 and free of '/'; the host holds
// no ':', '[' or ']' (an IPv6 literal only hex digits, ':' and '.'); the
// port is all digits with a value of 1 to 65535. A missing port becomes
// 27017. Returns false for anything else, leaving `out` unspecified.
bool ParseHostPiece(std::string_view piece, HostAddress* out);

}  // namespace platform::mongo
