// platform/settings/locate_test.cc
#include "platform/settings/locate.h"

#include <gtest/gtest.h>

#include "platform/settings/test_files.h"

namespace platform::settings {
namespace {

using test::ScratchDir;

// ".json" counts because only a point before the extension is needed, and "x/config.toml" counts
// though it holds a slash. "app.yaml.bak" fails because only the end is checked, "app.YAML"
// because the match is case-sensitive, and "app.js" because js is not one of the seven.
TEST(HasKnownExtension, NeedsAPointBeforeOneOfTheSeven) {
  const struct {
    const char* name;
    bool known;
  } kCases[] = {
      {"app.yaml", true},      {"app.yml", true},       {"a.properties", true},
      {"x/config.toml", true}, {".json", true},         {"appyaml", false},
      {"app.YAML", false},     {"app.js", false},       {"config", false},
      {"yaml", false},         {"app.yaml.bak", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HasKnownExtension(c.name), c.known);
  }
}

TEST(CandidateNames, AddsTheExtensionsOnlyToANameWithoutOne) {
  EXPECT_EQ(CandidateNames("config"),
            (std::vector<std::string>{"config", "config.toml", "config.yaml",
                                      "config.yml", "config.json", "config.ini",
                                      "config.xml", "config.properties"}));
  // A name holding a directory still counts as having an extension, so it is its only candidate.
  EXPECT_EQ(CandidateNames("dir/app.ini"),
            std::vector<std::string>{"dir/app.ini"});
}

// An absolute path replaces the base, ".." above the root stays at "/", doubled slashes and "."
// pieces go, and a trailing slash is stripped from everything but "/".
TEST(AbsolutePath, JoinsAndNormalisesWithoutTrailingSlash) {
  const struct {
    const char* base;
    const char* path;
    const char* absolute;
  } kCases[] = {
      {"/w", "x", "/w/x"},      {"/w", "/abs/y/", "/abs/y"},
      {"/w/v", "../x", "/w/x"}, {"/w", "./c//d/.", "/w/c/d"},
      {"/", "", "/"},           {"/w/", "", "/w"},
      {"/", "/..", "/"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.base) + " + " + c.path);
    EXPECT_EQ(AbsolutePath(c.base, c.path), c.absolute);
  }
}

// Each case lays out files under a fresh root holding the working directory
// "wd" and the executable's directory "exe", both searched in that order.
TEST(Locate, TriesEveryPlaceForOneCandidateBeforeTheNext) {
  // Files are written empty, and expected paths are relative to the scratch root. In the first
  // case, bare "config" is found nowhere, so the second candidate "config.toml" is tried in all
  // six places. It is found under exe before "config.yaml" is ever tried in wd, since a candidate
  // outranks a directory. In "a directory named config", wd/config is a directory, so it is passed
  // over as a file and searched as the config folder.
  const struct {
    const char* what;
    std::vector<const char*> files;
    std::vector<const char*> directories;
    const char* name;  // nullptr: the default name
    const char* found;
  } kCases[] = {
      {"extension comes before directory",
       {"exe/config.toml", "wd/config.yaml"},
       {},
       nullptr,
       "exe/config.toml"},
      {"bare name before any extension",
       {"wd/config.yaml", "wd/config"},
       {},
       nullptr,
       "wd/config"},
      {"a directory named config is searched as the config folder",
       {"wd/config/config.yaml"},
       {},
       nullptr,
       "wd/config/config.yaml"},
      {"a directory with a candidate's name does not count",
       {"exe/config.toml"},
       {"wd/config.toml"},
       nullptr,
       "exe/config.toml"},
      {"manifest/config of the executable's directory",
       {"exe/manifest/config/config.json"},
       {},
       nullptr,
       "exe/manifest/config/config.json"},
      {"directly, then config/, then manifest/config",
       {"wd/manifest/config/config.ini", "wd/config/config.ini",
        "wd/config.ini"},
       {},
       nullptr,
       "wd/config.ini"},
      {"config/ before manifest/config",
       {"wd/manifest/config/config.ini", "wd/config/config.ini"},
       {},
       nullptr,
       "wd/config/config.ini"},
      {"working directory before the executable's",
       {"exe/config.xml", "wd/manifest/config/config.xml"},
       {},
       nullptr,
       "wd/manifest/config/config.xml"},
      {"a relative path as the name",
       {"wd/sub/app.yaml"},
       {},
       "sub/app.yaml",
       "wd/sub/app.yaml"},
      {"a relative path under a search directory's config folder",
       {"exe/config/sub/app.yaml"},
       {},
       "sub/app.yaml",
       "exe/config/sub/app.yaml"},
      {"a name without a known extension gets them",
       {"exe/app.properties"},
       {},
       "app",
       "exe/app.properties"},
      {"a name that is only nearly an extension gets them too",
       {"wd/appyaml.yaml"},
       {},
       "appyaml",
       "wd/appyaml.yaml"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ScratchDir root;
    root.MakeDirectory("wd");
    root.MakeDirectory("exe");
    for (const char* file : c.files) root.Write(file, "");
    for (const char* dir : c.directories) root.MakeDirectory(dir);
    // A null name means the default "config". The working directory doubles as the first search
    // directory, so its own place and its "" folder place coincide.
    Search search{c.name != nullptr ? c.name : "config",
                  root / "wd",
                  {root / "wd", root / "exe"}};
    std::string path;
    ASSERT_TRUE(Locate(search, &path).ok());
    EXPECT_EQ(path, root / c.found);
  }
}

// "my.conf" has no known extension, so the bare name is the first candidate. Because it is
// absolute, its first place is the file itself.
TEST(Locate, TakesAnAbsoluteNameAsItStands) {
  ScratchDir root;
  root.Write("elsewhere/my.conf", "");
  root.MakeDirectory("wd");
  Search search{root / "elsewhere/my.conf", root / "wd", {root / "wd"}};
  std::string path;
  ASSERT_TRUE(Locate(search, &path).ok());
  EXPECT_EQ(path, root / "elsewhere/my.conf");
}

// A FIFO is neither a regular file nor a directory, yet Locate accepts it. Locate only checks the
// path's kind and never opens it.
TEST(Locate, CountsAnythingButADirectoryAsAFile) {
  ScratchDir root;
  root.MakeFifo("config");
  Search search{"config", root.path(), {root.path()}};
  std::string path;
  ASSERT_TRUE(Locate(search, &path).ok());
  EXPECT_EQ(path, root / "config");
}

// Since "app.yaml" has a known extension it is the only candidate, and the failure uses the
// "specified config file" heading. It lists the root and its two folders.
TEST(Locate, DoesNotAddExtensionsToANameThatHasOne) {
  ScratchDir root;
  root.Write("app.yaml.toml", "");
  Search search{"app.yaml", root.path(), {root.path()}};
  std::string path;
  Status status = Locate(search, &path);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.message(),
            "specified config file \"app.yaml\" not found in resource manager "
            "or following system searching paths:\n1. " +
                root.path() + "\n2. " + root.path() + "/config\n3. " +
                root.path() + "/manifest/config");
}

TEST(NotFoundMessage, ListsEachSearchDirectoryAndItsTwoFolders) {
  // Two search directories give six numbered places. The working directory "/w" appears only
  // because it is also a search directory.
  EXPECT_EQ(NotFoundMessage({"config", "/w", {"/w", "/opt/x"}}),
            "possible config files \"config\" or "
            "\"config.toml/yaml/yml/json/ini/xml/properties\" not found in "
            "resource manager or following system searching paths:"
            "\n1. /w\n2. /w/config\n3. /w/manifest/config"
            "\n4. /opt/x\n5. /opt/x/config\n6. /opt/x/manifest/config");
  // Joining "/" with "" stays "/", and the folders become "/config" and "/manifest/config". The
  // known extension selects the shorter heading despite the slash in the name.
  EXPECT_EQ(NotFoundMessage({"conf/app.yml", "/w", {"/"}}),
            "specified config file \"conf/app.yml\" not found in resource "
            "manager or following system searching paths:"
            "\n1. /\n2. /config\n3. /manifest/config");
}

}  // namespace
}  // namespace platform::settings
