// platform/file/read_file_posix.cc: the whole-file reader on POSIX; a large
// regular file is read by several threads at once, each into its own part.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/file/read_file.h"
#include "platform/parallel/parallel.h"

namespace platform {
namespace {

// Room for the zero fill of a last short cipher block, and for the read that
// sees end of file when the reported size was right.
constexpr size_t kSpare = 16;
// Where the size is unknown (pipes, /proc files report 0).
constexpr size_t kMinimumCapacity = 64 * 1024;
// From this size on a regular file is read in parts of kPartSize on several
// threads, so that backing the fresh memory and copying into it, which bound
// reading a cached file, are spread over the cores.
constexpr size_t kReadInPartsFrom = 8 << 20;
constexpr size_t kPartSize = 4 << 20;

Status StepFailed(const char* step, const std::string& name, int error) {
  return Status::Error(std::string(step) + " " + name + ": " +
                       std::system_category().message(error));
}

// The size a regular file reports; 0 for anything else.
size_t ReportedSize(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0)
    return 0;
  return static_cast<size_t>(info.st_size);
}

// Reads [offset, offset + size) of the file into `out` with pread(); stops
// early at end of file. Returns the bytes read, or -1 with errno set.
ssize_t ReadPart(int fd, unsigned char* out, size_t size, size_t offset) {
  size_t got = 0;
  while (got < size) {
    ssize_t n =
        pread(fd, out + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

// Reads the first `size` bytes of the file into `data` in parts, on several
// threads. Returns 0 or the errno of a failed read; `*used` is set to the
// bytes read before the first part that came short (a file that shrank),
// and the file offset to match, so that reading on from there goes on where
// they ended.
int ReadInParts(int fd, size_t size, memory::Bytes* data, size_t* used) {
  const size_t parts = (size + kPartSize - 1) / kPartSize;
  std::vector<ssize_t> got(parts);
  std::vector<int> errors(parts, 0);
  parallel::ForEachIndex(parts, parallel::UsableCores(), [&](size_t i) {
    const size_t begin = i * kPartSize;
    const size_t length = std::min(kPartSize, size - begin);
    got[i] = ReadPart(fd, data->data() + begin, length, begin);
    if (got[i] < 0) errors[i] = errno;
  });
  *used = 0;
  for (size_t i = 0; i < parts; ++i) {
    if (errors[i] != 0) return errors[i];
    *used += static_cast<size_t>(got[i]);
    if (*used < std::min(size, (i + 1) * kPartSize)) break;
  }
  if (lseek(fd, static_cast<off_t>(*used), SEEK_SET) < 0) return errno;
  return 0;
}

// Reads until end of file, growing `data` whenever it fills up. Returns 0 or
// the errno of the failed read. The size the file reports serves only as
// the first capacity and to choose reading in parts.
int ReadToEnd(int fd, memory::Bytes* data) {
  const size_t reported = ReportedSize(fd);
  size_t used = 0;
  data->resize(std::max(reported + kSpare, kMinimumCapacity));
  if (reported >= kReadInPartsFrom) {
    if (int error = ReadInParts(fd, reported, data, &used); error != 0)
      return error;
  }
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
