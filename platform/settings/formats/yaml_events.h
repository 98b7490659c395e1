// platform/settings/formats/yaml_events.h: the events of a YAML text, read
// one at a time (libfyaml underneath, its diagnostics kept off stderr).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace platform::settings {

// How many indicator characters (, [ ] { } quotes and backslashes, and
// where they start a token - ? : & * !) the reader takes in without handing
// out an event. libfyaml holds every token of a stretch that might still
// turn out to be a key (one line, or a whole flow collection inside another)
// until the stretch ends, at some hundred bytes each, and builds a quoted
// scalar's text from pieces of some dozens of bytes per escape; this caps
// that memory.
constexpr size_t kMaxIndicatorsReadAhead = 65536;

struct YamlEvent {
  enum class Kind {
    kStreamStart,
    kStreamEnd,
    kDocumentStart,
    kDocumentEnd,
    kSequenceStart,
    kSequenceEnd,
    kMappingStart,
    kMappingEnd,
    kScalar,
    kAlias,
  };
  Kind kind = Kind::kStreamStart;
  std::string text;       // a scalar's content; the anchor an alias names
  std::string tag;        // the resolved tag, "" when none is written
  std::string anchor;     // the anchor a node defines, "" when none
  bool is_plain = false;  // a scalar written without quotes or | >
  bool is_explicit_end = false;  // a document end written as "..."
  // " at line L, column C"; where an event has none (an empty scalar), that
  // of the event before.
  std::string position;
};

class YamlEvents {
 public:
  // `text` must outlive this object.
  explicit YamlEvents(std::string_view text);
  ~YamlEvents();
  YamlEvents(const YamlEvents&) = delete;
  YamlEvents& operator=(const YamlEvents&) = delete;

  // The next event. Fails with the parser's message ("WHAT at line L,
  // column C", no prefix) and on any call after the stream's end. Where more
  // than kMaxIndicatorsReadAhead indicators would have to be read ahead, the
  // events of what was read still come, but no document or stream end:
  // that fails.
  Status Next(YamlEvent* out);

 private:
  struct Parser;
  std::unique_ptr<Parser> parser_;
};

}  // namespace platform::settings
