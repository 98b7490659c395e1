// platform/settings/file_system.h: the few file-system questions the settings
// reader asks while it locates the settings file.
#pragma once

#include <string>

#include "platform/status.h"

namespace platform::settings {

enum class PathKind { kMissing, kDirectory, kOther };

// What `path` names, following symbolic links; a path that cannot be
// examined (a broken link, a missing parent) is kMissing.
PathKind KindOfPath(const std::string& path);

// The process's working directory as an absolute path. Fails with
// "getcwd: <system message>".
Status WorkingDirectory(std::string* out);

// The directory that holds the running executable, absolute. Fails with
// "readlink /proc/self/exe: <system message>".
Status ExecutableDirectory(std::string* out);

}  // namespace platform::settings
