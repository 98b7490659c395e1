// platform/settings/watch_posix.cc: the settings file watch on inotify,
// polled without blocking instead of served by a thread.
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/settings/watch.h"

namespace platform::settings {
namespace {

// On the folder, filtered to the file's name: written, its attributes
// changed, created, deleted, or moved in or out (an editor renaming a new
// file over it). Watching the folder needs no permission on the file.
constexpr uint32_t kFolderEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB |
                                   IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                   IN_MOVED_TO | IN_DELETE_SELF |
                                   IN_MOVE_SELF | IN_ONLYDIR;

// On the file itself, which follows a symbolic link to its target. IN_ATTRIB
// covers the link count, so an editor that saves by renaming a new file over
// the old one, or a plain rm, is seen on the old file's watch.
constexpr uint32_t kFileEvents =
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

// "/a/b" gives "/a" and "b"; "b" gives "." and "b".
void SplitFolderAndName(const std::string& path, std::string* folder,
                        std::string* name) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    *folder = ".";
    *name = path;
    return;
  }
  *folder = slash == 0 ? "/" : path.substr(0, slash);
  *name = path.substr(slash + 1);
}

// One inotify instance per watched file, so dropping the watch is closing
// it. It holds a watch on the file's folder and one on the file itself,
// each where it can be set.
class InotifyWatch : public Watch {
 public:
  InotifyWatch(int descriptor, std::string name)
      : descriptor_(descriptor), name_(std::move(name)) {}
  ~InotifyWatch() override { close(descriptor_); }
  InotifyWatch(const InotifyWatch&) = delete;
  InotifyWatch& operator=(const InotifyWatch&) = delete;

  int descriptor() const { return descriptor_; }
  void set_folder_watch(int folder_watch) { folder_watch_ = folder_watch; }
  bool Changed() override;

 private:
  bool Concerns(const inotify_event& event) const;

  int descriptor_;
  std::string name_;
  int folder_watch_ = -1;
  bool changed_ = false;
};

// Of the folder's events only those naming the file count, and those about
// the folder itself (deleted, moved, its watch dropped). Anything else (the
// file's own watch, a queue overflow) counts too.
bool InotifyWatch::Concerns(const inotify_event& event) const {
  if (event.wd != folder_watch_ || event.len == 0) return true;
  return std::string_view(event.name) == name_;
}

bool InotifyWatch::Changed() {
  // The queue is drained on every call so it cannot fill up.
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    ssize_t got = read(descriptor_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // EAGAIN: nothing queued. Any other failure means events can no
      // longer be seen, so treat the file as changed and load it again.
      if (got < 0 && errno != EAGAIN) changed_ = true;
      return changed_;
    }
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (Concerns(*event)) changed_ = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

}  // namespace

// The folder's watch sees a file that cannot be read and a file replaced by
// a rename; the file's own watch sees writes through a symbolic link. Only
// when neither can be set is there no watch.
Status Watch::Start(const std::string& path, std::unique_ptr<Watch>* out) {
  int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return SystemError("inotify_init1");
  std::string folder, name;
  SplitFolderAndName(path, &folder, &name);
  auto watch = std::make_unique<InotifyWatch>(AboveStandardDescriptors(fd),
                                              std::move(name));
  int folder_watch =
      inotify_add_watch(watch->descriptor(), folder.c_str(), kFolderEvents);
  watch->set_folder_watch(folder_watch);
  if (inotify_add_watch(watch->descriptor(), path.c_str(), kFileEvents) < 0 &&
      folder_watch < 0) {
    return SystemError("inotify_add_watch " + path);
  }
  *out = std::move(watch);
  return Status();
}

}  // namespace platform::settings
