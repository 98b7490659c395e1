// service/rule.h: the rule tables of the rule settings step (pattern lists,
// first-winner order, line-break pattern, show-only-once groups), read-only.
//
// Filled once at start-up by service::Init (service/service.h) and never
// changed afterwards; before that every table is empty.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}  // namespace re2

namespace service {

// A compiled regular expression: leftmost-first, case-sensitive, unanchored.
class CompiledPattern {
 public:
  CompiledPattern();  // matches nothing until compiled
  ~CompiledPattern();
  CompiledPattern(const CompiledPattern&) = delete;
  CompiledPattern& operator=(const CompiledPattern&) = delete;

  // Compiles `pattern` in the engine's default syntax with no options. A
  // pattern the engine rejects leaves ok() false and matches nothing.
  void Compile(std::string_view pattern);

  bool ok() const;
  // The pattern text as compiled ("" before Compile).
  const std::string& pattern() const { return pattern_; }
  // Byte offsets of the successive non-overlapping matches in `text`, each
  // search starting where the previous match ended.
  std::vector<size_t> FindAll(std::string_view text) const;

 private:
  std::string pattern_;
  std::unique_ptr<re2::RE2> compiled_;
};

using Texts = std::vector<std::string>;

// bidCommonwealth.blacklistPatterns, .whitelistPatterns, .modelPatterns and
// .clearPatterns, each read as a list of texts.
const Texts& blacklistPatterns();
const Texts& whitelistPatterns();
const Texts& modelPatterns();
const Texts& clearPatterns();
// bidCommonwealth.firstWinnerOrder read as text.
const std::string& firstWinnerOrder();
// Fixed: matches a line feed directly followed by a carriage return.
const CompiledPattern& newline();
// One group per value of bidCommonwealth.showOnlyOnce read as a list of
// values, each value read as a list of texts; groups may be empty or equal.
const std::vector<Texts>& showOnlyOnce();

}  // namespace service
