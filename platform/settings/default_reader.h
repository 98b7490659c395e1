// platform/settings/default_reader.h: the process-wide settings reader that
// the start-up steps read through.
#pragma once

#include "platform/settings/reader.h"

namespace platform::settings {

// Records the overrides from the command line (`--config-file=NAME`,
// `--config-dir=DIR`) and, for any it does not give, from the environment
// (FIELDSIFT_CONFIG_FILE, FIELDSIFT_CONFIG_DIR). Call once at start-up,
// before the first DefaultReader(); once the reader exists this does nothing.
void SetOverrides(int argc, char** argv);

// The process-wide reader, made on first use from the recorded overrides
// (or the environment alone when SetOverrides was never called) and never
// destroyed, so its watch outlives every other user.
Reader& DefaultReader();

}  // namespace platform::settings
