// platform/settings/formats/yaml.cc: YAML text to a settings tree: the first
// document's events built into a tree without recursion, with aliases
// expanded and plain scalars resolved by the YAML 1.2 core schema.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/settings/formats/formats.h"
#include "platform/settings/formats/text_position.h"
#include "platform/settings/formats/yaml_core_schema.h"
#include "platform/settings/formats/yaml_events.h"
#include "platform/text/utf8.h"

namespace platform::settings {
namespace {

// An alias repeats the node its anchor names, so a small file can name a
// huge tree ("billion laughs"); the value count is taken after expansion.
constexpr size_t kMaxDepth = 512;
constexpr size_t kMaxValues = 100000;

const char kTagStr[] = "tag:yaml.org,2002:str";

using Kind = YamlEvent::Kind;

Status Error(const std::string& what, const YamlEvent& event) {
  return Status::Error("yaml: " + what + event.position);
}

// Quoted scalars, !!str and the non-specific tag "!" give texts.
Status ResolveScalar(YamlEvent* event, Value* out) {
  Status status;
  if (event->tag.empty() && event->is_plain) {
    status = ResolvePlainScalar(std::move(event->text), out);
  } else if (event->tag.empty() || event->tag == "!" || event->tag == kTagStr) {
    *out = Value::Text(std::move(event->text));
  } else {
    status = ResolveTaggedScalar(event->tag, std::move(event->text), out);
  }
  return status.ok() ? status : Error(status.message(), *event);
}

// A key is taken as written ("0x1F" stays "0x1F"); a null key is "null".
std::string KeyText(const YamlEvent& scalar) {
  bool is_null =
      scalar.tag.empty() && scalar.is_plain && IsNullWord(scalar.text);
  return is_null ? "null" : scalar.text;
}

// A node read to its end: how many values it holds counting itself, and how
// many levels lie below it.
struct Node {
  Value value;
  size_t values = 1;
  size_t height = 0;
  bool is_collection = false;
  std::string key;  // for a scalar, its text as a key
};

// An anchor names its node from its start, but an alias may only repeat the
// node once it has ended.
struct Anchor {
  bool has_ended = false;
  Node node;
};

// A list or table still open.
struct OpenCollection {
  Value value;
  std::string anchor;
  size_t values_at_start = 0;
  size_t height = 0;
  bool has_key = false;  // a table's key read, its value not yet
  std::string key;
};

// Takes the events of one document's root node and builds its tree.
class TreeBuilder {
 public:
  bool has_root() const { return has_root_; }
  Value TakeRoot() { return std::move(root_); }

  Status Add(YamlEvent* event) {
    if (IsKeyExpected()) return AddKey(event);
    switch (event->kind) {
      case Kind::kSequenceStart:
        return Open(*event, Value::EmptyList());
      case Kind::kMappingStart:
        return Open(*event, Value::EmptyTable());
      case Kind::kSequenceEnd:
      case Kind::kMappingEnd:
        return Close();
      case Kind::kScalar:
        return AddScalar(event);
      case Kind::kAlias:
        return AddAlias(*event);
      default:
        return Error("unexpected event", *event);
    }
  }

 private:
  bool IsKeyExpected() const {
    return !open_.empty() && open_.back().value.kind() == Value::Kind::kTable &&
           !open_.back().has_key;
  }

  Status AddKey(YamlEvent* event) {
    Node key;
    if (event->kind == Kind::kMappingEnd) return Close();
    if (event->kind == Kind::kScalar) {
      key.key = KeyText(*event);
      if (!event->anchor.empty()) {
        if (Status s = ResolveScalar(event, &key.value); !s.ok()) return s;
        anchors_[event->anchor] = Anchor{true, key};
      }
    } else if (event->kind == Kind::kAlias) {
      if (Status s = FindAnchored(*event, &key); !s.ok()) return s;
    } else {
      key.is_collection = true;
    }
    if (key.is_collection)
      return Error("a key that is a list or a table", *event);
    open_.back().has_key = true;
    open_.back().key = std::move(key.key);
    return Status();
  }

  Status CountValues(size_t count, const YamlEvent& event) {
    values_ += count;
    if (values_ <= kMaxValues) return Status();
    return Error("more than " + std::to_string(kMaxValues) +
                     " values after expanding aliases",
                 event);
  }

  Status CheckDepth(size_t depth, const YamlEvent& event) {
    if (depth <= kMaxDepth) return Status();
    return Error("nesting deeper than " + std::to_string(kMaxDepth) + " levels",
                 event);
  }

  Status Open(const YamlEvent& event, Value empty) {
    if (Status s = CheckDepth(open_.size(), event); !s.ok()) return s;
    if (Status s = CountValues(1, event); !s.ok()) return s;
    if (!event.anchor.empty()) anchors_[event.anchor] = Anchor();
    OpenCollection collection;
    collection.value = std::move(empty);
    collection.anchor = event.anchor;
    collection.values_at_start = values_;
    open_.push_back(std::move(collection));
    return Status();
  }

  Status Close() {
    OpenCollection done = std::move(open_.back());
    open_.pop_back();
    Node node;
    node.value = std::move(done.value);
    node.values = values_ - done.values_at_start + 1;
    node.height = done.height;
    node.is_collection = true;
    if (!done.anchor.empty()) anchors_[done.anchor] = Anchor{true, node};
    Place(std::move(node));
    return Status();
  }

  Status AddScalar(YamlEvent* event) {
    if (Status s = CheckDepth(open_.size(), *event); !s.ok()) return s;
    if (Status s = CountValues(1, *event); !s.ok()) return s;
    Node node;
    node.key = KeyText(*event);
    if (Status s = ResolveScalar(event, &node.value); !s.ok()) return s;
    if (!event->anchor.empty()) anchors_[event->anchor] = Anchor{true, node};
    Place(std::move(node));
    return Status();
  }

  Status FindAnchored(const YamlEvent& alias, Node* out) {
    auto found = anchors_.find(alias.text);
    if (found == anchors_.end()) {
      return Error("alias *" + alias.text + " names no anchor before it",
                   alias);
    }
    if (!found->second.has_ended) {
      return Error("alias *" + alias.text + " inside the node it names", alias);
    }
    *out = found->second.node;
    return Status();
  }

  Status AddAlias(const YamlEvent& alias) {
    auto found = anchors_.find(alias.text);
    if (found != anchors_.end() && found->second.has_ended) {
      const Node& named = found->second.node;
      if (Status s = CheckDepth(open_.size() + named.height, alias); !s.ok())
        return s;
      if (Status s = CountValues(named.values, alias); !s.ok()) return s;
    }
    Node node;
    if (Status s = FindAnchored(alias, &node); !s.ok()) return s;
    Place(std::move(node));
    return Status();
  }

  // Of repeated keys the last wins.
  void Place(Node node) {
    if (open_.empty()) {
      root_ = std::move(node.value);
      has_root_ = true;
      return;
    }
    OpenCollection& parent = open_.back();
    parent.height = std::max(parent.height, node.height + 1);
    if (parent.value.kind() == Value::Kind::kList) {
      parent.value.mutable_list()->push_back(std::move(node.value));
      return;
    }
    (*parent.value.mutable_table())[parent.key] = std::move(node.value);
    parent.has_key = false;
  }

  std::vector<OpenCollection> open_;
  std::unordered_map<std::string, Anchor> anchors_;
  size_t values_ = 0;
  Value root_;
  bool has_root_ = false;
};

Status Next(YamlEvents* events, YamlEvent* event) {
  Status s = events->Next(event);
  return s.ok() ? s : Status::Error("yaml: " + s.message());
}

// A document that ends without "..." runs to the next "---" or the end of
// the text: anything else after its root node is an error, which libfyaml
// reports on the event after the document's end.
Status ReadFirstDocument(YamlEvents* events, Value* root) {
  TreeBuilder builder;
  YamlEvent event;
  for (;;) {
    if (Status s = Next(events, &event); !s.ok()) return s;
    switch (event.kind) {
      case Kind::kStreamStart:
      case Kind::kDocumentStart:
        break;
      case Kind::kStreamEnd:
        return Status();
      case Kind::kDocumentEnd:
        *root = builder.TakeRoot();
        return event.is_explicit_end ? Status() : Next(events, &event);
      default:
        if (Status s = builder.Add(&event); !s.ok()) return s;
    }
  }
}

// Where the bytes stop being UTF-8, or npos.
size_t FirstNonUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t length = text::Utf8SequenceLength(text.substr(i));
    if (length == 0) return i;
    i += length;
  }
  return std::string_view::npos;
}

}  // namespace

// A YAML text is Unicode; libfyaml loops forever on some bytes that are not
// UTF-8 (in a directive, found by fuzzing), so they are refused up front.
Status ParseYaml(std::string_view text, Value* root) {
  *root = Value();
  if (size_t bad = FirstNonUtf8(text); bad != std::string_view::npos) {
    return Status::Error("yaml: a byte that is not UTF-8 at " +
                         LineAndColumn(text, bad));
  }
  YamlEvents events(text);
  Value tree;
  Status status = ReadFirstDocument(&events, &tree);
  *root = status.ok() ? std::move(tree) : Value();
  return status;
}

}  // namespace platform::settings
