// platform/settings/locate.cc: the settings file's search order and its
// "not found" message.
#include "platform/settings/locate.h"

#include <array>
#include <filesystem>

#include "platform/settings/file_system.h"

namespace platform::settings {
namespace {

// This order is the order in which candidate names are tried and the order of the list in the "not
// found" heading. HasKnownExtension recognises exactly these seven, so "js", though load.cc parses
// it, gets the extensions appended.
constexpr std::array<std::string_view, 7> kExtensions = {
    "toml", "yaml", "yml", "json", "ini", "xml", "properties"};

// The empty folder stands for the search directory itself. Each search directory gives these three
// places, in this order, in both PlacesFor and NotFoundMessage.
constexpr std::array<std::string_view, 3> kFoldersOfADirectory = {
    "", "config", "manifest/config"};

// Joins the extensions with '/', giving "toml/yaml/yml/json/ini/xml/properties".
std::string ExtensionList() {
  std::string list;
  for (std::string_view extension : kExtensions) {
    if (!list.empty()) list += '/';
    list += extension;
  }
  return list;
}

// A name with a known extension is only tried as given, so the heading names just that. Otherwise
// it names the bare name and the name with each extension.
std::string Heading(const std::string& name) {
  constexpr std::string_view kTail =
      " not found in resource manager or following system searching paths:";
  if (HasKnownExtension(name)) {
    return "specified config file \"" + name + "\"" + std::string(kTail);
  }
  return "possible config files \"" + name + "\" or \"" + name + "." +
         ExtensionList() + "\"" + std::string(kTail);
}

}  // namespace

bool HasKnownExtension(std::string_view name) {
  for (std::string_view extension : kExtensions) {
    // Needs something before the extension and a point right before it: ".json" passes (5 > 4,
    // point at index 0), "yaml" fails on length and "appyaml" on the point.
    if (name.size() > extension.size() && name.ends_with(extension) &&
        name[name.size() - extension.size() - 1] == '.') {
      return true;
    }
  }
  return false;
}

std::vector<std::string> CandidateNames(std::string_view name) {
  std::vector<std::string> names = {std::string(name)};
  // A known extension stops further candidates, so "app.yaml" is never tried as "app.yaml.toml".
  if (HasKnownExtension(name)) return names;
  for (std::string_view extension : kExtensions) {
    names.push_back(std::string(name) + "." + std::string(extension));
  }
  return names;
}

std::vector<std::string> PlacesFor(const Search& search,
                                   std::string_view candidate) {
  // std::filesystem's operator/ discards the base when the candidate is absolute, so an absolute
  // name is first tried as it stands.
  std::vector<std::string> places = {
      AbsolutePath(search.working_dir, candidate)};
  for (const std::string& dir : search.search_dirs) {
    for (std::string_view folder : kFoldersOfADirectory) {
      // String joining, not path joining: an absolute candidate is looked
      // for beneath each directory too instead of replacing it.
      std::string place = dir + "/" + std::string(folder) + "/";
      // For dir "/w", folder "" and candidate "a.toml", the string "/w//a.toml" is normalised to
      // "/w/a.toml". For candidate "/abs/x" it gives "/w/abs/x".
      places.push_back(AbsolutePath("/", place + std::string(candidate)));
    }
  }
  return places;
}

Status Locate(const Search& search, std::string* path) {
  // Candidates form the outer loop, so every place for "config" is tried before any place for
  // "config.toml".
  for (const std::string& candidate : CandidateNames(search.name)) {
    for (std::string& place : PlacesFor(search, candidate)) {
      // Only kOther is accepted: a directory with a candidate's name is skipped, while anything
      // existing that is not a directory counts.
      if (KindOfPath(place) == PathKind::kOther) {
        *path = std::move(place);
        return Status();
      }
    }
  }
  return Status::Error(NotFoundMessage(search));
}

std::string NotFoundMessage(const Search& search) {
  std::string message = Heading(search.name);
  // Numbering runs on across directories, three per directory, so two search directories give 1 to
  // 6. The working directory is listed only when it is a search directory.
  int number = 0;
  for (const std::string& dir : search.search_dirs) {
    for (std::string_view folder : kFoldersOfADirectory) {
      message +=
          "\n" + std::to_string(++number) + ". " + AbsolutePath(dir, folder);
    }
  }
  return message;
}

std::string AbsolutePath(std::string_view base, std::string_view path) {
  std::filesystem::path joined = std::filesystem::path(base) / path;
  // lexically_normal keeps a trailing slash, as in "/w/" joined with "" giving "/w/". The loop
  // strips it, and the size check keeps "/" itself.
  std::string normal = joined.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

}  // namespace platform::settings
