// platform/queue/queue.cc: the bounded queue under one mutex.
#include "platform/queue/queue.h"

namespace platform::queue {

void BoundedQueue::Put(bool value) {
  std::unique_lock<std::mutex> lock(mutex_);
  // On a rendezvous queue the value goes in at once and the put then waits
  // until a take has received exactly this value (takes are in put order).
  if (capacity_ > 0) {
    changed_.wait(lock, [this] { return values_.size() < capacity_; });
  }
  values_.push_back(value);
  uint64_t ticket = put_count_++;
  changed_.notify_all();
  if (capacity_ == 0) {
    changed_.wait(lock, [this, ticket] { return take_count_ > ticket; });
  }
}

bool BoundedQueue::Take() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !values_.empty(); });
  return TakeLocked();
}

bool BoundedQueue::TryPut(bool value) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (values_.size() >= capacity_) return false;
  values_.push_back(value);
  ++put_count_;
  changed_.notify_all();
  return true;
}

bool BoundedQueue::TryTake(bool* value) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (values_.empty()) return false;
  *value = TakeLocked();
  return true;
}

uint64_t BoundedQueue::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_.size();
}

bool BoundedQueue::TakeLocked() {
  bool value = values_.front();
  values_.pop_front();
  ++take_count_;
  changed_.notify_all();
  return value;
}

}  // namespace platform::queue
