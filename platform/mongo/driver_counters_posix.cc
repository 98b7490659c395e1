// platform/mongo/driver_counters_posix.cc: removes the name of the driver's
// counters segment.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

#include "platform/mongo/driver_counters.h"

namespace platform::mongo {

void RemoveDriverCountersName() {
  char name[32];
  std::snprintf(name, sizeof name, "/mongoc-%ld", static_cast<long>(getpid()));
  shm_unlink(name);  // absent (shared memory turned off) is fine too
}

}  // namespace platform::mongo
