// platform/file/read_file_posix.cc: the whole-file reader on POSIX.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/file/read_file.h"

namespace platform {
namespace {

// Room for the zero fill of a last short cipher block, and for the read that
// sees end of file when the reported size was right.
constexpr size_t kSpare = 16;
// Where the size is unknown (pipes, /proc files report 0).
constexpr size_t kMinimumCapacity = 64 * 1024;

Status StepFailed(const char* step, const std::string& name, int error) {
  return Status::Error(std::string(step) + " " + name + ": " +
                       std::system_category().message(error));
}

// The size the file reports, as a starting capacity only.
size_t CapacityHint(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || info.st_size <= 0) return kMinimumCapacity;
  return std::max(static_cast<size_t>(info.st_size) + kSpare, kMinimumCapacity);
}

// Reads until end of file, growing `data` whenever it fills up. Returns 0 or
// the errno of the failed read.
int ReadToEnd(int fd, memory::Bytes* data) {
  size_t used = 0;
  data->resize(CapacityHint(fd));
  for (;;) {
    if (used == data->size()) data->resize(data->size() * 2);
    ssize_t n = read(fd, data->data() + used, data->size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  data->resize(used);
  return 0;
}

}  // namespace

Status ReadWholeFile(const std::string& name, memory::Bytes* out) {
  out->clear();
  int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return StepFailed("open", name, errno);
  memory::Bytes data;
  int error = ReadToEnd(fd, &data);
  close(fd);  // a failed close loses nothing that was read
  if (error != 0) return StepFailed("read", name, error);
  *out = std::move(data);
  return Status();
}

namespace {

Status ReadOpenRegularFile(int fd, const std::string& name, std::string* out) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return StepFailed("stat", name, errno);
  if (!S_ISREG(info.st_mode)) {
    return Status::Error("read " + name + ": not a regular file");
  }
  memory::Bytes data;
  if (int error = ReadToEnd(fd, &data); error != 0) {
    return StepFailed("read", name, error);
  }
  out->assign(data.begin(), data.end());
  return Status();
}

}  // namespace

Status ReadRegularFile(const std::string& name, std::string* out) {
  out->clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return StepFailed("open", name, errno);
  Status status = ReadOpenRegularFile(fd, name, out);
  close(fd);
  return status;
}

}  // namespace platform
