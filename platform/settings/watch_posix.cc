// platform/settings/watch_posix.cc: the settings file watch on inotify,
// polled without blocking instead of served by a thread.
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/settings/watch.h"

namespace platform::settings {
namespace {

// IN_ATTRIB covers the link count, so an editor that saves by renaming a new
// file over the old one, or a plain rm, is seen on the old file's watch.
constexpr uint32_t kChangeEvents =
    IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;

Status SystemError(const std::string& action) {
  return Status::Error(action + ": " + std::strerror(errno));
}

// With descriptor 0, 1 or 2 closed, the new descriptor would take that
// number and be used by whatever writes standard error; move it above.
int AboveStandardDescriptors(int fd) {
  if (fd > 2) return fd;
  int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (moved >= 0) close(fd);
  return moved >= 0 ? moved : fd;
}

// One inotify instance per watched file, so dropping the watch is closing it.
class InotifyWatch : public Watch {
 public:
  explicit InotifyWatch(int descriptor) : descriptor_(descriptor) {}
  ~InotifyWatch() override { close(descriptor_); }
  InotifyWatch(const InotifyWatch&) = delete;
  InotifyWatch& operator=(const InotifyWatch&) = delete;

  int descriptor() const { return descriptor_; }
  bool Changed() override;

 private:
  int descriptor_;
  bool changed_ = false;
};

bool InotifyWatch::Changed() {
  // Any event at all means a change (IN_IGNORED included, which follows the
  // file's deletion); the queue is drained so it cannot fill up.
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    ssize_t got = read(descriptor_, buffer, sizeof buffer);
    if (got > 0) {
      changed_ = true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // EAGAIN: nothing queued. Any other failure means events can no longer
    // be seen, so treat the file as changed and load it again.
    if (got < 0 && errno != EAGAIN) changed_ = true;
    return changed_;
  }
}

}  // namespace

Status Watch::Start(const std::string& path, std::unique_ptr<Watch>* out) {
  int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return SystemError("inotify_init1");
  auto watch = std::make_unique<InotifyWatch>(AboveStandardDescriptors(fd));
  if (inotify_add_watch(watch->descriptor(), path.c_str(), kChangeEvents) < 0) {
    return SystemError("inotify_add_watch " + path);
  }
  *out = std::move(watch);
  return Status();
}

}  // namespace platform::settings
