// platform/settings/watch.h: tells whether a loaded settings file has changed
// since its watch was started.
#pragma once

#include <memory>
#include <string>

#include "platform/status.h"

namespace platform::settings {

// A watch on one file. A change is anything written to it, its attributes
// or link count changing (which is what replacing it by a rename or removing
// it does to the old file), or the file itself being moved or deleted.
class Watch {
 public:
  // Starts watching `path`. Fails with the watcher's message:
  // "inotify_init1: <system message>" or
  // "inotify_add_watch PATH: <system message>".
  static Status Start(const std::string& path, std::unique_ptr<Watch>* out);

  virtual ~Watch() = default;

  // True once any change has been seen; stays true. Never blocks.
  virtual bool Changed() = 0;
};

}  // namespace platform::settings
