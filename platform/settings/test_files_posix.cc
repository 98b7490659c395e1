// platform/settings/test_files_posix.cc: scratch files for tests, on POSIX.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/settings/test_files.h"

namespace platform::settings::test {
namespace {

[[noreturn]] void Abort(const std::string& what) {
  std::perror(what.c_str());
  std::abort();
}

}  // namespace

ScratchDir::ScratchDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "settings_test.XXXXXX")
          .string();
  if (mkdtemp(pattern.data()) == nullptr) Abort("mkdtemp " + pattern);
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::operator/(std::string_view relative) const {
  return path_ + "/" + std::string(relative);
}

void ScratchDir::Write(std::string_view relative,
                       std::string_view content) const {
  std::filesystem::path file = *this / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out.flush()) Abort("write " + file.string());
}

void ScratchDir::MakeDirectory(std::string_view relative) const {
  std::filesystem::create_directories(*this / relative);
}

void ScratchDir::MakeFifo(std::string_view relative) const {
  std::string fifo = *this / relative;
  if (mkfifo(fifo.c_str(), 0600) != 0) Abort("mkfifo " + fifo);
}

}  // namespace platform::settings::test
