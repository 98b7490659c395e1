// platform/settings/file_system_posix.cc: the settings reader's file-system
// questions answered with POSIX calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/settings/file_system.h"

namespace platform::settings {
namespace {

Status SystemError(const std::string& action) {
  return Status::Error(action + ": " + std::strerror(errno));
}

// Closes the descriptor on every way out of ReadRegularFile.
class FileCloser {
 public:
  explicit FileCloser(int fd) : fd_(fd) {}
  ~FileCloser() { close(fd_); }
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;

 private:
  int fd_;
};

Status ReadToEnd(int fd, const std::string& path, std::string* out) {
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return Status();
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemError("read " + path);
    out->append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace

PathKind KindOfPath(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return PathKind::kMissing;
  return S_ISDIR(info.st_mode) ? PathKind::kDirectory : PathKind::kOther;
}

Status WorkingDirectory(std::string* out) {
  std::string buffer(4096, '\0');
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
    if (static_cast<size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<size_t>(length));
      break;
    }
    buffer.resize(buffer.size() * 2);  // the name may have been cut short
  }
  size_t slash = buffer.rfind('/');
  *out = slash == 0 ? "/" : buffer.substr(0, slash);
  return Status();
}

Status ReadRegularFile(const std::string& path, std::string* out) {
  out->clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return SystemError("open " + path);
  FileCloser closer(fd);
  struct stat info;
  if (fstat(fd, &info) != 0) return SystemError("stat " + path);
  if (!S_ISREG(info.st_mode)) {
    return Status::Error("read " + path + ": not a regular file");
  }
  Status status = ReadToEnd(fd, path, out);
  if (!status.ok()) out->clear();
  return status;
}

}  // namespace platform::settings
