// platform/parallel/parallel.h: independent tasks spread over the cores the
// process may run on.
#pragma once

#include <cstddef>
#include <functional>

namespace platform::parallel {

// The cores this process may run on: the processor's count, less any that
// its affinity mask (as set by taskset) leaves out. At least 1.
size_t UsableCores();

// Runs task(0) to task(count - 1), each once, on at most `threads` threads,
// the calling thread being one of them; the tasks are taken in order of
// index, each by whichever thread is free. Returns only when every task is
// done and every thread it started has ended. With `threads` <= 1 or a single
// task, runs them in order on the calling thread and starts no thread. A
// thread that cannot be started leaves its share to the others.
void ForEachIndex(size_t count, size_t threads,
                  const std::function<void(size_t)>& task);

}  // namespace platform::parallel
