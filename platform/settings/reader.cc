// platform/settings/reader.cc: the settings reader's load-once-and-watch
// cycle around locate, load and watch.
#include "platform/settings/reader.h"

#include <vector>

#include "platform/settings/file_system.h"
#include "platform/settings/load.h"
#include "platform/settings/watch.h"

namespace platform::settings {
namespace {

Status CheckDirectoryOverride(const std::string& dir) {
  switch (KindOfPath(dir)) {
    case PathKind::kMissing:
      return Status::Error("config directory \"" + dir + "\" does not exist");
    case PathKind::kOther:
      return Status::Error("config directory \"" + dir +
                           "\" is not a directory");
    case PathKind::kDirectory:
      return Status();
  }
  return Status();
}

// The working directory, then the executable's unless it is the same one.
// Without /proc there is no executable directory, and the working directory
// is searched alone rather than failing every read.
std::vector<std::string> DefaultSearchDirs(const std::string& working_dir,
                                           std::string executable_dir) {
  std::vector<std::string> dirs = {working_dir};
  if (executable_dir.empty() && !ExecutableDirectory(&executable_dir).ok()) {
    return dirs;
  }
  executable_dir = AbsolutePath("/", executable_dir);
  if (executable_dir != working_dir) dirs.push_back(executable_dir);
  return dirs;
}

Status MakeSearch(const ReaderOptions& options, Search* search) {
  std::string working_dir = options.working_dir;
  if (working_dir.empty()) {
    if (Status s = WorkingDirectory(&working_dir); !s.ok()) return s;
  }
  search->working_dir = AbsolutePath("/", working_dir);
  search->name =
      options.file.empty() ? std::string(kDefaultFileName) : options.file;
  if (options.directory.empty()) {
    search->search_dirs =
        DefaultSearchDirs(search->working_dir, options.executable_dir);
    return Status();
  }
  std::string dir = AbsolutePath(search->working_dir, options.directory);
  if (Status s = CheckDirectoryOverride(dir); !s.ok()) return s;
  search->search_dirs = {dir};
  return Status();
}

}  // namespace

Reader::Reader(ReaderOptions options) : options_(std::move(options)) {}

Reader::~Reader() = default;

// The loaded tree may be replaced by the next read, so the value found is
// copied while the lock is held.
Status Reader::Get(std::string_view key, Value* out) {
  std::lock_guard lock(mutex_);
  if (Status s = EnsureLoaded(); !s.ok()) return s;
  const Value* found = Lookup(root_, key);
  *out = found != nullptr ? *found : Value();
  return Status();
}

// The search is fixed at the first read; an unusable directory override
// stays unusable, so every read fails with the same message.
Status Reader::SetUpOnce() {
  if (!is_set_up_) {
    set_up_status_ = MakeSearch(options_, &search_);
    is_set_up_ = true;
  }
  return set_up_status_;
}

Status Reader::EnsureLoaded() {
  if (is_loaded_ && !watch_->Changed()) return Status();
  is_loaded_ = false;
  watch_.reset();
  root_ = Value();
  if (Status s = SetUpOnce(); !s.ok()) return s;
  return Load();
}

// The watch starts before the file is read, so a change made while it is
// being read is not missed: it only causes one more load later.
Status Reader::Load() {
  std::string path;
  if (Status s = Locate(search_, &path); !s.ok()) return s;
  std::unique_ptr<Watch> watch;
  if (Status s = Watch::Start(path, &watch); !s.ok()) return s;
  Value root;
  if (Status s = LoadFile(path, &root); !s.ok()) return s;
  root_ = std::move(root);
  watch_ = std::move(watch);
  is_loaded_ = true;
  return Status();
}

}  // namespace platform::settings
