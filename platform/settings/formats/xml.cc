// platform/settings/formats/xml.cc: XML text to a settings tree, over
// pugixml.
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/settings/formats/formats.h"
#include "platform/settings/formats/text_position.h"

namespace platform::settings {
namespace {

// Our tree's own walks recurse once per level.
constexpr size_t kMaxDepth = 512;

// Text beside child elements or attributes, under a name no XML element or
// attribute can have.
const char kTextMember[] = "#text";

size_t CountElements(const pugi::xml_node& parent) {
  size_t count = 0;
  for (pugi::xml_node child = parent.first_child(); child;
       child = child.next_sibling()) {
    if (child.type() == pugi::node_element) ++count;
  }
  return count;
}

bool IsText(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The element's text pieces (character data and CDATA sections) joined.
std::string OwnText(const pugi::xml_node& element) {
  std::string text;
  for (pugi::xml_node child = element.first_child(); child;
       child = child.next_sibling()) {
    if (IsText(child)) text += child.value();
  }
  return text;
}

// Members gather under their names in document order, attributes first; a
// name given more than once makes a list.
class Members {
 public:
  void Add(const std::string& name, Value value) {
    members_[name].push_back(std::move(value));
  }
  Value ToTable() {
    Value table = Value::EmptyTable();
    for (auto& [name, values] : members_) {
      Value& member = (*table.mutable_table())[name];
      if (values.size() == 1) {
        member = std::move(values[0]);
      } else {
        member = Value::EmptyList();
        *member.mutable_list() = std::move(values);
      }
    }
    return table;
  }

 private:
  std::map<std::string, std::vector<Value>> members_;
};

// pugixml keeps each node's offset in the text it parsed.
size_t OffsetOf(const pugi::xml_node& node) {
  ptrdiff_t offset = node.offset_debug();
  return offset < 0 ? 0 : static_cast<size_t>(offset);
}

Status Convert(const pugi::xml_node& element, std::string_view text,
               size_t depth, Value* out) {
  if (depth > kMaxDepth) {
    return Status::Error("xml: nesting deeper than " +
                         std::to_string(kMaxDepth) + " levels at " +
                         LineAndColumn(text, OffsetOf(element)));
  }
  if (!element.first_attribute() && CountElements(element) == 0) {
    *out = Value::Text(OwnText(element));
    return Status();
  }
  Members members;
  for (pugi::xml_attribute a = element.first_attribute(); a;
       a = a.next_attribute()) {
    members.Add(a.name(), Value::Text(a.value()));
  }
  for (pugi::xml_node child = element.first_child(); child;
       child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    Value value;
    if (Status s = Convert(child, text, depth + 1, &value); !s.ok()) return s;
    members.Add(child.name(), std::move(value));
  }
  if (std::string own = OwnText(element); !own.empty()) {
    members.Add(kTextMember, Value::Text(std::move(own)));
  }
  *out = members.ToTable();
  return Status();
}

Status CheckOneRoot(const pugi::xml_document& document) {
  size_t roots = CountElements(document);
  if (roots == 0) return Status::Error("xml: no root element");
  if (roots > 1) return Status::Error("xml: more than one root element");
  return Status();
}

}  // namespace

Status ParseXml(std::string_view text, Value* root) {
  *root = Value();
  pugi::xml_document document;
  pugi::xml_parse_result result = document.load_buffer(
      text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    return Status::Error(
        std::string("xml: ") + result.description() + " at " +
        LineAndColumn(text, static_cast<size_t>(result.offset)));
  }
  if (Status s = CheckOneRoot(document); !s.ok()) return s;
  pugi::xml_node element = document.document_element();
  Value content;
  if (Status s = Convert(element, text, 1, &content); !s.ok()) return s;
  *root = Value::EmptyTable();
  (*root->mutable_table())[element.name()] = std::move(content);
  return Status();
}

}  // namespace platform::settings
