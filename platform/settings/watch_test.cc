// platform/settings/watch_test.cc
#include "platform/settings/watch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/settings/test_files.h"

namespace platform::settings {
namespace {

using test::ScratchDir;

TEST(Watch, SeesAChangeAndKeepsSeeingIt) {
  ScratchDir root;
  root.Write("f", "a");
  std::unique_ptr<Watch> watch;
  ASSERT_TRUE(Watch::Start(root / "f", &watch).ok());
  // Nothing has been touched since Start, so false here shows that setting the watches queues no
  // event of its own.
  EXPECT_FALSE(watch->Changed());
  root.Write("f", "b");
  EXPECT_TRUE(watch->Changed());
  // The second call finds the queue empty, yet the answer stays true once a change has been seen.
  EXPECT_TRUE(watch->Changed());
}

TEST(Watch, SeesEachWayTheFileCanChange) {
  const struct {
    const char* what;
    bool exists_at_start;
    void (*change)(const ScratchDir& root);
  } kCases[] = {
      {"written in place", true,
       [](const ScratchDir& root) { root.Write("d/f", "b"); }},
      {"replaced by a rename", true,
       [](const ScratchDir& root) {
         // The new content is written under another name first, so the old file is never written.
         // Only the rename over it can reveal the change: the folder sees a move in, and the old
         // file's link count drops.
         root.Write("d/new", "b");
         std::filesystem::rename(root / "d/new", root / "d/f");
       }},
      {"moved away", true,
       [](const ScratchDir& root) {
         std::filesystem::rename(root / "d/f", root / "d/old");
       }},
      {"deleted", true,
       [](const ScratchDir& root) { std::filesystem::remove(root / "d/f"); }},
      {"made readable", true,
       [](const ScratchDir& root) { chmod((root / "d/f").c_str(), 0644); }},
      {"created", false, [](const ScratchDir& root) { root.Write("d/f", "b"); }},
      {"its folder moved", true,
       [](const ScratchDir& root) {
         // Moving d fires the folder watch's own move event, which carries no name and so always
         // counts.
         std::filesystem::rename(root / "d", root / "e");
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ScratchDir root;
    root.MakeDirectory("d");
    // In the "created" case no file exists, so Start has to succeed on the folder watch alone.
    if (c.exists_at_start) root.Write("d/f", "a");
    std::unique_ptr<Watch> watch;
    ASSERT_TRUE(Watch::Start(root / "d/f", &watch).ok());
    EXPECT_FALSE(watch->Changed());
    c.change(root);
    EXPECT_TRUE(watch->Changed());
  }
}

TEST(Watch, IgnoresOtherFilesInTheFolder) {
  ScratchDir root;
  root.Write("f", "a");
  std::unique_ptr<Watch> watch;
  ASSERT_TRUE(Watch::Start(root / "f", &watch).ok());
  // Every event here names something other than "f", including "f.bak", which only starts with it.
  // Concerns discards events whose name is not an exact match.
  root.Write("g", "b");
  std::filesystem::rename(root / "g", root / "h");
  std::filesystem::remove(root / "h");
  root.Write("f.bak", "c");
  EXPECT_FALSE(watch->Changed());
}

TEST(Watch, FailsWithTheSystemMessageWhenNothingCanBeWatched) {
  ScratchDir root;
  std::unique_ptr<Watch> watch;
  // With the folder missing, both inotify_add_watch calls fail. The message comes from the file's
  // call, the last one to set errno.
  Status status = Watch::Start(root / "missing/f", &watch);
  EXPECT_EQ(status.message(), "inotify_add_watch " + root / "missing/f" +
                                  ": No such file or directory");
  // On failure Start leaves `out` as it was, here still null.
  EXPECT_EQ(watch, nullptr);
}

// What a watch on `path` makes of one write to it: "seen", "missed" or the
// failure to start.
std::string WatchOneWrite(const std::string& path) {
  std::unique_ptr<Watch> watch;
  Status status = Watch::Start(path, &watch);
  if (!status.ok()) return status.message();
  // The chmod is itself an attribute change, and fopen with "w" truncates the file. Either watch,
  // whichever could be set, has an event to see.
  chmod(path.c_str(), 0644);
  FILE* file = std::fopen(path.c_str(), "w");
  if (file != nullptr) std::fclose(file);
  // Changed is called once, after both changes; "missed" would mean neither watch reported
  // anything.
  return watch->Changed() ? "seen" : "missed";
}

// Permissions bind only a user without privileges, so these run as one.
TEST(Watch, NeedsPermissionOnTheFolderOrTheFileNotBoth) {
  ScratchDir root;
  root.OpenToEveryone();
  std::string result;
  // RunUnprivileged returns false when it cannot drop privileges, and the test is then skipped.
  bool ran = test::RunUnprivileged(
      [&root] {
        std::string outcomes;
        const struct {
          const char* folder;
          mode_t folder_mode;
          mode_t file_mode;
        } kCases[] = {
            {"a", 0755, 0000},  // the file unreadable: through the folder
            {"b", 0311, 0644},  // the folder unreadable: the file itself
            {"c", 0311, 0000},  // neither
        };
        for (const auto& c : kCases) {
          std::string file = root / c.folder + "/f";
          // Write takes a name relative to root, so root's path and the slash after it are cut off
          // again.
          root.Write(file.substr(root.path().size() + 1), "a");
          chmod(file.c_str(), c.file_mode);
          chmod((root / c.folder).c_str(), c.folder_mode);
          outcomes += std::string(c.folder) + ": " + WatchOneWrite(file) + "\n";
        }
        return outcomes;
      },
      &result);
  if (!ran) GTEST_SKIP() << "no user nobody to drop to";
  // In case c neither watch can be set, so Start fails with the file's permission error instead of
  // reporting seen or missed.
  EXPECT_EQ(result, "a: seen\nb: seen\nc: inotify_add_watch " + root / "c/f" +
                        ": Permission denied\n");
}

}  // namespace
}  // namespace platform::settings
