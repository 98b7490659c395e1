// platform/mongo/saslprep.cc: SASLprep with libidn. Its profile does not
// tell a leading from a trailing bidi fault, so its profile runs without the
// bidi steps and the rules of RFC 3454 section 6 are checked here over its
// exported tables.
#include "platform/mongo/saslprep.h"

#include <stringprep.h>

#include <algorithm>
#include <vector>

#include "platform/text/utf8.h"

namespace platform::mongo {
namespace {

constexpr char kProhibited[] = "prohibited character";

// libidn's tables end with an element whose start and end are both 0.
bool InTable(const Stringprep_table_element* table, uint32_t code_point) {
  for (; table->start != 0 || table->end != 0; ++table) {
    uint32_t last = table->end == 0 ? table->start : table->end;
    if (code_point >= table->start && code_point <= last) return true;
  }
  return false;
}

bool IsRandAL(uint32_t c) { return InTable(stringprep_rfc3454_D_1, c); }

bool IsBidiStep(Stringprep_profile_steps step) {
  return step == STRINGPREP_BIDI || step == STRINGPREP_BIDI_PROHIBIT_TABLE ||
         step == STRINGPREP_BIDI_RAL_TABLE || step == STRINGPREP_BIDI_L_TABLE;
}

// libidn's SASLprep profile minus its bidi steps. The STRINGPREP_NO_BIDI
// flag does not do this: the profile's steps carry no flags it could match.
const Stringprep_profile* SaslprepWithoutBidi() {
  static const std::vector<Stringprep_profile>* profile = [] {
    auto* steps = new std::vector<Stringprep_profile>;
    for (const Stringprep_profile* step = stringprep_saslprep;
         step->operation != 0; ++step) {
      if (!IsBidiStep(step->operation)) steps->push_back(*step);
    }
    steps->push_back(Stringprep_profile{});  // the terminator: operation 0
    return steps;
  }();
  return profile->data();
}

// Maps, normalises and applies the prohibition tables. False on refusal.
bool PrepareWithoutBidi(std::vector<uint32_t>* text) {
  size_t length = text->size();
  // Mapping and NFKC can lengthen the text; grow until libidn has room.
  for (size_t room = length * 4 + 16;; room *= 2) {
    std::vector<uint32_t> buffer(*text);
    buffer.resize(room);
    size_t used = length;
    int rc = stringprep_4i(buffer.data(), &used, room,
                           Stringprep_profile_flags{}, SaslprepWithoutBidi());
    if (rc == STRINGPREP_TOO_SMALL_BUFFER) continue;
    if (rc != STRINGPREP_OK) return false;
    buffer.resize(used);
    *text = std::move(buffer);
    return true;
  }
}

Status CheckBidi(const std::vector<uint32_t>& text) {
  bool has_rand_al = false;
  bool has_l = false;
  for (uint32_t c : text) {
    if (InTable(stringprep_rfc3454_C_8, c)) return Status::Error(kProhibited);
    has_rand_al = has_rand_al || IsRandAL(c);
    has_l = has_l || InTable(stringprep_rfc3454_D_2, c);
  }
  if (!has_rand_al) return Status();
  if (has_l)
    return Status::Error("BiDi string can't have runes from category L");
  if (!IsRandAL(text.front())) {
    return Status::Error("BiDi string first rune must have category R or AL");
  }
  if (!IsRandAL(text.back())) {
    return Status::Error("BiDi string last rune must have category R or AL");
  }
  return Status();
}

}  // namespace

Status CheckSaslprep(std::string_view password) {
  std::vector<uint32_t> text;
  if (!platform::text::DecodeUtf8(password, &text)) {
    return Status::Error(kProhibited);
  }
  // U+0000 is a prohibited control character, but libidn normalises through
  // NUL-terminated text and would silently cut the password there.
  if (std::find(text.begin(), text.end(), 0u) != text.end())
    return Status::Error(kProhibited);
  if (!PrepareWithoutBidi(&text)) return Status::Error(kProhibited);
  return CheckBidi(text);
}

}  // namespace platform::mongo
