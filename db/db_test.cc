// db/db_test.cc
#include "db/db.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/settings/reader.h"
#include "platform/settings/test_files.h"

namespace db {
namespace {

using lodekit::mongodb::MongodbSim;

// Answers from a fixed map of keys; a key in `failing` fails like a settings
// file that no longer loads.
class FakeSettings : public Settings {
 public:
  std::map<std::string, std::string> texts;
  std::string failing = "\x01none";
  std::vector<std::string> keys_read;

  platform::Status ReadText(std::string_view key, std::string* out) override {
    keys_read.emplace_back(key);
    if (key == failing)
      return platform::Status::Error("load config file failed");
    auto it = texts.find(std::string(key));
    *out = it == texts.end() ? "" : it->second;
    return platform::Status();
  }
  platform::Status ReadInteger(std::string_view key, int64_t* out) override {
    keys_read.emplace_back(key);
    *out = 0;
    return platform::Status();
  }
};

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
  FakeSettings settings;
  settings.texts["mongodb.main.mongodbAddr"] = "127.0.0.1:1, 127.0.0.1:2";
  settings.texts[""] = "never read for real keys";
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
  EXPECT_EQ(settings.keys_read, kKeys);
}

TEST(DbStep, StopsBeforeAnyRecordWhenTheSettingsFail) {
  FakeSettings settings;
  settings.failing = "mongodb.main.mongodbAddr";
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
  FakeSettings settings;
  settings.texts["mongodb.main.mongodbAddr"] = "a,b";
  g_calls.clear();
  ASSERT_TRUE(InitWith(settings, FailingSetUp).ok());
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(Mgo_Main()->MongodbAddr, "127.0.0.1:27002");
}

// The step over a real reader, as the default settings reader serves it.
class ReaderSettings : public Settings {
 public:
  explicit ReaderSettings(platform::settings::Reader* reader)
      : reader_(reader) {}
  platform::Status ReadText(std::string_view key, std::string* out) override {
    return reader_->GetText(key, out);
  }
  platform::Status ReadInteger(std::string_view key, int64_t* out) override {
    return reader_->GetInteger(key, out);
  }

 private:
  platform::settings::Reader* reader_;
};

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
    platform::settings::testing::TempDir dir;
    dir.Write(c.file, c.content);
    platform::settings::Reader reader({"", "", dir.path(), dir.path()});
    ReaderSettings settings(&reader);
    g_calls.clear();
    ASSERT_TRUE(InitWith(settings, RecordSetUp).ok());
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].inputs.MongodbAddr, c.hosts);
  }
}

}  // namespace
}  // namespace db
