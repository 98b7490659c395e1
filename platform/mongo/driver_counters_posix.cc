// platform/mongo/driver_counters_posix.cc: removes the driver's counters
// segment at exit. The process ends with _exit, which skips the driver's own
// destructor; a segment left behind makes a later process with the same id
// print a warning before main.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "platform/mongo/driver_counters.h"
#include "platform/process/process.h"

namespace platform::mongo {
namespace {

// Filled before the hook is added: exit hooks must not allocate.
char g_segment_name[32];

void UnlinkSegment() { shm_unlink(g_segment_name); }

}  // namespace

void RemoveDriverCountersAtExit() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::snprintf(g_segment_name, sizeof g_segment_name, "/mongoc-%ld",
                  static_cast<long>(getpid()));
    process::AddExitHook(UnlinkSegment);
  });
}

}  // namespace platform::mongo
