// lodekit/mongodb/mongodb.h: the pool record, one MongoDB connection pool,
// and InitPool, which turns a filled record into a monitoring client.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/context/context.h"
#include "platform/mongo/client.h"
#include "platform/queue/queue.h"

namespace lodekit::mongodb {

// A plain record. The caller fills in the inputs and calls InitPool once, on
// one thread; InitPool fills in C, Ctx, ShortCtx and pool. Nothing ever
// closes, cancels, drains or frees what InitPool made, so it all lives until
// the process ends, also when a later InitPool replaces it.
struct MongodbSim {
  std::string MongodbAddr;  // input: host list, pieces separated by ","
  int64_t Size = 0;         // input: maximum pool size, capacity of `pool`
  std::string DbName;       // input: kept, not used by InitPool
  platform::mongo::Client* C = nullptr;  // client of the last good connect
  std::optional<platform::context::Context> Ctx;       // 99,999 hours
  std::optional<platform::context::Context> ShortCtx;  // 60 s; the connect's
  platform::queue::BoundedQueue* pool = nullptr;       // capacity Size
  std::string UserName;  // input: used only together with a Password
  std::string Password;  // input: never written to any output
  std::string ReplSet;   // input: replica-set name; empty for none
  bool Direct = false;   // input: connect directly to a single host

  // Builds the client options, makes `pool`, `Ctx` and `ShortCtx` (in that
  // order) and connects. On success the client goes to C; on failure C is
  // left as it was and one line "mgo init error: <text>" is logged.
  void InitPool();
};

// The client options for `record`: every option-building step of InitPool.
// A negative Size counts as 0: no limit on the client's pool.
platform::mongo::ClientOptions BuildClientOptions(const MongodbSim& record);

// InitPool with `connector` in place of the MongoDB client's connect.
void InitPoolWith(platform::mongo::Connector& connector, MongodbSim* record);

}  // namespace lodekit::mongodb
