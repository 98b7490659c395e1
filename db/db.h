// db/db.h: the database start-up step and the process-wide pool handle.
//
// The step reads the configured host list, sets up a pool record for it,
// then sets up the record for the fixed default endpoint, which stays in
// Mgo_Main for the rest of the process. Neither record is ever released.
#pragma once

#include <cstdint>

#include "lodekit/mongodb/mongodb.h"
#include "platform/settings/settings.h"
#include "platform/status.h"

namespace db {

// The fixed default endpoint: this machine's loopback, so that no run of
// the tool reaches another machine unless its settings say so.
inline constexpr char kDefaultEndpoint[] = "127.0.0.1:27002";
inline constexpr char kDefaultDbName[] = "zvk_data";
inline constexpr int64_t kDefaultSize = 10;

// Sets up one pool record; the real one is MongodbSim::InitPool.
using PoolSetUp = void (*)(lodekit::mongodb::MongodbSim* record);

// The pool record in use: empty until the step runs, then the default
// endpoint's record until the process ends. Read-only outside the step.
const lodekit::mongodb::MongodbSim* Mgo_Main();

// Runs the step against the default settings reader with InitPool. Returns
// the settings failure, if any, before any pool record is made.
platform::Status Init();

// The step with its two seams. REQUIRES: called once, on the start-up thread.
platform::Status InitWith(platform::settings::Settings& settings,
                          PoolSetUp set_up);

}  // namespace db
