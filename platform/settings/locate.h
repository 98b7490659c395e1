// platform/settings/locate.h: where the settings file is looked for, in which
// order, and the message when it is found nowhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace platform::settings {

// The name looked for when no file override is given.
inline constexpr std::string_view kDefaultFileName = "config";

// What one search starts from. The directories are absolute, without a
// trailing slash (except "/" itself), in search order and without repeats.
struct Search {
  std::string name;  // a file name or a path, as the override gave it
  std::string working_dir;
  std::vector<std::string> search_dirs;
};

// True when `name` ends in a point followed by toml, yaml, yml, json, ini,
// xml or properties (case-sensitive).
bool HasKnownExtension(std::string_view name);

// `name` itself, then, unless it has a known extension, `name` followed by a
// point and each of the seven extensions in search order.
std::vector<std::string> CandidateNames(std::string_view name);

// Every place tried for one candidate, in order: the candidate resolved
// against the working directory (or as it stands when absolute), then for
// each search directory DIR/candidate, DIR/config/candidate and
// DIR/manifest/config/candidate.
std::vector<std::string> PlacesFor(const Search& search,
                                   std::string_view candidate);

// Finds the first place, candidate by candidate, that exists and is not a
// directory, and stores its absolute path in `path`. Fails with the
// "not found" message that lists the search directories.
Status Locate(const Search& search, std::string* path);

// The message Locate fails with.
std::string NotFoundMessage(const Search& search);

// `path` made absolute against `base` and lexically normal: no "." or ".."
// pieces, no doubled or trailing slash.
std::string AbsolutePath(std::string_view base, std::string_view path);

}  // namespace platform::settings
