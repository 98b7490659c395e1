// platform/queue/queue_test.cc: order, capacity, waiting and rendezvous.
#include "platform/queue/queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace platform::queue {
namespace {

// Polls `condition` until it holds or five seconds have passed.
template <typename Condition>
bool WaitFor(Condition condition) {
  // steady_clock is used, not the wall clock, so a clock change cannot cut the wait short or
  // stretch it.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// With capacity 2, the third TryPut fails without waiting. The takes then return true and then
// false, the order they went in.
TEST(BoundedQueue, HoldsUpToCapacityInPutOrder) {
  BoundedQueue queue(2);
  EXPECT_TRUE(queue.TryPut(true));
  EXPECT_TRUE(queue.TryPut(false));
  EXPECT_FALSE(queue.TryPut(true));
  EXPECT_EQ(queue.size(), 2u);
  bool value = false;
  ASSERT_TRUE(queue.TryTake(&value));
  EXPECT_TRUE(value);
  ASSERT_TRUE(queue.TryTake(&value));
  EXPECT_FALSE(value);
  EXPECT_FALSE(queue.TryTake(&value));
}

TEST(BoundedQueue, PutOnAFullQueueWaitsForATake) {
  BoundedQueue queue(1);
  queue.Put(true);
  std::atomic<bool> put_returned{false};
  // This put blocks until the main thread's take frees the one slot; the join then shows it
  // returned.
  std::thread putter([&] {
    queue.Put(false);
    put_returned = true;
  });
  EXPECT_EQ(queue.size(), 1u);
  EXPECT_TRUE(queue.Take());
  putter.join();
  EXPECT_TRUE(put_returned);
  EXPECT_FALSE(queue.Take());
}

TEST(BoundedQueue, TakeOnAnEmptyQueueWaitsForAPut) {
  BoundedQueue queue(3);
  bool taken = true;
  // taken starts true, so a false after the join can only come from the take receiving the put's
  // value.
  std::thread taker([&] { taken = queue.Take(); });
  queue.Put(false);
  taker.join();
  EXPECT_FALSE(taken);
  EXPECT_EQ(queue.size(), 0u);
}

TEST(BoundedQueue, CapacityZeroMakesEveryPutWaitForATake) {
  BoundedQueue queue(0);
  EXPECT_FALSE(queue.TryPut(true));
  std::atomic<bool> put_returned{false};
  std::thread putter([&] {
    queue.Put(true);
    put_returned = true;
  });
  // On a rendezvous queue the waiting put's value already counts in size(), so this waits until
  // the putter has pushed and is waiting for a take.
  ASSERT_TRUE(WaitFor([&] { return queue.size() == 1; }));
  EXPECT_FALSE(put_returned);  // offered, but nobody has taken it yet
  EXPECT_TRUE(queue.Take());
  putter.join();
  EXPECT_TRUE(put_returned);
}

TEST(BoundedQueue, ManyThreadsLoseNoValue) {
  // Each capacity runs 4 putters and 4 takers of 500 values each. Half the values put are true, so
  // the takers must count 1000 trues and leave the queue empty.
  for (uint64_t capacity : {0u, 1u, 3u}) {
    SCOPED_TRACE(capacity);
    BoundedQueue queue(capacity);
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    std::atomic<int> trues_taken{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&] {
        for (int i = 0; i < kPerThread; ++i) queue.Put(i % 2 == 0);
      });
      threads.emplace_back([&] {
        for (int i = 0; i < kPerThread; ++i) trues_taken += queue.Take();
      });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(trues_taken, kThreads * kPerThread / 2);
    EXPECT_EQ(queue.size(), 0u);
  }
}

}  // namespace
}  // namespace platform::queue
