// platform/context/context.cc: deadline contexts over an injectable clock.
#include "platform/context/context.h"

#include <atomic>

namespace platform::context {

struct Context::State {
  std::shared_ptr<const State> parent;
  const Clock* clock = nullptr;
  std::optional<TimePoint> deadline;  // already the earliest up to the root
  mutable std::atomic<bool> cancelled{false};
};

namespace {

class SystemSteadyClock : public Clock {
 public:
  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
};

TimePoint SaturatingAdd(TimePoint start, std::chrono::nanoseconds span) {
  if (span <= std::chrono::nanoseconds::zero()) return start;
  if (TimePoint::max() - start < span) return TimePoint::max();
  return start + std::chrono::duration_cast<TimePoint::duration>(span);
}

}  // namespace

const Clock& SteadyClock() {
  // Never destroyed: contexts made during start-up may be read at any time.
  static const Clock* clock = new SystemSteadyClock;
  return *clock;
}

Context::Context(std::shared_ptr<const State> state)
    : state_(std::move(state)) {}

Context Context::Root() { return Context(std::make_shared<const State>()); }

bool Context::Expired() const {
  const State& state = *state_;
  return state.deadline && state.clock->Now() >= *state.deadline;
}

bool Context::Cancelled() const {
  for (const State* s = state_.get(); s != nullptr; s = s->parent.get()) {
    if (s->cancelled.load()) return true;
  }
  return false;
}

std::optional<TimePoint> Context::deadline() const { return state_->deadline; }

Context WithTimeout(const Context& parent, std::chrono::nanoseconds span,
                    std::function<void()>* cancel, const Clock& clock) {
  auto state = std::make_shared<Context::State>();
  state->parent = parent.state_;
  state->clock = &clock;
  state->deadline = SaturatingAdd(clock.Now(), span);
  if (parent.state_->deadline && *parent.state_->deadline < *state->deadline) {
    state->deadline = parent.state_->deadline;
  }
  *cancel = [state] { state->cancelled.store(true); };
  return Context(std::move(state));
}

}  // namespace platform::context
