// platform/process/process_posix.cc: process set-up and exit on POSIX.
#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "platform/process/process.h"

namespace platform::process {
namespace {

constexpr char kFailureHeading[] =
    "fieldsift: stopped by a failure it cannot handle";

void OpenNullOnClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() returns the lowest free descriptor, which is `fd` itself.
    int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != -1 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

std::string CurrentExceptionMessage() {
  std::exception_ptr current = std::current_exception();
  if (!current) return "terminate called without an active exception";
  try {
    std::rethrow_exception(current);
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

// backtrace() loads its unwinder on first use, which allocates; doing that
// now lets the failure report list the stack even when memory ran out.
void LoadBacktrace() {
  void* frame;
  backtrace(&frame, 1);
}

// Waits until a non-blocking standard error can take more bytes, or has an
// error or hang-up for the next write to report. False only if poll() fails.
bool AwaitWritableStandardError() {
  pollfd wanted{STDERR_FILENO, POLLOUT, 0};
  for (;;) {
    int ready = poll(&wanted, 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    // POLLERR or POLLHUP without POLLOUT: the next write reports the error.
    return ready > 0;
  }
}

[[noreturn]] void OnTerminate() { Fail(CurrentExceptionMessage()); }

}  // namespace

void Init() {
  OpenNullOnClosedStandardDescriptors();
  signal(SIGPIPE, SIG_IGN);
  LoadBacktrace();
  std::set_terminate(OnTerminate);
}

bool WriteToStandardError(const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(STDERR_FILENO, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!AwaitWritableStandardError()) return false;
      continue;
    }
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void Exit(int status) {
  std::fflush(nullptr);
  _exit(status);
}

void Fail(std::string_view message) {
  // Written piece by piece: building one string could fail when memory ran out.
  WriteToStandardError(kFailureHeading, sizeof kFailureHeading - 1);
  WriteToStandardError("\n", 1);
  WriteToStandardError(message.data(), message.size());
  WriteToStandardError("\n\n", 2);
  void* frames[64];
  int depth = backtrace(frames, 64);
  // backtrace_symbols_fd() allocates nothing, which matters when memory ran
  // out.
  backtrace_symbols_fd(frames, depth, STDERR_FILENO);
  Exit(2);
}

}  // namespace platform::process
