// platform/settings/watch_test.cc
#include "platform/settings/watch.h"

#include <gtest/gtest.h>

#include "platform/settings/test_files.h"

namespace platform::settings {
namespace {

using test::ScratchDir;

TEST(Watch, SeesAChangeAndKeepsSeeingIt) {
  ScratchDir root;
  root.Write("f", "a");
  std::unique_ptr<Watch> watch;
  ASSERT_TRUE(Watch::Start(root / "f", &watch).ok());
  EXPECT_FALSE(watch->Changed());
  root.Write("f", "b");
  EXPECT_TRUE(watch->Changed());
  EXPECT_TRUE(watch->Changed());
}

TEST(Watch, FailsWithTheSystemMessage) {
  ScratchDir root;
  std::unique_ptr<Watch> watch;
  Status status = Watch::Start(root / "missing", &watch);
  EXPECT_EQ(status.message(), "inotify_add_watch " + root / "missing" +
                                  ": No such file or directory");
  EXPECT_EQ(watch, nullptr);
}

}  // namespace
}  // namespace platform::settings
