// platform/settings/load.cc: reading a settings file and choosing its parser.
#include "platform/settings/load.h"

#include <array>

#include "platform/file/read_file.h"
#include "platform/settings/formats/formats.h"

namespace platform::settings {
namespace {

using Parser = Status (*)(std::string_view text, Value* root);

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Format {
  std::string_view extension;
  Parser parse;
};

constexpr std::array<Format, 8> kFormatsByExtension = {{
    {"json", ParseJson},
    {"js", ParseJson},
    {"yaml", ParseYaml},
    {"yml", ParseYaml},
    {"toml", ParseToml},
    {"ini", ParseIni},
    {"xml", ParseXml},
    {"properties", ParseProperties},
}};

// The order in which content is tried when the name tells nothing: the
// strictest formats first, properties last since nearly any text is one.
constexpr std::array<Parser, 6> kFormatsByContent = {
    ParseJson, ParseXml, ParseYaml, ParseToml, ParseIni, ParseProperties};

std::string_view ExtensionOf(std::string_view path) {
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  if (dot == std::string_view::npos) return {};
  if (slash != std::string_view::npos && dot < slash) return {};
  return path.substr(dot + 1);
}

Parser ParserForExtension(std::string_view extension) {
  for (const Format& format : kFormatsByExtension) {
    if (format.extension == extension) return format.parse;
  }
  return nullptr;
}

Status ParseByContent(std::string_view text, Value* root) {
  for (Parser parse : kFormatsByContent) {
    Value tree;
    if (parse(text, &tree).ok() && tree.kind() == Value::Kind::kTable) {
      *root = std::move(tree);
      return Status();
    }
  }
  return Status::Error("unsupported type \"\" for loading");
}

}  // namespace

Status ParseText(std::string_view path, std::string_view text, Value* root) {
  Parser parse = ParserForExtension(ExtensionOf(path));
  if (parse == nullptr) return ParseByContent(text, root);
  Value tree;
  if (Status s = parse(text, &tree); !s.ok()) return s;
  *root = tree.is_null() ? Value::EmptyTable() : std::move(tree);
  return Status();
}

Status LoadFile(const std::string& path, Value* root) {
  std::string text;
  // A file that cannot be read counts as empty settings, not as a failure.
  if (!platform::ReadRegularFile(path, &text).ok()) text.clear();
  std::string_view content = text;
  if (content.starts_with(kByteOrderMark)) {
    content.remove_prefix(kByteOrderMark.size());
  }
  if (content.empty()) {
    *root = Value::EmptyTable();
    return Status();
  }
  if (Status s = ParseText(path, content, root); !s.ok()) {
    return Status::Error("load config file \"" + path +
                         "\" failed: " + s.message());
  }
  return Status();
}

}  // namespace platform::settings
