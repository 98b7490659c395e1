// lodekit/mongodb/mongodb.cc: InitPool and the options it builds.
#include "lodekit/mongodb/mongodb.h"

#include <chrono>
#include <functional>
#include <vector>

#include "platform/log/log.h"

namespace lodekit::mongodb {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

constexpr std::chrono::nanoseconds kConnectTimeout = seconds(3);
constexpr std::chrono::nanoseconds kMaxIdleTime = hours(2);
constexpr std::chrono::nanoseconds kLongSpan = hours(99999);
constexpr std::chrono::nanoseconds kConnectSpan = seconds(60);

// Every piece between separators, empty ones included, nothing trimmed.
std::vector<std::string> SplitHosts(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos;
       start = comma + 1) {
    pieces.push_back(text.substr(start, comma - start));
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// A negative Size is outside the record's contract; as 0 it can neither
// block a checkout nor make a huge queue.
uint64_t SizeOrZero(int64_t size) {
  return size < 0 ? 0 : static_cast<uint64_t>(size);
}

platform::context::Context NewDeadlineContext(std::chrono::nanoseconds span) {
  std::function<void()> cancel;  // discarded: nothing ever cancels it
  return platform::context::WithTimeout(platform::context::Context::Root(),
                                        span, &cancel);
}

}  // namespace

platform::mongo::ClientOptions BuildClientOptions(const MongodbSim& record) {
  platform::mongo::ClientOptions opts;
  if (record.Direct) opts.direct = true;
  opts.arrays_as_generic_lists = true;
  opts.connect_timeout = kConnectTimeout;
  opts.hosts = SplitHosts(record.MongodbAddr);
  opts.max_pool_size = SizeOrZero(record.Size);
  if (!record.UserName.empty() && !record.Password.empty()) {
    opts.credential =
        platform::mongo::Credential{record.UserName, record.Password};
  }
  if (!record.ReplSet.empty()) {
    opts.replica_set = record.ReplSet;
    opts.direct = false;
  }
  // Set here with the other options rather than after the queue is made:
  // nothing reads the options in between, so the order cannot show.
  opts.max_idle_time = kMaxIdleTime;
  return opts;
}

void InitPoolWith(platform::mongo::Connector& connector, MongodbSim* record) {
  platform::mongo::ClientOptions opts = BuildClientOptions(*record);
  record->pool = new platform::queue::BoundedQueue(SizeOrZero(record->Size));
  record->Ctx = NewDeadlineContext(kLongSpan);
  record->ShortCtx = NewDeadlineContext(kConnectSpan);
  platform::mongo::Client* client = nullptr;
  platform::Status status = connector.Connect(*record->ShortCtx, opts, &client);
  if (!status.ok()) {
    platform::log::Println(
        {platform::log::Text("mgo init error:"), platform::log::Error(status)});
    return;
  }
  record->C = client;
}

void MongodbSim::InitPool() {
  InitPoolWith(platform::mongo::DriverConnector(), this);
}

}  // namespace lodekit::mongodb
