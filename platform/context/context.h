// platform/context/context.h: deadline contexts, which report expiry once a
// span counted from their creation has passed, and can be cancelled.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform::context {

using TimePoint = std::chrono::steady_clock::time_point;

// Where contexts read the current time. Tests pass a clock they move by hand.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
};

// The monotonic system clock; lives until the process ends.
const Clock& SteadyClock();

// A value that can be copied freely; copies share one state. Thread-safe.
class Context {
 public:
  // The root context: no deadline, never cancelled.
  static Context Root();

  // True once the deadline (its own or an ancestor's) has passed.
  bool Expired() const;
  // True once its cancel operation, or an ancestor's, has run.
  bool Cancelled() const;
  bool Done() const { return Expired() || Cancelled(); }
  // The earliest deadline on the way to the root; none for the root itself.
  std::optional<TimePoint> deadline() const;

  struct State;  // defined in context.cc

 private:
  friend Context WithTimeout(const Context&, std::chrono::nanoseconds,
                             std::function<void()>*, const Clock&);
  explicit Context(std::shared_ptr<const State> state);
  std::shared_ptr<const State> state_;
};

// Makes a child of `parent` that expires `span` after now as `clock` tells
// it, or earlier when `parent` does. `*cancel` receives the operation that
// cancels the child (and nothing above it); callers may discard it. `clock`
// must outlive the context. A span too long for the clock saturates.
Context WithTimeout(const Context& parent, std::chrono::nanoseconds span,
                    std::function<void()>* cancel,
                    const Clock& clock = SteadyClock());

}  // namespace platform::context
