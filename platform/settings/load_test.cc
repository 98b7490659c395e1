// platform/settings/load_test.cc
#include "platform/settings/load.h"

#include <gtest/gtest.h>

namespace platform::settings {
namespace {

// Gives the looked-up value as text on success, or "error: " followed by the status message on
// failure. This lets success and failure cases share one expected-string column.
std::string ParsedText(std::string_view path, std::string_view text,
                       std::string_view key) {
  Value root;
  Status status = ParseText(path, text, &root);
  return status.ok() ? AsText(Lookup(root, key)) : "error: " + status.message();
}

// Without a known extension, the first format that parses the content into
// a table wins. Each case's number text or key case shows which one it was:
// JSON keeps 1.50, YAML and TOML write 1.5, properties lower-case keys.
TEST(ParseText, RecognisesTheFormatFromTheContent) {
  // Every case uses the path "/d/config", which has no point, so ParseByContent picks the format.
  // A format that parses but gives no table, such as YAML reading "[a]\nn = 1.50", is passed over
  // for the next one. In the last case none of the six gives a table, so its fixed message comes
  // back.
  const struct {
    const char* format;
    const char* text;
    const char* key;
    const char* read;
  } kCases[] = {
      {"JSON (YAML would also take it)", R"({"a": {"n": 1.50}})", "a.n",
       "1.50"},
      {"XML", "<r><k>v</k></r>", "r.k", "v"},
      {"YAML", "a:\n  n: 1.50\n", "a.n", "1.5"},
      {"TOML (a YAML text, not a table)", "[a]\nn = 1.50\n", "a.n", "1.5"},
      {"INI (not valid TOML)", "[s]\nk = v w\n", "s.k", "v w"},
      {"properties (no INI section)", "a.K v w\n", "a.k", "v w"},
      {"nothing", "k=\\uZZZZ\n", "k",
       "error: unsupported type \"\" for loading"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(ParsedText("/d/config", c.text, c.key), c.read);
  }
}

// The extension decides even for JSON text: read as YAML, 1.50 comes back as 1.5, while json and
// js keep 1.50. In "/d.json/config" the last point comes before the last slash, so there is no
// extension. JSON then fails on "n: 1.50" and YAML takes it.
TEST(ParseText, FollowsTheExtensionWhateverTheContent) {
  const struct {
    const char* path;
    const char* text;
    const char* key;
    const char* read;
  } kCases[] = {
      {"/d/config.yaml", R"({"n": 1.50})", "n", "1.5"},
      {"/d/config.yml", R"({"n": 1.50})", "n", "1.5"},
      {"/d/app.js", R"({"n": 1.50})", "n", "1.50"},
      {"/d/config.json", R"({"n": 1.50})", "n", "1.50"},
      {"/d/config.toml", "n = 1.50", "n", "1.5"},
      {"/d/config.ini", "[s]\nn = 1.50", "s.n", "1.50"},
      {"/d/config.xml", "<r><n>1.50</n></r>", "r.n", "1.50"},
      {"/d/config.properties", "a.N = 1.50", "a.n", "1.50"},
      {"/d.json/config", "n: 1.50", "n", "1.5"},  // a folder's point is no
                                                  // extension
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ParsedText(c.path, c.text, c.key), c.read);
  }
}

TEST(ParseText, KeepsTheParserMessageOnFailure) {
  // A key outside any section is rejected by the INI parser. ParseText passes that message on as
  // it is, starting "ini: " and without the file name, which only LoadFile adds.
  std::string got = ParsedText("/d/config.ini", "k = v\n", "k");
  EXPECT_TRUE(got.starts_with("error: ini: ")) << got;
}

TEST(ParseText, TakesADocumentOfNullAsAnEmptyTable) {
  Value root;
  // A document holding only a comment parses as null, and ParseText turns a null root into an
  // empty table.
  ASSERT_TRUE(ParseText("/d/config.yaml", "# only a comment\n", &root).ok());
  EXPECT_EQ(root, Value::EmptyTable());
}

}  // namespace
}  // namespace platform::settings
