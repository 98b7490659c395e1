// platform/settings/test_files.h: scratch files for the settings reader's
// tests, each test in a fresh temporary directory.
#pragma once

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

 private:
  std::string path_;
};

}  // namespace platform::settings::test
