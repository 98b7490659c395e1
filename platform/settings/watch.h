// platform/settings/watch.h: tells whether a loaded settings file has changed
// since its watch was started.
#pragma once

#include <memory>
#include <string>

#include "platform/status.h"

namespace platform::settings {

// A watch on one file, set through the folder that holds it (which needs no
// permission on the file) and on the file itself (which follows a symbolic
// link), each where the system allows it. A change is anything written to
// the file, its attributes or link count changing, the file being created,
// deleted, or moved in or out of its name (an editor renaming a new file over
// it), or the folder itself being moved or deleted.
class Watch {
 public:
  // Starts watching `path`; the file need not exist when its folder can be
  // watched. Fails only when neither the folder nor the file can be watched,
  // with the watcher's message: "inotify_init1: <system message>" or
  // "inotify_add_watch PATH: <system message for the file>".
  static Status Start(const std::string& path, std::unique_ptr<Watch>* out);

  virtual ~Watch() = default;

  // True once any change has been seen; stays true. Never blocks.
  virtual bool Changed() = 0;
};

}  // namespace platform::settings
