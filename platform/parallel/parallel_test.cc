// platform/parallel/parallel_test.cc
#include "platform/parallel/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace platform::parallel {
namespace {

TEST(ForEachIndex, RunsEveryTaskOnceWhateverTheThreadCount) {
  // Counts 0 and 1 take the in-order path on the caller, while 3 and 64 start helpers. Each slot
  // is atomic because helpers increment concurrently.
  for (size_t threads : {size_t{0}, size_t{1}, size_t{3}, size_t{64}}) {
    SCOPED_TRACE(threads);
    std::vector<std::atomic<int>> runs(100);
    ForEachIndex(runs.size(), threads, [&](size_t i) { ++runs[i]; });
    for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
  }
  // With no tasks, threads is capped to 0, so the task must never be called.
  ForEachIndex(0, 4, [](size_t) { FAIL() << "no task to run"; });
}

TEST(ForEachIndex, OneThreadRunsInOrderOnTheCaller) {
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<size_t> order;
  ForEachIndex(5, 1, [&](size_t i) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    order.push_back(i);
  });
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4}));
}

TEST(ForEachIndex, SpreadsOverThreadsAndWaitsForAll) {
  std::mutex mutex;
  std::set<std::thread::id> seen;
  std::atomic<int> done{0};
  ForEachIndex(64, 4, [&](size_t) {
    // The sleep keeps one thread from taking all 64 tasks before the helpers start, so more than
    // one thread id is seen. At most 4 are seen: the caller and three helpers.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::lock_guard<std::mutex> lock(mutex);
    seen.insert(std::this_thread::get_id());
    ++done;
  });
  EXPECT_EQ(done.load(), 64);
  EXPECT_GT(seen.size(), 1u);
  EXPECT_LE(seen.size(), 4u);
}

TEST(UsableCores, AtLeastOneAtMostTheProcessorsCount) {
  EXPECT_GE(UsableCores(), 1u);
  EXPECT_LE(UsableCores(), std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace
}  // namespace platform::parallel
