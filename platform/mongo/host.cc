// platform/mongo/host.cc: strict parsing of host list pieces. Pieces reach
// the driver only as connection-string text, which it decodes liberally
// ("u:p@h" sets credentials, "27017x" reads as port 27017, "/" can name a
// Unix socket), so everything it would interpret is refused or encoded here.
#include "platform/mongo/host.h"

#include <vector>

#include "platform/text/ascii.h"
#include "platform/text/utf8.h"

namespace platform::mongo {
namespace {

using text::DecodeUtf8;
using text::HexDigitValue;
using text::kUpperHexDigits;
using text::LowerAscii;

constexpr size_t kMaxPieceBytes = 255;
constexpr std::string_view kDefaultPort = "27017";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Writes the port as plain decimal ("080" becomes "80").
bool ParsePort(std::string_view text, std::string* port) {
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value < 1 || value > 65535) return false;
  *port = std::to_string(value);
  return true;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         IsDigit(static_cast<char>(c)) || c == '-' || c == '.' || c == '_' ||
         c == '~';
}

std::string PercentEncode(std::string_view text) {
  std::string encoded;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      encoded += c;
      continue;
    }
    encoded += '%';
    encoded += kUpperHexDigits[byte >> 4];
    encoded += kUpperHexDigits[byte & 0x0F];
  }
  return encoded;
}

// "[ipv6]" or "[ipv6]:port".
bool ParseBracketed(std::string_view piece, HostAddress* out) {
  size_t close = piece.find(']');
  if (close == std::string_view::npos || close < 2) return false;
  std::string_view literal = piece.substr(1, close - 1);
  for (char c : literal) {
    if (HexDigitValue(c) < 0 && c != ':' && c != '.') return false;
  }
  std::string_view rest = piece.substr(close + 1);
  std::string port(kDefaultPort);
  if (!rest.empty() && (rest[0] != ':' || !ParsePort(rest.substr(1), &port)))
    return false;
  std::string host = "[" + LowerAscii(literal) + "]";
  out->address = host + ":" + port;
  out->uri_text = out->address;  // only hex digits, ':' and '.' inside
  return true;
}

// "host" or "host:port".
bool ParseNamed(std::string_view piece, HostAddress* out) {
  if (piece.find_first_of("[]") != std::string_view::npos) return false;
  size_t colon = piece.find(':');
  std::string_view host = piece.substr(0, colon);
  if (host.empty()) return false;
  std::string port(kDefaultPort);
  if (colon != std::string_view::npos &&
      !ParsePort(piece.substr(colon + 1), &port)) {
    return false;
  }
  std::string lower = LowerAscii(host);
  out->address = lower + ":" + port;
  out->uri_text = PercentEncode(lower) + ":" + port;
  return true;
}

}  // namespace

bool ParseHostPiece(std::string_view piece, HostAddress* out) {
  if (piece.empty() || piece.size() > kMaxPieceBytes) return false;
  if (piece.find('/') != std::string_view::npos) return false;
  std::vector<uint32_t> code_points;
  if (!DecodeUtf8(piece, &code_points)) return false;
  if (piece[0] == '[') return ParseBracketed(piece, out);
  return ParseNamed(piece, out);
}

}  // namespace platform::mongo
