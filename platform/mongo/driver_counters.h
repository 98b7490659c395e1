// platform/mongo/driver_counters.h: the MongoDB driver's shared-memory
// counters segment, "/mongoc-<pid>", which the driver makes when it loads and
// which only its own clean-up at a normal library unload would remove.
#pragma once

namespace platform::mongo {

// Removes the name of this process's counters segment at once. The driver
// keeps its mapping and nothing ever opens the segment by name, so from here
// on no way of ending the process (a signal, a crash, an abort) can leave it
// behind for a later process that gets the same id: the driver would print a
// warning on standard error in that process before main.
void RemoveDriverCountersName();

}  // namespace platform::mongo
