// platform/settings/formats/yaml_events.cc: YAML events over libfyaml's
// event parser, fed from memory through a callback that bounds read-ahead.
#include "platform/settings/formats/yaml_events.h"

#include <libfyaml.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/settings/formats/text_position.h"
#include "platform/settings/formats/yaml_scalar_text.h"

namespace platform::settings {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsFlowIndicator(char c) { return std::strchr(",[]{}", c) != nullptr; }

// Counts the characters that can each begin a token of their own, and the
// escapes and quotes inside a quoted scalar, each of which libfyaml keeps
// as a piece of its own while it builds the scalar's text a line at a time.
// A long plain text or a comment counts for little.
bool IsIndicatorAt(std::string_view text, size_t i) {
  char c = text[i];
  if (IsFlowIndicator(c) || c == '\\' || c == '"' || c == '\'') return true;
  if (c == '-' || c == '?' || c == ':') {
    return i + 1 == text.size() || IsBlank(text[i + 1]) ||
           IsFlowIndicator(text[i + 1]);
  }
  if (c == '&' || c == '*' || c == '!') {
    return i == 0 || IsBlank(text[i - 1]) || IsFlowIndicator(text[i - 1]);
  }
  return false;
}

void DiscardDiagnostic(fy_diag*, void*, const char*, size_t) {}

std::string TokenText(fy_token* token) {
  size_t length = 0;
  const char* text = token ? fy_token_get_text(token, &length) : nullptr;
  return text ? std::string(text, length) : std::string();
}

// Where a scalar stands, for reading the header of a block scalar.
struct ScalarPlace {
  std::string_view source;  // the whole input
  size_t header_from = 0;   // where the event, tag or anchor before it ended
  int parent_indent = -1;   // of the collection holding it; -1 at the root
};

size_t EndOf(fy_token* token) {
  const fy_mark* end = token ? fy_token_end_mark(token) : nullptr;
  return end ? end->input_pos : 0;
}

// Where the line before the one starting at `next_line` starts.
size_t LineBefore(std::string_view source, size_t next_line) {
  size_t end = next_line;
  if (end > 0 && source[end - 1] == '\n') --end;
  if (end > 0 && source[end - 1] == '\r') --end;
  size_t last_break = end == 0 ? std::string_view::npos
                               : source.find_last_of("\r\n", end - 1);
  return last_break == std::string_view::npos ? 0 : last_break + 1;
}

// The header ("|", ">", then an indentation digit and a chomping indicator
// in either order) is the first '|' or '>' on the line before the scalar's
// own source that follows the tag, anchor and event before the scalar.
BlockScalarHeader ReadBlockHeader(fy_event* event, const ScalarPlace& place,
                                  size_t content_start) {
  size_t from = std::max({LineBefore(place.source, content_start),
                          place.header_from,
                          EndOf(fy_event_get_tag_token(event)),
                          EndOf(fy_event_get_anchor_token(event))});
  BlockScalarHeader header;
  size_t at = place.source.find_first_of("|>", from);
  if (at >= content_start) return header;
  header.is_folded = place.source[at] == '>';
  for (size_t i = at + 1; i < content_start && i <= at + 2; ++i) {
    char c = place.source[i];
    if (c == '-' || c == '+') {
      header.chomping = c;
    } else if (c >= '1' && c <= '9') {
      header.indent = std::max(place.parent_indent, 0) + (c - '0');
    }
  }
  return header;
}

// libfyaml's own text is used for plain scalars only.
std::string ScalarText(fy_event* event, const ScalarPlace& place) {
  fy_token* token = event->scalar.value;
  fy_scalar_style style = token ? fy_scalar_token_get_style(token) : FYSS_PLAIN;
  if (style == FYSS_PLAIN || style == FYSS_ANY) return TokenText(token);
  const fy_mark* start_mark = fy_token_start_mark(token);
  const fy_mark* end_mark = fy_token_end_mark(token);
  if (!start_mark || !end_mark) return TokenText(token);
  size_t start = start_mark->input_pos;
  std::string_view source =
      place.source.substr(start, end_mark->input_pos - start);
  switch (style) {
    case FYSS_SINGLE_QUOTED:
      return SingleQuotedText(source);
    case FYSS_DOUBLE_QUOTED:
      return DoubleQuotedText(source);
    default:
      return BlockScalarText(source, ReadBlockHeader(event, place, start));
  }
}

std::string Position(int line, int column) {
  return " at line " + std::to_string(line) + ", column " +
         std::to_string(column);
}

YamlEvent::Kind KindOf(fy_event_type type) {
  switch (type) {
    case FYET_STREAM_END:
      return YamlEvent::Kind::kStreamEnd;
    case FYET_DOCUMENT_START:
      return YamlEvent::Kind::kDocumentStart;
    case FYET_DOCUMENT_END:
      return YamlEvent::Kind::kDocumentEnd;
    case FYET_SEQUENCE_START:
      return YamlEvent::Kind::kSequenceStart;
    case FYET_SEQUENCE_END:
      return YamlEvent::Kind::kSequenceEnd;
    case FYET_MAPPING_START:
      return YamlEvent::Kind::kMappingStart;
    case FYET_MAPPING_END:
      return YamlEvent::Kind::kMappingEnd;
    case FYET_SCALAR:
      return YamlEvent::Kind::kScalar;
    case FYET_ALIAS:
      return YamlEvent::Kind::kAlias;
    default:
      return YamlEvent::Kind::kStreamStart;
  }
}

// An event without a position of its own (an empty scalar, an implicit end)
// takes `position`, that of the event before.
void Fill(fy_event* event, const ScalarPlace& place,
          const std::string& position, YamlEvent* out) {
  *out = YamlEvent();
  out->kind = KindOf(event->type);
  if (event->type == FYET_SCALAR) {
    fy_token* value = event->scalar.value;
    out->text = ScalarText(event, place);
    out->is_plain = !value || fy_scalar_token_get_style(value) == FYSS_PLAIN;
  } else if (event->type == FYET_ALIAS) {
    out->text = TokenText(event->alias.anchor);
  } else if (event->type == FYET_DOCUMENT_END) {
    out->is_explicit_end = !event->document_end.implicit;
  }
  out->tag = TokenText(fy_event_get_tag_token(event));
  out->anchor = TokenText(fy_event_get_anchor_token(event));
  const fy_mark* mark = fy_event_start_mark(event);
  out->position = mark ? Position(mark->line + 1, mark->column + 1) : position;
}

}  // namespace

struct YamlEvents::Parser {
  ~Parser() {
    if (parser) fy_parser_destroy(parser);
    if (diag) fy_diag_destroy(diag);
  }

  // libfyaml asks for input as it needs it. The indicators handed over since
  // it last gave out an event bound the tokens it is holding back.
  static ssize_t Feed(void* user, void* buffer, size_t count) {
    auto* self = static_cast<Parser*>(user);
    if (self->events != self->events_at_last_feed) {
      self->events_at_last_feed = self->events;
      self->indicators_ahead = 0;
    }
    size_t n = std::min(count, self->text.size() - self->fed);
    for (size_t i = self->fed; i < self->fed + n; ++i) {
      if (IsIndicatorAt(self->text, i)) ++self->indicators_ahead;
    }
    // The input ends here for libfyaml, which then fails on what is open:
    // it crashes when told of a read error instead.
    if (self->read_ahead_too_far ||
        self->indicators_ahead > kMaxIndicatorsReadAhead) {
      self->read_ahead_too_far = true;
      return 0;
    }
    std::memcpy(buffer, self->text.data() + self->fed, n);
    self->fed += n;
    return static_cast<ssize_t>(n);
  }

  // Where the event ended, and the indentation of the collections open.
  void TrackPlace(fy_event* event) {
    if (const fy_mark* end = fy_event_end_mark(event)) {
      last_event_end = end->input_pos;
    }
    if (event->type == FYET_SEQUENCE_START ||
        event->type == FYET_MAPPING_START) {
      const fy_mark* start = fy_event_start_mark(event);
      collection_indents.push_back(start ? start->column : 0);
    } else if ((event->type == FYET_SEQUENCE_END ||
                event->type == FYET_MAPPING_END) &&
               !collection_indents.empty()) {
      collection_indents.pop_back();
    }
  }

  Status Failure() const {
    if (read_ahead_too_far) {
      return Status::Error(
          "more than " + std::to_string(kMaxIndicatorsReadAhead) +
          " indicators or escapes in one line, nested flow collection or "
          "scalar at " +
          LineAndColumn(text, fed));
    }
    void* iterator = nullptr;
    if (fy_diag_error* e = fy_diag_errors_iterate(diag, &iterator)) {
      return Status::Error(e->msg + Position(e->line, e->column));
    }
    return Status::Error("no events past the end of the stream");
  }

  std::string_view text;
  size_t fed = 0;
  size_t events = 0;
  size_t events_at_last_feed = 0;
  size_t indicators_ahead = 0;
  bool read_ahead_too_far = false;
  std::string last_position;
  size_t last_event_end = 0;
  std::vector<int> collection_indents;  // of the collections open
  fy_diag* diag = nullptr;
  fy_parser* parser = nullptr;
};

YamlEvents::YamlEvents(std::string_view text)
    : parser_(std::make_unique<Parser>()) {
  parser_->text = text;
  fy_diag_cfg diag_cfg;
  fy_diag_cfg_default(&diag_cfg);
  diag_cfg.fp = nullptr;  // the default is stderr
  diag_cfg.output_fn = DiscardDiagnostic;
  diag_cfg.colorize = false;
  parser_->diag = fy_diag_create(&diag_cfg);
  if (parser_->diag == nullptr) return;
  fy_diag_set_collect_errors(parser_->diag, true);
  fy_parse_cfg cfg = {};
  cfg.flags = static_cast<fy_parse_cfg_flags>(
      FYPCF_QUIET | FYPCF_DEFAULT_VERSION_1_2 | FYPCF_JSON_NONE);
  cfg.diag = parser_->diag;
  parser_->parser = fy_parser_create(&cfg);
  if (parser_->parser == nullptr) return;
  if (fy_parser_set_input_callback(parser_->parser, parser_.get(),
                                   &Parser::Feed) != 0) {
    fy_parser_destroy(parser_->parser);
    parser_->parser = nullptr;
  }
}

YamlEvents::~YamlEvents() = default;

Status YamlEvents::Next(YamlEvent* out) {
  if (parser_->parser == nullptr) {
    return Status::Error("cannot set up the YAML parser");
  }
  fy_event* event = fy_parser_parse(parser_->parser);
  if (event == nullptr) return parser_->Failure();
  // Past a cut input, libfyaml may well see a whole document; its ends must
  // not pass for the real ones.
  if (parser_->read_ahead_too_far &&
      (event->type == FYET_DOCUMENT_END || event->type == FYET_STREAM_END)) {
    fy_parser_event_free(parser_->parser, event);
    return parser_->Failure();
  }
  ++parser_->events;
  ScalarPlace place;
  place.source = parser_->text;
  place.header_from = parser_->last_event_end;
  if (!parser_->collection_indents.empty()) {
    place.parent_indent = parser_->collection_indents.back();
  }
  Fill(event, place, parser_->last_position, out);
  parser_->last_position = out->position;
  parser_->TrackPlace(event);
  fy_parser_event_free(parser_->parser, event);
  return Status();
}

}  // namespace platform::settings
