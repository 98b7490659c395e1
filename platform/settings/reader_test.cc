// platform/settings/reader_test.cc
#include "platform/settings/reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/settings/test_files.h"

namespace platform::settings {
namespace {

using test::ScratchDir;

// A reader whose working directory is ROOT/wd and whose executable lives in
// ROOT/exe, so no test looks at the real working directory.
ReaderOptions Under(const ScratchDir& root, std::string file = "",
                    std::string directory = "") {
  // Both directories are made even when a test writes no file into them, so every search directory
  // exists and only the files a case writes decide what the reader finds.
  root.MakeDirectory("wd");
  root.MakeDirectory("exe");
  ReaderOptions options;
  options.file = std::move(file);
  options.directory = std::move(directory);
  options.working_dir = root / "wd";
  options.executable_dir = root / "exe";
  return options;
}

// A failed read becomes the text "error: " plus its message, so each expectation compares one
// string whether the read succeeded or not; a missing key comes back as "".
std::string TextAt(Reader& reader, std::string_view key) {
  std::string text;
  Status status = GetText(reader, key, &text);
  return status.ok() ? text : "error: " + status.message();
}

// Three numbered lines for one search directory: the directory itself, then dir/config, then
// dir/manifest/config. For example, SearchLines("/r/wd", 1) gives "\n1. /r/wd\n2. /r/wd/config\n3.
// /r/wd/manifest/config", and a second directory starts at 4 to continue the count.
std::string SearchLines(const std::string& dir, int first_number) {
  return "\n" + std::to_string(first_number) + ". " + dir + "\n" +
         std::to_string(first_number + 1) + ". " + dir + "/config\n" +
         std::to_string(first_number + 2) + ". " + dir + "/manifest/config";
}

// The heading expected before the search list when no file override names the file.
const char kPossibleHeading[] =
    "possible config files \"config\" or "
    "\"config.toml/yaml/yml/json/ini/xml/properties\" not found in resource "
    "manager or following system searching paths:";

TEST(Reader, ReadsDottedKeysAsTextIntegerAndRawValue) {
  ScratchDir root;
  ReaderOptions options = Under(root);
  root.Write("wd/config.json",
             R"({"mongodb": {"main": {"mongodbAddr": "a:1,b:2"}},
                 "size": 12, "ratio": 1.50, "hosts": ["x", "y"]})");
  Reader reader(options);
  EXPECT_EQ(TextAt(reader, "mongodb.main.mongodbAddr"), "a:1,b:2");
  // The number keeps its text as the file gave it, so 1.50 is not shortened to 1.5.
  EXPECT_EQ(TextAt(reader, "ratio"), "1.50");
  // A list read as text comes back as compact JSON, with no spaces after the comma.
  EXPECT_EQ(TextAt(reader, "hosts"), R"(["x","y"])");
  EXPECT_EQ(TextAt(reader, "missing.key"), "");
  int64_t size = 0;
  ASSERT_TRUE(GetInteger(reader, "size", &size).ok());
  EXPECT_EQ(size, 12);
  Value hosts;
  // List pieces count from 0, so "hosts.1" selects the second element.
  ASSERT_TRUE(reader.Get("hosts.1", &hosts).ok());
  EXPECT_EQ(hosts, Value::Text("y"));
  // A member that is not there is no failure: Get succeeds and overwrites `hosts` with null.
  ASSERT_TRUE(reader.Get("mongodb.nothing", &hosts).ok());
  EXPECT_TRUE(hosts.is_null());
}

// Each file holds {"from": "<its own relative path>"}, so the value read
// tells which one was loaded.
TEST(Reader, FollowsTheOverrides) {
  // In each case, `files` are written under the scratch root, the two overrides are passed to the
  // reader, and `loaded` names the file whose "from" value the reader should return.
  const struct {
    const char* what;
    std::vector<const char*> files;
    const char* file_override;
    const char* directory_override;  // "/x" stands for ROOT/x
    const char* loaded;
  } kCases[] = {
      {"no override: working directory first",
       {"exe/config.json", "wd/config.json"},
       "",
       "",
       "wd/config.json"},
      {"no override: then the executable's directory",
       {"exe/config/config.json"},
       "",
       "",
       "exe/config/config.json"},
      {"a file name",
       {"wd/config.json", "exe/app.json"},
       "app",
       "",
       "exe/app.json"},
      {"a file name with an extension of its own",
       {"wd/settings.js"},
       "settings.js",
       "",
       "wd/settings.js"},
      {"a relative directory replaces the search directories",
       {"exe/config.json", "wd/conf/manifest/config/config.json"},
       "",
       "conf",
       "wd/conf/manifest/config/config.json"},
      {"the name relative to the working directory is still tried first",
       {"wd/config.json", "wd/conf/config.json"},
       "",
       "conf",
       "wd/config.json"},
      {"an absolute directory",
       {"exe/config.json", "other/config.json"},
       "",
       "/other",
       "other/config.json"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh scratch root, so files written by one case cannot be found by the
    // next.
    ScratchDir root;
    std::string directory = c.directory_override;
    // An override such as "/other" is rebased to ROOT/other, so it stays absolute while pointing
    // inside this case's scratch root.
    if (directory.starts_with("/")) directory = root.path() + directory;
    ReaderOptions options = Under(root, c.file_override, directory);
    for (const char* file : c.files) {
      // Each file records its own relative path, for example {"from": "wd/config.json"}.
      root.Write(file, std::string(R"({"from": ")") + file + "\"}");
    }
    Reader reader(options);
    EXPECT_EQ(TextAt(reader, "from"), c.loaded);
  }
}

TEST(Reader, NamesEverySearchDirectoryWhenNothingIsFound) {
  ScratchDir root;
  // The working and executable directories differ here, so both are listed: wd's lines are
  // numbered 1 to 3 and exe's 4 to 6.
  Reader both(Under(root));
  EXPECT_EQ(TextAt(both, "k"), "error: " + std::string(kPossibleHeading) +
                                   SearchLines(root / "wd", 1) +
                                   SearchLines(root / "exe", 4));

  ReaderOptions same = Under(root);
  // The executable directory is the working directory written with a trailing slash; the expected
  // message lists it once, so the two spellings must count as one directory.
  same.executable_dir = root / "wd/";
  Reader once(same);
  EXPECT_EQ(TextAt(once, "k"), "error: " + std::string(kPossibleHeading) +
                                   SearchLines(root / "wd", 1));

  root.MakeDirectory("wd/conf");
  // With a file override and the relative directory "./conf/", the heading names the file and only
  // ROOT/wd/conf is searched, listed without the "./" or the trailing slash.
  Reader overridden(Under(root, "app.ini", "./conf/"));
  EXPECT_EQ(TextAt(overridden, "k"),
            "error: specified config file \"app.ini\" not found in resource "
            "manager or following system searching paths:" +
                SearchLines(root / "wd/conf", 1));
}

TEST(Reader, RefusesADirectoryOverrideThatIsNoDirectory) {
  ScratchDir root;
  root.Write("wd/config.json", R"({"k": "v"})");
  root.Write("wd/plain.txt", "");
  // The relative override "nope" is reported joined to the working directory.
  Reader missing(Under(root, "", "nope"));
  EXPECT_EQ(TextAt(missing, "k"), "error: config directory \"" +
                                      root / "wd/nope" + "\" does not exist");
  // Unusable for good: making the directory afterwards changes nothing.
  root.MakeDirectory("wd/nope");
  // The second read still fails with the same message after the directory exists, so this failure
  // is not retried the way a missing file is.
  EXPECT_EQ(TextAt(missing, "k"), "error: config directory \"" +
                                      root / "wd/nope" + "\" does not exist");

  // An absolute override that names a regular file rather than a directory.
  Reader file(Under(root, "", root / "wd/plain.txt"));
  EXPECT_EQ(TextAt(file, "k"), "error: config directory \"" +
                                   root / "wd/plain.txt" +
                                   "\" is not a directory");
}

TEST(Reader, CountsAnEmptyOrUnreadableFileAsEmptySettings) {
  const struct {
    const char* what;
    const char* name;
    const char* content;  // nullptr: a FIFO with no writer
  } kCases[] = {
      {"empty json", "config.json", ""},
      {"empty, format from content", "config", ""},
      {"only a byte-order mark", "config.toml", "\xEF\xBB\xBF"},
      {"a FIFO, which must not block", "config.yaml", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ScratchDir root;
    ReaderOptions options = Under(root);
    std::string file = std::string("wd/") + c.name;
    // A null `content` makes a FIFO with no writer, whose plain open for reading would block; the
    // case expects the read to return anyway.
    c.content != nullptr ? root.Write(file, c.content) : root.MakeFifo(file);
    Reader reader(options);
    // Starting from a non-null text shows that Get really replaced the value with null instead of
    // leaving it alone.
    Value value = Value::Text("unchanged");
    ASSERT_TRUE(reader.Get("k", &value).ok());
    EXPECT_TRUE(value.is_null());
  }
}

// A regular file whose read fails: /proc/self/mem opens, but reading at
// offset 0 (never mapped) fails with EIO. Permissions would not do, since
// the tests may run as root.
TEST(Reader, CountsAFileWhoseReadFailsAsEmptySettings) {
  ScratchDir root;
  // The file override is an absolute path, so it is expected to be used as it stands rather than
  // joined to a search directory.
  Reader reader(Under(root, "/proc/self/mem"));
  Value value = Value::Text("unchanged");
  ASSERT_TRUE(reader.Get("k", &value).ok());
  EXPECT_TRUE(value.is_null());
}

TEST(Reader, SkipsALeadingByteOrderMark) {
  ScratchDir root;
  ReaderOptions options = Under(root);
  root.Write("wd/config.json", "\xEF\xBB\xBF{\"k\": \"v\"}");
  Reader reader(options);
  EXPECT_EQ(TextAt(reader, "k"), "v");
}

TEST(Reader, ReportsAParseFailureWithTheFullPath) {
  ScratchDir root;
  ReaderOptions options = Under(root);
  // Only the file under wd/config exists, so the expected message must carry that full path, not
  // just the file name.
  root.Write("wd/config/config.json", "{\"k\": ");
  Reader reader(options);
  std::string got = TextAt(reader, "k");
  std::string expected_start = "error: load config file \"" +
                               root / "wd/config/config.json" +
                               "\" failed: json: ";
  // Only the prefix is compared because the parser's own detail after "json: " is not fixed here;
  // the next line checks that some detail follows.
  EXPECT_EQ(got.substr(0, expected_start.size()), expected_start) << got;
  EXPECT_GT(got.size(), expected_start.size());
}

TEST(Reader, ReportsContentOfNoFormatAsUnsupported) {
  ScratchDir root;
  ReaderOptions options = Under(root);
  // The file has no extension, so nothing but its content can give a format; the expected message
  // reports the load as unsupported.
  root.Write("exe/config", "k=\\uZZZZ\n");
  Reader reader(options);
  EXPECT_EQ(TextAt(reader, "k"), "error: load config file \"" +
                                     root / "exe/config" +
                                     "\" failed: unsupported type \"\" for "
                                     "loading");
}

TEST(Reader, KeepsANonTableRoot) {
  ScratchDir root;
  ReaderOptions options = Under(root);
  root.Write("wd/config.json", "[10, [20, 21]]");
  Reader reader(options);
  // The root is a list: "1.0" selects element 1, which is [20, 21], and then that list's element
  // 0, which is 20. The piece "k" selects nothing from a list.
  EXPECT_EQ(TextAt(reader, "1.0"), "20");
  EXPECT_EQ(TextAt(reader, "k"), "");
}

// inotify queues a local file's event before the write or rename returns,
// so the read that follows sees it without waiting.
TEST(Reader, LoadsTheFileAgainAfterItChanges) {
  ScratchDir root;
  ReaderOptions options = Under(root);
  root.Write("wd/config.json", R"({"k": "1"})");
  Reader reader(options);
  EXPECT_EQ(TextAt(reader, "k"), "1");
  // A second read with the file unchanged gives the same value.
  EXPECT_EQ(TextAt(reader, "k"), "1");

  root.Write("wd/config.json", R"({"k": "2"})");  // rewritten in place
  EXPECT_EQ(TextAt(reader, "k"), "2");

  {
    // Held open, the replaced file lives on; only its link count changes.
    std::ifstream still_open(root / "wd/config.json");
    root.Write("wd/new.json", R"({"k": "3"})");
    std::filesystem::rename(root / "wd/new.json", root / "wd/config.json");
    EXPECT_EQ(TextAt(reader, "k"), "3");
  }

  // Once wd's file is gone, the search falls through to the executable directory.
  std::filesystem::remove(root / "wd/config.json");
  root.Write("exe/config.json", R"({"k": "4"})");
  EXPECT_EQ(TextAt(reader, "k"), "4");

  std::filesystem::remove(root / "exe/config.json");
  // Only the first 30 characters are compared: the start of the not-found message, whose search
  // list depends on the scratch path.
  EXPECT_EQ(TextAt(reader, "k").substr(0, 30),
            "error: possible config files \"");
  // The read after a failure searches again and finds the working directory's file once more.
  root.Write("wd/config.json", R"({"k": "5"})");
  EXPECT_EQ(TextAt(reader, "k"), "5");
}

// Permissions bind only a user without privileges, so this runs as one.
TEST(Reader, LoadsAnUnreadableFileAsEmptySettingsAndWatchesIt) {
  ScratchDir root;
  // The scenario may run as another user, who must be able to make wd, exe and the files inside
  // the scratch root.
  root.OpenToEveryone();
  std::string result;
  bool ran = test::RunUnprivileged(
      [&root] {
        // The reader exists before the file does; its first read comes only after the file is made
        // unreadable.
        Reader reader(Under(root));
        std::string file = root / "wd/config.json";
        root.Write("wd/config.json", R"({"k": "1"})");
        // The first read finds the file but cannot read it, and the expected "[]" counts that as
        // empty settings.
        chmod(file.c_str(), 0);
        std::string seen = "[" + TextAt(reader, "k") + "]";
        // Only the mode changes here; the expected "[1]" shows that this counts as a change, and
        // the file is loaded again.
        chmod(file.c_str(), 0644);
        seen += "[" + TextAt(reader, "k") + "]";
        root.Write("wd/config.json", R"({"k": "2"})");
        seen += "[" + TextAt(reader, "k") + "]";
        // An editor's save: a new file renamed over the old one.
        root.Write("wd/new.json", R"({"k": "3"})");
        std::filesystem::rename(root / "wd/new.json", file);
        seen += "[" + TextAt(reader, "k") + "]";
        root.Write("wd/new.json", R"({"k": "4"})");
        // A replacement that is unreadable from the start gives empty settings again, the final
        // "[]".
        chmod((root / "wd/new.json").c_str(), 0);
        std::filesystem::rename(root / "wd/new.json", file);
        seen += "[" + TextAt(reader, "k") + "]";
        return seen;
      },
      &result);
  // Running as root with no user nobody runs nothing, so the test is skipped rather than passed.
  if (!ran) GTEST_SKIP() << "no user nobody to drop to";
  EXPECT_EQ(result, "[][1][2][3][]");
}

}  // namespace
}  // namespace platform::settings
