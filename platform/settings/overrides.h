// platform/settings/overrides.h: the two settings overrides, taken from the
// command line or the environment.
#pragma once

#include <string>

namespace platform::settings {

// Each override is empty when not given.
struct Overrides {
  std::string file;       // names the settings file: a name or a path
  std::string directory;  // the only directory to search
};

// Reads `--config-file=NAME` and `--config-dir=DIR` from argv[1..argc) (the
// last of each wins; every other argument is ignored), and for an override
// the command line does not give, the value of `env_file` or `env_dir`
// (FIELDSIFT_CONFIG_FILE / FIELDSIFT_CONFIG_DIR; nullptr when unset). An
// empty value counts as not given, wherever it comes from.
Overrides ReadOverrides(int argc, const char* const* argv, const char* env_file,
                        const char* env_dir);

}  // namespace platform::settings
