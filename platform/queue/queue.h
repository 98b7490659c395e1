// platform/queue/queue.h: a bounded queue of booleans that threads share.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace platform::queue {

// First in, first out. A put waits while the queue holds `capacity` values and
// a take waits while it is empty. With capacity 0 the queue is a rendezvous:
// every put waits until a take has received its value. All members are safe
// to call from any thread.
class BoundedQueue {
 public:
  explicit BoundedQueue(uint64_t capacity) : capacity_(capacity) {}
  BoundedQueue(const BoundedQueue&) = delete;
  BoundedQueue& operator=(const BoundedQueue&) = delete;

  void Put(bool value);
  bool Take();
  // Never wait: false when a put or a take would have to wait. With
  // capacity 0 TryPut always fails, as every put would wait for a take.
  bool TryPut(bool value);
  bool TryTake(bool* value);

  uint64_t capacity() const { return capacity_; }
  // Values put and not yet taken, including those of puts still waiting
  // for a take on a rendezvous queue.
  uint64_t size() const;

 private:
  bool TakeLocked();

  const uint64_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<bool> values_;
  uint64_t put_count_ = 0;   // values ever put
  uint64_t take_count_ = 0;  // values ever taken
};

}  // namespace platform::queue
