// platform/settings/default_reader_test.cc: the process-wide reader, in a
// test binary of its own since it can be set up only once.
#include "platform/settings/default_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/settings/test_files.h"

namespace platform::settings {
namespace {

using test::ScratchDir;

TEST(DefaultReader, IsMadeOnceFromTheRecordedOverrides) {
  ScratchDir root;
  std::filesystem::current_path(root.path());  // the name is tried here first
  root.Write("conf/app.json", R"({"k": "from the command line"})");
  root.Write("env/app.json", R"({"k": "from the environment"})");
  // Overridden by the command line, so never looked at: were it used, the
  // missing directory would make every read fail.
  setenv("FIELDSIFT_CONFIG_DIR", (root / "missing").c_str(), 1);
  setenv("FIELDSIFT_CONFIG_FILE", "app.json", 1);
  std::string dir_option = "--config-dir=" + root / "conf";
  char* argv[] = {const_cast<char*>("fieldsift"), dir_option.data()};
  SetOverrides(2, argv);

  Reader& reader = DefaultReader();
  std::string text;
  ASSERT_TRUE(GetText(reader, "k", &text).ok());
  EXPECT_EQ(text, "from the command line");

  std::string late_option = "--config-dir=" + root / "env";
  char* late_argv[] = {const_cast<char*>("fieldsift"), late_option.data()};
  SetOverrides(2, late_argv);
  EXPECT_EQ(&DefaultReader(), &reader);
  ASSERT_TRUE(GetText(DefaultReader(), "k", &text).ok());
  EXPECT_EQ(text, "from the command line");
}

}  // namespace
}  // namespace platform::settings
