// platform/settings/reader.h: the settings reader. It locates and loads the
// settings file at its first read, answers dotted-key reads from what it
// loaded, and loads the file again after the file has changed.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/settings/locate.h"
#include "platform/settings/settings.h"
#include "platform/settings/value.h"
#include "platform/status.h"

namespace platform::settings {

class Watch;

// Where a reader looks. Every field may be left empty.
struct ReaderOptions {
  std::string file;         // the file override; empty: "config"
  std::string directory;    // the directory override, relative to working_dir
                            // when not absolute; empty: none
  std::string working_dir;  // empty: the process's working directory
  std::string executable_dir;  // empty: the running executable's directory
};

// Safe to use from several threads; reads are serialised.
class Reader : public Settings {
 public:
  explicit Reader(ReaderOptions options);
  ~Reader() override;
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The value at `key`, copied; a null value for nothing (see Lookup).
  // Each read first obtains the loaded settings: at the first read, and
  // again after the file has changed, it locates the file, starts watching
  // it and loads it. A failure there fails the read with its message
  // unchanged (not found, load failed, the watcher's, or an unusable
  // directory override), and the next read tries again. Reading the key
  // itself never fails.
  Status Get(std::string_view key, Value* out) override;

 private:
  Status SetUpOnce();
  Status EnsureLoaded();
  Status Load();

  ReaderOptions options_;
  std::mutex mutex_;
  bool is_set_up_ = false;
  Status set_up_status_;
  Search search_;
  bool is_loaded_ = false;
  Value root_;
  std::unique_ptr<Watch> watch_;
};

}  // namespace platform::settings
