// platform/regex/pattern.cc: CompiledPattern over RE2.
#include "platform/regex/pattern.h"

#include <re2/re2.h>

namespace platform::regex {

CompiledPattern::CompiledPattern() = default;
CompiledPattern::~CompiledPattern() = default;

Status CompiledPattern::Compile(std::string_view pattern) {
  pattern_ = std::string(pattern);
  // The engine writes a rejected pattern's error to standard error by
  // default, a line outside our log format; the caller gets it instead.
  re2::RE2::Options options;
  options.set_log_errors(false);
  compiled_ = std::make_unique<re2::RE2>(re2::StringPiece(pattern_), options);
  if (compiled_->ok()) return Status();
  return Status::Error("compile pattern \"" + pattern_ +
                       "\": " + compiled_->error());
}

bool CompiledPattern::ok() const { return compiled_ && compiled_->ok(); }

std::vector<size_t> CompiledPattern::FindAll(std::string_view text) const {
  std::vector<size_t> offsets;
  if (!ok()) return offsets;
  re2::StringPiece whole(text.data(), text.size());
  re2::StringPiece match;
  size_t position = 0;
  while (position <= text.size() &&
         compiled_->Match(whole, position, text.size(), re2::RE2::UNANCHORED,
                          &match, 1)) {
    size_t start = static_cast<size_t>(match.data() - text.data());
    offsets.push_back(start);
    // An empty match would be found again at the same place; step past it.
    position = start + (match.empty() ? 1 : match.size());
  }
  return offsets;
}

}  // namespace platform::regex
