// platform/settings/test_files_posix.cc: scratch files for tests, on POSIX.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/settings/test_files.h"

namespace platform::settings::test {
namespace {

// perror prints `what` followed by the message for the failed call's errno; abort then ends the
// whole test run, not just the current test.
[[noreturn]] void Abort(const std::string& what) {
  std::perror(what.c_str());
  std::abort();
}

// In the child: drops to `uid` and `gid`, runs `scenario` and writes what
// it returns to `out`. Never returns.
[[noreturn]] void RunInChild(const std::function<std::string()>& scenario,
                             uid_t uid, gid_t gid, int out) {
  // The group changes need root privilege, so they must come before setresuid gives it up. Any
  // failure exits with 2 before the scenario runs; _exit skips atexit handlers and stdio flushing
  // inherited from the parent.
  if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 ||
      setresuid(uid, uid, uid) != 0) {
    _exit(2);
  }
  std::string result = scenario();
  // write may accept fewer bytes than asked, so the loop continues from `at`. A result of 0 or an
  // error exits with 3, which the parent reports.
  for (size_t at = 0; at < result.size();) {
    ssize_t put = write(out, result.data() + at, result.size() - at);
    if (put <= 0) _exit(3);
    at += static_cast<size_t>(put);
  }
  _exit(0);
}

std::string ReadToEnd(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  // This stops at end of file (0) or at an error (-1). End of file comes only when every write end
  // is closed, which is why the parent closes its own copy first.
  while ((got = read(fd, buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<size_t>(got));
  }
  return text;
}

}  // namespace

bool RunUnprivileged(const std::function<std::string()>& scenario,
                     std::string* result) {
  // A user other than root is already bound by file permissions, so the scenario runs in this
  // process.
  if (geteuid() != 0) {
    *result = scenario();
    return true;
  }
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) return false;
  uid_t uid = nobody->pw_uid;
  gid_t gid = nobody->pw_gid;
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) Abort("pipe");
  pid_t child = fork();
  if (child < 0) Abort("fork");
  if (child == 0) {
    close(pipe_ends[0]);
    RunInChild(scenario, uid, gid, pipe_ends[1]);
  }
  // Without closing the parent's write end, ReadToEnd would never see end of file.
  close(pipe_ends[1]);
  *result = ReadToEnd(pipe_ends[0]);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A failed child adds a note to whatever output it produced, so the test's expectation shows
  // both what came back and that the child failed.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *result += " (the unprivileged child failed)";
  }
  return true;
}

ScratchDir::ScratchDir() {
  // mkdtemp replaces the trailing XXXXXX in place, so the pattern string's own buffer is passed
  // and becomes the path.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "settings_test.XXXXXX")
          .string();
  if (mkdtemp(pattern.data()) == nullptr) Abort("mkdtemp " + pattern);
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // The error_code overload keeps removal failures from throwing out of the destructor.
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
  // A write that did not reach the file aborts the run rather than leaving a test to read stale
  // content.
  if (!out.flush()) Abort("write " + file.string());
}

void ScratchDir::MakeDirectory(std::string_view relative) const {
  std::filesystem::create_directories(*this / relative);
}

void ScratchDir::OpenToEveryone() const {
  if (chmod(path_.c_str(), 0777) != 0) Abort("chmod " + path_);
}

void ScratchDir::MakeFifo(std::string_view relative) const {
  std::string fifo = *this / relative;
  if (mkfifo(fifo.c_str(), 0600) != 0) Abort("mkfifo " + fifo);
}

}  // namespace platform::settings::test
