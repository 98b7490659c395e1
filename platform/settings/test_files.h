// platform/settings/test_files.h: scratch files for the settings reader's
// tests, each test in a fresh temporary directory.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::settings::test {

// A new empty directory under the system's temporary directory, removed with
// everything in it when the object goes. Aborts the test run if it cannot
// be made.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  // `relative` joined to path().
  std::string operator/(std::string_view relative) const;

  // Writes `content` to `relative`, making its parent directories.
  void Write(std::string_view relative, std::string_view content) const;
  void MakeDirectory(std::string_view relative) const;
  void MakeFifo(std::string_view relative) const;
  // Lets every user make and remove files in path().
  void OpenToEveryone() const;

 private:
  std::string path_;
};

// Runs `scenario` as a user whom file permissions bind and returns what it
// returned: as the user nobody in a child process when this process runs as
// root, in this process otherwise. False (and nothing run) when root finds
// no user nobody. In a child, `scenario` must not use GoogleTest assertions:
// it reports through what it returns.
bool RunUnprivileged(const std::function<std::string()>& scenario,
                     std::string* result);

}  // namespace platform::settings::test
