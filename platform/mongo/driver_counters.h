// platform/mongo/driver_counters.h: the MongoDB driver's shared-memory
// counters segment, which only a normal library shutdown would remove.
#pragma once

namespace platform::mongo {

// Arranges, once per process, for this process's counters segment
// ("/mongoc-<pid>") to be removed when the process ends through
// platform::process::Exit. Safe to call from several threads.
void RemoveDriverCountersAtExit();

}  // namespace platform::mongo
