// platform/parallel/parallel_posix.cc: the task runner on std::thread, with
// the affinity mask read through sched_getaffinity().
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/parallel/parallel.h"

namespace platform::parallel {

size_t UsableCores() {
  // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1; the
  // affinity count below can only lower it.
  size_t cores = std::max(1u, std::thread::hardware_concurrency());
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // If sched_getaffinity fails, the processor count stands unchanged.
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    cores = std::min(cores, static_cast<size_t>(CPU_COUNT(&allowed)));
  }
  return std::max(cores, size_t{1});
}

void ForEachIndex(size_t count, size_t threads,
                  const std::function<void(size_t)>& task) {
  // Capping avoids idle threads: 3 tasks on 8 threads start only 2 helpers.
  threads = std::min(threads, count);
  if (threads <= 1) {
    for (size_t i = 0; i < count; ++i) task(i);
    return;
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    // Each fetch_add hands out a distinct index, so no task runs twice. A thread stops on the
    // first index at or past count.
    for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
      task(i);
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  for (size_t t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // out of threads: the ones running share the work
    }
  }
  // The caller takes tasks too, so only threads - 1 helpers are started. The joins wait for all of
  // them even when the caller runs out of tasks first.
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace platform::parallel
