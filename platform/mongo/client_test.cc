// platform/mongo/client_test.cc: what Connect refuses, in which order, and
// the server list it keeps. Nothing here waits for a server: every host is
// on loopback or is never given to the driver.
#include "platform/mongo/client.h"

#include <gtest/gtest.h>

namespace platform::mongo {
namespace {

constexpr char kMultipleHosts[] =
    "a direct connection cannot be made if multiple hosts are specified";

// Connect ignores the context, since none of its steps waits.
Status ConnectWith(const ClientOptions& options, Client** out) {
  return Connect(context::Context::Root(), options, out);
}

TEST(Connect, RefusesDirectConnectionToSeveralHostsEmptyOnesIncluded) {
  // Refusal counts the pieces as given, before any parsing, so empty pieces, exact duplicates and
  // pieces that differ only in case each count as a host.
  const std::vector<std::string> kHostLists[] = {
      {"127.0.0.1:1", "127.0.0.1:2"},
      {"127.0.0.1:1", ""},
      {"", ""},
      {"127.0.0.1:1", "127.0.0.1:1"},
      {"LOCALHOST:1", "localhost:1"},  // one server once lower-cased
  };
  for (const auto& hosts : kHostLists) {
    ClientOptions options;
    options.hosts = hosts;
    options.direct = true;
    Client* client = nullptr;
    Status s = ConnectWith(options, &client);
    EXPECT_EQ(s.message(), kMultipleHosts);
    // On refusal Connect returns before writing `*out`, so the pointer keeps its null.
    EXPECT_EQ(client, nullptr);
  }
}

TEST(Connect, RefusesAPasswordThatSaslprepRefusesWithoutShowingIt) {
  const struct {
    std::string password, reason;
  } kCases[] = {
      {"QZ\tQZ", "prohibited character"},
      {"\xd7\x90QZ", "BiDi string can't have runes from category L"},
      {"7\xd7\x90", "BiDi string first rune must have category R or AL"},
      {"\xd7\x90"
       "7",
       "BiDi string last rune must have category R or AL"},
  };
  // The passwords are built from characters that appear in none of the expected texts, so a leak
  // of any part of one into the message would be visible.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.reason);
    ClientOptions options;
    options.hosts = {"127.0.0.1:1"};
    options.credential = Credential{"QZuser", c.password};
    Client* client = nullptr;
    Status s = ConnectWith(options, &client);
    EXPECT_EQ(s.message(),
              "failed to create internal authenticator: error SASLprepping "
              "password: " +
                  c.reason);
    // find_first_of looks for any byte the passwords use, including the multi-byte sequences, so
    // any piece of a password copied into the message is caught.
    EXPECT_EQ(s.message().find_first_of("QZ7\t\xd7\x90"), std::string::npos);
    EXPECT_EQ(client, nullptr);
  }
}

// `count` distinct loopback hosts, each a server of its own.
std::vector<std::string> DistinctHosts(size_t count) {
  std::vector<std::string> hosts;
  // Ports run from 1 to `count`, all inside 1 to 65535, so every host parses and is monitored.
  for (size_t i = 1; i <= count; ++i)
    hosts.push_back("127.0.0.1:" + std::to_string(i));
  return hosts;
}

TEST(Connect, TakesAtMostAHundredHostsCountingEveryPiece) {
  ClientOptions at_limit;
  at_limit.hosts = DistinctHosts(kMaxHosts);
  Client* client = nullptr;
  // One hundred hosts are accepted and Connect still returns at once, because the monitors start
  // in the background.
  ASSERT_TRUE(ConnectWith(at_limit, &client).ok());
  std::vector<ServerEntry> servers = Servers(*client);
  ASSERT_EQ(servers.size(), kMaxHosts);
  EXPECT_TRUE(servers.back().monitored);

  const struct {
    std::vector<std::string> hosts;
    const char* text;
  } kRefused[] = {
      {DistinctHosts(101), "too many hosts: 101 (at most 100)"},
      {std::vector<std::string>(101, ""), "too many hosts: 101 (at most 100)"},
      {DistinctHosts(1000), "too many hosts: 1000 (at most 100)"},
  };
  for (const auto& c : kRefused) {
    ClientOptions options;
    options.hosts = c.hosts;
    // Checked first: the other checks' texts would hide the length.
    options.direct = true;
    options.credential = Credential{"user", "bad\x01"};
    Client* refused = nullptr;
    EXPECT_EQ(ConnectWith(options, &refused).message(), c.text);
    EXPECT_EQ(refused, nullptr);
  }
}

// The checks run in order of count, then direct connection, then password, so only the first fault
// found is reported.
TEST(Connect, ReportsTheDirectConnectionFaultBeforeThePassword) {
  ClientOptions options;
  options.hosts = {"127.0.0.1:1", ""};
  options.direct = true;
  options.credential = Credential{"user", "bad\x01"};
  Client* client = nullptr;
  EXPECT_EQ(ConnectWith(options, &client).message(), kMultipleHosts);
}

TEST(Connect, KeepsEveryPieceAndMonitorsOnlyWellFormedOnes) {
  ClientOptions options;
  options.hosts = {"LOCALHOST:1", "127.0.0.1:2", "",           "[::1]:3",
                   "127.0.0.1:0", "a/b",         "localhost:1"};
  Client* client = nullptr;
  ASSERT_TRUE(ConnectWith(options, &client).ok());
  ASSERT_NE(client, nullptr);
  const std::vector<std::pair<std::string, bool>> kExpected = {
      {"localhost:1", true}, {"127.0.0.1:2", true},  {"", false},
      {"[::1]:3", true},     {"127.0.0.1:0", false}, {"a/b", false},
      {"localhost:1", true}};
  std::vector<ServerEntry> servers = Servers(*client);
  ASSERT_EQ(servers.size(), kExpected.size());
  for (size_t i = 0; i < servers.size(); ++i) {
    EXPECT_EQ(servers[i].address, kExpected[i].first);
    EXPECT_EQ(servers[i].monitored, kExpected[i].second);
  }
}

TEST(Connect, SucceedsWithEveryOptionSetAndWithNoUsableHost) {
  ClientOptions full;
  // Every setter in ApplyOptions runs: 3 s becomes 3,000 ms and 2 h becomes 7,200,000 ms, both
  // inside int32, and the password is set through its own setter rather than the connection text.
  full.hosts = {"127.0.0.1:1", "[::1]:1"};
  full.direct = false;
  full.max_pool_size = 10;
  full.connect_timeout = std::chrono::seconds(3);
  full.max_idle_time = std::chrono::hours(2);
  full.credential = Credential{"user", "p@ss:w/rd"};
  full.replica_set = "rs0";
  full.arrays_as_generic_lists = true;

  ClientOptions direct_one;
  direct_one.hosts = {"127.0.0.1:1"};
  direct_one.direct = true;

  ClientOptions nothing_usable;
  // No piece parses, so no pool is made, yet Connect still succeeds.
  nothing_usable.hosts = {""};

  for (const ClientOptions* options : {&full, &direct_one, &nothing_usable}) {
    Client* client = nullptr;
    Status s = ConnectWith(*options, &client);
    EXPECT_TRUE(s.ok()) << s.message();
    EXPECT_NE(client, nullptr);
  }
}

// The connector forwards to Connect, so a refusal gives the same text.
TEST(DriverConnector, ConnectsLikeConnect) {
  ClientOptions options;
  options.hosts = {"127.0.0.1:1", "127.0.0.1:2"};
  options.direct = true;
  Client* client = nullptr;
  EXPECT_EQ(DriverConnector()
                .Connect(context::Context::Root(), options, &client)
                .message(),
            kMultipleHosts);
}

}  // namespace
}  // namespace platform::mongo
