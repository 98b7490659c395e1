// platform/settings/formats/yaml_events.cc: YAML events over libfyaml's
// event parser, fed from memory through a callback that bounds read-ahead.
#include "platform/settings/formats/yaml_events.h"

#include <libfyaml.h>

#include <algorithm>
#include <cstring>

#include "platform/settings/formats/text_position.h"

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

std::string_view Trimmed(std::string_view s, bool leading, bool trailing) {
  constexpr std::string_view kWhite = " \t";
  if (leading) s.remove_prefix(std::min(s.size(), s.find_first_not_of(kWhite)));
  if (trailing) {
    size_t last = s.find_last_not_of(kWhite);
    s = s.substr(0, last == std::string_view::npos ? 0 : last + 1);
  }
  return s;
}

// The text of a single-quoted scalar from its source between the quotes:
// "''" is a quote, and lines fold as in any flow scalar (white space around
// a line break goes; one break becomes a space, each further one a newline).
// libfyaml 0.7.12 gets the text wrong where two "''" follow each other
// ('a''''b' gives "a'''"), so its text is not used for these.
std::string SingleQuotedText(std::string_view source) {
  std::string out;
  size_t empty_lines = 0;
  for (size_t start = 0, line_number = 0;; ++line_number) {
    size_t end = source.find_first_of("\r\n", start);
    bool is_last = end == std::string_view::npos;
    std::string_view line = Trimmed(
        source.substr(start, is_last ? std::string_view::npos : end - start),
        line_number > 0, !is_last);
    if (line_number > 0 && line.empty() && !is_last) {
      ++empty_lines;
    } else {
      if (line_number > 0) {
        out += empty_lines == 0 ? std::string(" ")
                                : std::string(empty_lines, '\n');
      }
      empty_lines = 0;
      for (size_t i = 0; i < line.size(); ++i) {
        out += line[i];
        if (line[i] == '\'') ++i;  // the second of "''"
      }
    }
    if (is_last) return out;
    start = end + (source.substr(end, 2) == "\r\n" ? 2 : 1);
  }
}

// The text of a scalar token; `source` is the whole input.
std::string ScalarText(fy_token* token, std::string_view source) {
  if (token == nullptr ||
      fy_scalar_token_get_style(token) != FYSS_SINGLE_QUOTED) {
    return TokenText(token);
  }
  const fy_mark* start = fy_token_start_mark(token);
  const fy_mark* end = fy_token_end_mark(token);
  return SingleQuotedText(
      source.substr(start->input_pos, end->input_pos - start->input_pos));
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
void Fill(fy_event* event, std::string_view source, const std::string& position,
          YamlEvent* out) {
  *out = YamlEvent();
  out->kind = KindOf(event->type);
  if (event->type == FYET_SCALAR) {
    fy_token* value = event->scalar.value;
    out->text = ScalarText(value, source);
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
  Fill(event, parser_->text, parser_->last_position, out);
  parser_->last_position = out->position;
  fy_parser_event_free(parser_->parser, event);
  return Status();
}

}  // namespace platform::settings
