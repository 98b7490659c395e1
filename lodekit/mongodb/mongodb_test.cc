// lodekit/mongodb/mongodb_test.cc: the options a record turns into, what
// InitPool writes into the record, and its failure line.
#include "lodekit/mongodb/mongodb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace lodekit::mongodb {
namespace {

using platform::Status;
using platform::context::Context;
using platform::mongo::Client;
using platform::mongo::ClientOptions;
using std::chrono::hours;
using std::chrono::seconds;
using testing::MatchesRegex;

constexpr char kLinePrefix[] =
    "[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} ";
constexpr char kMultipleHosts[] =
    "a direct connection cannot be made if multiple hosts are specified";

// Hands out `client`, or fails with `error` when it is set; keeps what it got.
class FakeConnector : public platform::mongo::Connector {
 public:
  Status Connect(const Context& ctx, const ClientOptions& options,
                 Client** out) override {
    bool record_ready = watched != nullptr && watched->pool != nullptr &&
                        watched->Ctx && watched->ShortCtx &&
                        watched->C == nullptr;
    calls.push_back({ctx, options, record_ready});
    if (!error.empty()) return Status::Error(error);
    *out = client;
    return Status();
  }

  struct Call {
    Context ctx;
    ClientOptions options;
    bool record_ready;  // pool, Ctx and ShortCtx set, C still empty
  };
  const MongodbSim* watched = nullptr;
  std::vector<Call> calls;
  std::string error;
  // A token, never dereferenced: the real type is opaque here.
  Client* client = reinterpret_cast<Client*>(&calls);
};

std::string CaptureInitPool(MongodbSim* record) {
  testing::internal::CaptureStderr();
  record->InitPool();
  return testing::internal::GetCapturedStderr();
}

TEST(BuildClientOptions, DirectFlagFollowsDirectAndReplicaSet) {
  const struct {
    bool direct;
    std::string repl_set;
    std::optional<bool> expected;
  } kCases[] = {{true, "", true},
                {true, "rs0", false},
                {false, "rs0", false},
                {false, "", std::nullopt}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.direct << " '" << c.repl_set << "'");
    MongodbSim record;
    record.MongodbAddr = "127.0.0.1:1";
    record.ReplSet = c.repl_set;
    record.Direct = c.direct;
    ClientOptions opts = BuildClientOptions(record);
    EXPECT_EQ(opts.direct, c.expected);
    EXPECT_EQ(opts.replica_set.has_value(), !c.repl_set.empty());
    if (opts.replica_set) {
      EXPECT_EQ(*opts.replica_set, c.repl_set);
    }
  }
}

TEST(BuildClientOptions, SplitsTheHostListAtEveryComma) {
  const struct {
    std::string addr;
    std::vector<std::string> hosts;
  } kCases[] = {
      {"", {""}},
      {",a", {"", "a"}},
      {"a,", {"a", ""}},
      {"a,,b", {"a", "", "b"}},
      {" a, b ", {" a", " b "}},
      {"LOCALHOST:27002,Example", {"LOCALHOST:27002", "Example"}},
      {",", {"", ""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.addr);
    MongodbSim record;
    record.MongodbAddr = c.addr;
    EXPECT_EQ(BuildClientOptions(record).hosts, c.hosts);
  }
}

TEST(BuildClientOptions, SetsACredentialOnlyWithUserAndPassword) {
  const struct {
    std::string user, password;
    bool has_credential;
  } kCases[] = {
      {"u", "p", true}, {"u", "", false}, {"", "p", false}, {"", "", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.user + "/" + c.password);
    MongodbSim record;
    record.UserName = c.user;
    record.Password = c.password;
    ClientOptions opts = BuildClientOptions(record);
    ASSERT_EQ(opts.credential.has_value(), c.has_credential);
    if (!c.has_credential) continue;
    EXPECT_EQ(opts.credential->user_name, "u");
    EXPECT_EQ(opts.credential->password, "p");
  }
}

TEST(BuildClientOptions, SetsSizeAndTheFixedOptions) {
  const struct {
    int64_t size;
    uint64_t max_pool_size;
  } kCases[] = {{0, 0}, {10, 10}, {-1, 0}, {INT64_MAX, 9223372036854775807u}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    MongodbSim record;
    record.Size = c.size;
    ClientOptions opts = BuildClientOptions(record);
    EXPECT_EQ(opts.max_pool_size, c.max_pool_size);
    EXPECT_EQ(opts.connect_timeout.count(), 3000000000);
    EXPECT_EQ(opts.max_idle_time.count(), 7200000000000);
    EXPECT_TRUE(opts.arrays_as_generic_lists);
  }
}

TEST(InitPool, WritesPoolAndContextsBeforeConnectingWithShortCtx) {
  for (int64_t size : {0, 10, -3}) {
    SCOPED_TRACE(size);
    FakeConnector connector;
    MongodbSim record;
    record.MongodbAddr = "127.0.0.1:1";
    record.Size = size;
    connector.watched = &record;
    auto before = std::chrono::steady_clock::now();
    InitPoolWith(connector, &record);
    auto after = std::chrono::steady_clock::now();

    ASSERT_NE(record.pool, nullptr);
    EXPECT_EQ(record.pool->capacity(),
              size > 0 ? static_cast<uint64_t>(size) : 0u);
    EXPECT_EQ(record.pool->size(), 0u);
    ASSERT_TRUE(record.Ctx && record.ShortCtx);
    EXPECT_GE(*record.Ctx->deadline(), before + hours(99999));
    EXPECT_LE(*record.Ctx->deadline(), after + hours(99999));
    EXPECT_GE(*record.ShortCtx->deadline(), before + seconds(60));
    EXPECT_LE(*record.ShortCtx->deadline(), after + seconds(60));
    EXPECT_FALSE(record.ShortCtx->Done());
    EXPECT_FALSE(record.Ctx->Done());

    ASSERT_EQ(connector.calls.size(), 1u);
    EXPECT_TRUE(connector.calls[0].record_ready);
    EXPECT_EQ(connector.calls[0].ctx.deadline(), record.ShortCtx->deadline());
    EXPECT_EQ(connector.calls[0].options.hosts,
              std::vector<std::string>{"127.0.0.1:1"});
    EXPECT_EQ(record.C, connector.client);
  }
}

TEST(InitPool, FailedConnectLogsOneLineAndLeavesCAsItWas) {
  FakeConnector connector;
  MongodbSim record;
  record.MongodbAddr = "127.0.0.1:1";
  InitPoolWith(connector, &record);
  Client* first_client = record.C;
  platform::queue::BoundedQueue* first_pool = record.pool;
  auto first_deadline = record.ShortCtx->deadline();

  connector.error = "no good";
  testing::internal::CaptureStderr();
  InitPoolWith(connector, &record);
  std::string output = testing::internal::GetCapturedStderr();

  EXPECT_THAT(output, MatchesRegex(std::string(kLinePrefix) +
                                   "mgo init error: no good\n"));
  EXPECT_EQ(record.C, first_client);
  EXPECT_NE(record.pool, first_pool);  // replaced, the old one kept alive
  EXPECT_EQ(first_pool->capacity(), 0u);
  EXPECT_GE(record.ShortCtx->deadline(), first_deadline);
  EXPECT_EQ(connector.calls.size(), 2u);
}

TEST(InitPool, ReportsTheClientsRefusalsWithTheirTexts) {
  const struct {
    std::string addr, password;
    bool direct;
    std::string text;
  } kCases[] = {
      {"127.0.0.1:1,127.0.0.1:2", "", true, kMultipleHosts},
      {"127.0.0.1:1,", "", true, kMultipleHosts},
      {",", "", true, kMultipleHosts},
      {"127.0.0.1:1", "QZ\tQZ", false,
       "failed to create internal authenticator: error SASLprepping password: "
       "prohibited character"},
      {"127.0.0.1:1,", "QZ\tQZ", true, kMultipleHosts},  // both faults
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.addr);
    MongodbSim record;
    record.MongodbAddr = c.addr;
    record.UserName = "QZuser";
    record.Password = c.password;
    record.Direct = c.direct;
    std::string output = CaptureInitPool(&record);
    EXPECT_THAT(output, MatchesRegex(std::string(kLinePrefix) +
                                     "mgo init error: " + c.text + "\n"));
    EXPECT_EQ(output.find_first_of("QZ\t"), std::string::npos);
    EXPECT_EQ(record.C, nullptr);
    EXPECT_NE(record.pool, nullptr);
    EXPECT_TRUE(record.Ctx.has_value());
    EXPECT_TRUE(record.ShortCtx.has_value());
  }
}

TEST(InitPool, RefusesAHostListOfMoreThanAHundredPieces) {
  std::string hundred = "127.0.0.1:1";
  for (int port = 2; port <= 100; ++port)
    hundred += ",127.0.0.1:" + std::to_string(port);
  MongodbSim at_limit;
  at_limit.MongodbAddr = hundred;
  EXPECT_EQ(CaptureInitPool(&at_limit), "");
  EXPECT_NE(at_limit.C, nullptr);

  // Empty pieces count: a trailing separator makes the 101st.
  for (const std::string& addr : {hundred + ",", std::string(100, ',')}) {
    MongodbSim record;
    record.MongodbAddr = addr;
    EXPECT_THAT(CaptureInitPool(&record),
                MatchesRegex(std::string(kLinePrefix) +
                             "mgo init error: too many hosts: 101 "
                             "\\(at most 100\\)\n"));
    EXPECT_EQ(record.C, nullptr);
    EXPECT_NE(record.pool, nullptr);
  }
}

TEST(InitPool, ConnectsSilentlyWhenNoServerCanAnswer) {
  const char* kAddrs[] = {"127.0.0.1:1", "", "127.0.0.1:99999,not/a/host",
                          "127.0.0.1:1,"};
  for (const char* addr : kAddrs) {
    SCOPED_TRACE(addr);
    MongodbSim record;
    record.MongodbAddr = addr;
    record.Size = 10;
    record.UserName = "u";
    record.Password = "p";
    EXPECT_EQ(CaptureInitPool(&record), "");
    EXPECT_NE(record.C, nullptr);
  }
}

TEST(InitPool, ASecondCallReplacesTheClientOnSuccess) {
  MongodbSim record;
  record.MongodbAddr = "127.0.0.1:1,127.0.0.1:2";
  record.ReplSet = "rs0";
  record.Direct = true;
  EXPECT_EQ(CaptureInitPool(&record), "");
  Client* first = record.C;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CaptureInitPool(&record), "");
  EXPECT_NE(record.C, nullptr);
  EXPECT_NE(record.C, first);
}

}  // namespace
}  // namespace lodekit::mongodb
