// platform/regex/pattern.h: compiled regular expressions, the only door to
// the regular-expression engine (RE2).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace re2 {
class RE2;
}  // namespace re2

namespace platform::regex {

// A compiled regular expression: leftmost-first, case-sensitive, unanchored.
class CompiledPattern {
 public:
  CompiledPattern();  // matches nothing until compiled
  ~CompiledPattern();
  CompiledPattern(const CompiledPattern&) = delete;
  CompiledPattern& operator=(const CompiledPattern&) = delete;

  // Compiles `pattern` in the engine's default syntax with no options. A
  // pattern the engine rejects fails with the engine's message (and writes
  // nothing anywhere), leaving ok() false: it matches nothing.
  Status Compile(std::string_view pattern);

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

}  // namespace platform::regex
