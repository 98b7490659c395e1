// platform/settings/file_system_posix.cc: the settings reader's file-system
// questions answered with POSIX calls.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/settings/file_system.h"

namespace platform::settings {
namespace {

// Joins the action to strerror's text for the current errno.
Status SystemError(const std::string& action) {
  return Status::Error(action + ": " + std::strerror(errno));
}

}  // namespace

PathKind KindOfPath(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return PathKind::kMissing;
  return S_ISDIR(info.st_mode) ? PathKind::kDirectory : PathKind::kOther;
}

Status WorkingDirectory(std::string* out) {
  std::string buffer(4096, '\0');
  // ERANGE means only that the buffer is too small, so the buffer doubles from 4096 until the path
  // fits; any other error ends the call.
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return SystemError("getcwd");
    buffer.resize(buffer.size() * 2);
  }
  *out = buffer.c_str();
  return Status();
}

Status ExecutableDirectory(std::string* out) {
  std::string buffer(4096, '\0');
  for (;;) {
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return SystemError("readlink /proc/self/exe");
    // readlink cuts a long target short without saying so, so a length that fills the buffer is
    // not trusted and the buffer doubles.
    if (static_cast<size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<size_t>(length));
      break;
    }
    buffer.resize(buffer.size() * 2);  // the name may have been cut short
  }
  // A file directly under the root, as "/app", gives "/" rather than an empty string.
  size_t slash = buffer.rfind('/');
  *out = slash == 0 ? "/" : buffer.substr(0, slash);
  return Status();
}

}  // namespace platform::settings
