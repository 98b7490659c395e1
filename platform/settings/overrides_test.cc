// platform/settings/overrides_test.cc
#include "platform/settings/overrides.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::settings {
namespace {

TEST(ReadOverrides, CommandLineWinsOverTheEnvironmentOverrideByOverride) {
  // Each override falls back on its own: with only "--config-dir=conf" given, the file still comes
  // from the environment. "--config-file=" gives an empty value, so the environment file fills it,
  // while an empty env_dir leaves the directory empty. A bare "--config-file" never takes the
  // following argument as its value.
  const struct {
    const char* what;
    std::vector<const char*> args;  // after the program name
    const char* env_file;
    const char* env_dir;
    const char* file;
    const char* directory;
  } kCases[] = {
      {"nothing given", {}, nullptr, nullptr, "", ""},
      {"environment only", {}, "e.toml", "/e", "e.toml", "/e"},
      {"command line only",
       {"--config-file=c.yaml", "--config-dir=conf"},
       nullptr,
       nullptr,
       "c.yaml",
       "conf"},
      {"command line over environment",
       {"--config-file=c.yaml", "--config-dir=conf"},
       "e.toml",
       "/e",
       "c.yaml",
       "conf"},
      {"each override on its own",
       {"--config-dir=conf"},
       "e.toml",
       "/e",
       "e.toml",
       "conf"},
      {"the last of each wins",
       {"--config-file=a", "--config-file=b"},
       nullptr,
       nullptr,
       "b",
       ""},
      {"empty values count as not given",
       {"--config-file="},
       "e.toml",
       "",
       "e.toml",
       ""},
      {"other arguments are ignored",
       {"x", "--config-file", "c", "--config-files=d", "-config-dir=e",
        "--config-dir"},
       nullptr,
       nullptr,
       "",
       ""},
      {"a value may hold = and blanks",
       {"--config-file=a=b c.ini"},
       nullptr,
       nullptr,
       "a=b c.ini",
       ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A program name is put first because ReadOverrides starts reading at argv[1].
    std::vector<const char*> argv = {"fieldsift"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // argv.data() is a const char**, which converts to the const char* const* parameter. The count
    // includes the program name.
    Overrides got = ReadOverrides(static_cast<int>(argv.size()), argv.data(),
                                  c.env_file, c.env_dir);
    EXPECT_EQ(got.file, c.file);
    EXPECT_EQ(got.directory, c.directory);
  }
}

}  // namespace
}  // namespace platform::settings
