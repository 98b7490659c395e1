// platform/settings/file_system.h: the few file-system questions the settings
// reader asks while it locates and reads the settings file.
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

// Reads the regular file `path` whole into `out`. Anything that is not a
// regular file (a FIFO, a device, a socket) is refused without being read,
// so a stray pipe can never block the caller. Fails with "read PATH: why".
Status ReadRegularFile(const std::string& path, std::string* out);

}  // namespace platform::settings
