// platform/settings/overrides.cc: picks the settings overrides out of the
// command line, falling back to the environment.
#include "platform/settings/overrides.h"

#include <string_view>

namespace platform::settings {
namespace {

constexpr std::string_view kFileOption = "--config-file=";
constexpr std::string_view kDirectoryOption = "--config-dir=";

void TakeOption(std::string_view argument, std::string_view option,
                std::string* value) {
  // The prefix includes '=', so "--config-file" or "--config-files=d" never match. The value is
  // everything after that prefix, further '=' and blanks included, and a later match overwrites an
  // earlier one.
  if (argument.starts_with(option)) {
    *value = std::string(argument.substr(option.size()));
  }
}

void FallBackTo(const char* env_value, std::string* value) {
  // The environment only fills a value the command line left empty. An empty environment string
  // leaves it empty, which still counts as not given.
  if (value->empty() && env_value != nullptr) *value = env_value;
}

}  // namespace

Overrides ReadOverrides(int argc, const char* const* argv, const char* env_file,
                        const char* env_dir) {
  Overrides overrides;
  // Index 0, the program name, is skipped. Each argument is checked against both options.
  for (int i = 1; i < argc; ++i) {
    TakeOption(argv[i], kFileOption, &overrides.file);
    TakeOption(argv[i], kDirectoryOption, &overrides.directory);
  }
  FallBackTo(env_file, &overrides.file);
  FallBackTo(env_dir, &overrides.directory);
  return overrides;
}

}  // namespace platform::settings
