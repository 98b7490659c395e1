// platform/mongo/utf8.cc: strict UTF-8 decoding.
#include "platform/mongo/utf8.h"

namespace platform::mongo {
namespace {

// Length of the sequence that `lead` starts and the bits it carries; 0 for a
// byte that cannot start a sequence.
int SequenceLength(unsigned char lead, uint32_t* bits) {
  // The masks test the high bits: 0xxxxxxx starts a one-byte sequence, 110xxxxx two, 1110xxxx
  // three and 11110xxx four. A continuation byte (10xxxxxx) or a byte of 0xF8 and above matches
  // none of these and yields 0.
  if (lead < 0x80) {
    *bits = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    *bits = lead & 0x1Fu;
    return 2;
  }
  if ((lead & 0xF0) == 0xE0) {
    *bits = lead & 0x0Fu;
    return 3;
  }
  if ((lead & 0xF8) == 0xF0) {
    *bits = lead & 0x07u;
    return 4;
  }
  return 0;
}

// Indexed by sequence length, so a two-byte form must carry at least 0x80. For example, C0 AF
// decodes to 0x2F and is refused as overlong.
bool IsShortestForm(uint32_t code_point, int length) {
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  return code_point >= kSmallest[length];
}

}  // namespace

bool DecodeUtf8(std::string_view text, std::vector<uint32_t>* out) {
  size_t at = 0;
  while (at < text.size()) {
    uint32_t code_point = 0;
    int length =
        SequenceLength(static_cast<unsigned char>(text[at]), &code_point);
    // The subtraction cannot wrap because at is below size here; the check rejects a sequence cut
    // short by the end of the text.
    if (length == 0 || text.size() - at < static_cast<size_t>(length))
      return false;
    for (int i = 1; i < length; ++i) {
      auto byte = static_cast<unsigned char>(text[at + static_cast<size_t>(i)]);
      if ((byte & 0xC0) != 0x80) return false;
      code_point = (code_point << 6) | (byte & 0x3Fu);
    }
    if (!IsShortestForm(code_point, length)) return false;
    if (code_point > 0x10FFFF) return false;
    if (code_point >= 0xD800 && code_point <= 0xDFFF) return false;
    out->push_back(code_point);
    at += static_cast<size_t>(length);
  }
  return true;
}

}  // namespace platform::mongo
