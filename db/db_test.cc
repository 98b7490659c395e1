// db/db_test.cc
#include "db/db.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/settings/reader.h"
#include "platform/settings/test_files.h"
#include "platform/settings/test_settings.h"
#include "platform/settings/test_tree.h"

namespace db {
namespace {

using lodekit::mongodb::MongodbSim;
using platform::settings::test::T;
using platform::settings::test::Table;
using platform::settings::test::TreeSettings;

TreeSettings WithHosts(const char* hosts) {
  return TreeSettings(
      Table({{"mongodb", Table({{"main", Table({{"mongodbAddr", T(hosts)}})}})},
             {"", T("never read: an empty key names nothing")}}));
}

// What each set-up saw: the record's inputs and which record Mgo_Main held.
struct SetUpCall {
  MongodbSim inputs;
  const MongodbSim* mgo_main;
  const MongodbSim* record;
};
std::vector<SetUpCall> g_calls;

void RecordSetUp(MongodbSim* record) {
  g_calls.push_back({*record, Mgo_Main(), record});
}

TEST(DbStep, SetsUpTheConfiguredRecordThenLeavesTheDefaultInMgoMain) {
  TreeSettings settings = WithHosts("127.0.0.1:1, 127.0.0.1:2");
  g_calls.clear();
  ASSERT_TRUE(InitWith(settings, RecordSetUp).ok());

  ASSERT_EQ(g_calls.size(), 2u);
  const MongodbSim& first = g_calls[0].inputs;
  EXPECT_EQ(first.MongodbAddr, "127.0.0.1:1, 127.0.0.1:2");
  EXPECT_EQ(first.Size, 0);
  EXPECT_EQ(first.ReplSet, "");
  EXPECT_FALSE(first.Direct);
  EXPECT_EQ(g_calls[0].mgo_main, g_calls[0].record);  // stored before set-up

  const MongodbSim& second = g_calls[1].inputs;
  EXPECT_EQ(second.MongodbAddr, "127.0.0.1:27002");
  EXPECT_EQ(second.Size, 10);
  EXPECT_EQ(second.DbName, "zvk_data");
  EXPECT_EQ(second.UserName, "");
  EXPECT_EQ(second.Password, "");
  EXPECT_EQ(second.ReplSet, "");
  EXPECT_FALSE(second.Direct);
  EXPECT_EQ(g_calls[1].mgo_main, g_calls[1].record);
  EXPECT_NE(g_calls[0].record, g_calls[1].record);
  EXPECT_EQ(Mgo_Main(), g_calls[1].record);

  const std::vector<std::string> kKeys = {"mongodb.main.mongodbAddr", "", "",
                                          "", ""};
  EXPECT_EQ(settings.keys_read(), kKeys);
}

TEST(DbStep, StopsBeforeAnyRecordWhenTheSettingsFail) {
  TreeSettings settings = WithHosts("127.0.0.1:1");
  settings.FailAt("mongodb.main.mongodbAddr", "load config file failed");
  g_calls.clear();
  const MongodbSim* before = Mgo_Main();
  platform::Status s = InitWith(settings, RecordSetUp);
  EXPECT_EQ(s.message(), "load config file failed");
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(Mgo_Main(), before);
}

void FailingSetUp(MongodbSim* record) {
  RecordSetUp(record);
  record->C = nullptr;  // a failed connect leaves C empty; the step goes on
}

TEST(DbStep, AFailedFirstSetUpDoesNotStopTheStep) {
  TreeSettings settings = WithHosts("a,b");
  g_calls.clear();
  ASSERT_TRUE(InitWith(settings, FailingSetUp).ok());
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(Mgo_Main()->MongodbAddr, "127.0.0.1:27002");
}

// The step over a real reader, as at start-up.
TEST(DbStep, TakesTheHostListAsTheSettingReadAsText) {
  const struct {
    const char* file;
    const char* content;
    const char* hosts;
  } kCases[] = {
      {"config.json",
       R"({"mongodb":{"main":{"mongodbAddr":"127.0.0.1:1,127.0.0.1:2"}}})",
       "127.0.0.1:1,127.0.0.1:2"},
      {"config.json", R"({"mongodb":{"main":{"mongodbAddr":27017}}})", "27017"},
      {"config.json", R"({"mongodb":{"main":{"mongodbAddr":["a:1", "b"]}}})",
       R"(["a:1","b"])"},
      {"config.json", R"({"mongodb":{"main":{"mongodbAddr":null}}})", ""},
      {"config.yaml", "mongodb:\n  main:\n    mongodbAddr: 1.50\n", "1.5"},
      {"config.ini", "[mongodb]\nmain.mongodbAddr = a:1\n", ""},
      {"config.properties", "mongodb.main.mongodbAddr = a:1\n", ""},
      {"config.json", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.content);
    platform::settings::test::ScratchDir dir;
    dir.Write(c.file, c.content);
    platform::settings::Reader reader({"", "", dir.path(), dir.path()});
    g_calls.clear();
    ASSERT_TRUE(InitWith(reader, RecordSetUp).ok());
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].inputs.MongodbAddr, c.hosts);
  }
}

}  // namespace
}  // namespace db
