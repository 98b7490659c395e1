// platform/context/context_test.cc: expiry, deadlines and cancellation.
#include "platform/context/context.h"

#include <gtest/gtest.h>

namespace platform::context {
namespace {

using std::chrono::hours;
using std::chrono::nanoseconds;
using std::chrono::seconds;

class ManualClock : public Clock {
 public:
  TimePoint Now() const override { return now_; }
  void Advance(nanoseconds by) { now_ += by; }

 private:
  TimePoint now_{seconds(1000)};
};

TEST(Context, RootNeverEndsOnItsOwn) {
  Context root = Context::Root();
  EXPECT_FALSE(root.Expired());
  EXPECT_FALSE(root.Cancelled());
  EXPECT_FALSE(root.deadline().has_value());
}

TEST(Context, ExpiresExactlyWhenTheSpanHasPassed) {
  ManualClock clock;
  std::function<void()> cancel;
  Context ctx = WithTimeout(Context::Root(), seconds(60), &cancel, clock);
  EXPECT_EQ(*ctx.deadline(), TimePoint(seconds(1060)));
  clock.Advance(seconds(60) - nanoseconds(1));
  EXPECT_FALSE(ctx.Expired());
  EXPECT_FALSE(ctx.Done());
  clock.Advance(nanoseconds(1));
  EXPECT_TRUE(ctx.Expired());
  EXPECT_TRUE(ctx.Done());
  EXPECT_FALSE(ctx.Cancelled());  // expiry is not cancellation
}

TEST(Context, VeryLongSpanIsKeptWithoutOverflow) {
  ManualClock clock;
  std::function<void()> cancel;
  Context ctx = WithTimeout(Context::Root(), hours(99999), &cancel, clock);
  EXPECT_EQ(*ctx.deadline(), TimePoint(seconds(1000 + 359996400)));
  Context endless =
      WithTimeout(Context::Root(), nanoseconds::max(), &cancel, clock);
  EXPECT_EQ(*endless.deadline(), TimePoint::max());
  clock.Advance(hours(99998));
  EXPECT_FALSE(ctx.Expired());
}

TEST(Context, ChildKeepsTheEarlierDeadlineOfItsParent) {
  ManualClock clock;
  std::function<void()> cancel;
  Context parent = WithTimeout(Context::Root(), seconds(5), &cancel, clock);
  Context child = WithTimeout(parent, seconds(60), &cancel, clock);
  EXPECT_EQ(*child.deadline(), TimePoint(seconds(1005)));
  clock.Advance(seconds(5));
  EXPECT_TRUE(child.Expired());
}

TEST(Context, CancelReachesChildrenAndCopiesButNotParents) {
  std::function<void()> cancel_parent;
  std::function<void()> cancel_child;
  Context parent = WithTimeout(Context::Root(), seconds(60), &cancel_parent);
  Context child = WithTimeout(parent, seconds(60), &cancel_child);
  Context copy = child;
  cancel_child();
  EXPECT_TRUE(copy.Cancelled());
  EXPECT_FALSE(parent.Cancelled());

  Context sibling = WithTimeout(parent, seconds(60), &cancel_child);
  cancel_parent();
  EXPECT_TRUE(sibling.Cancelled());
  EXPECT_TRUE(sibling.Done());
}

TEST(Context, DiscardingTheCancelOperationKeepsTheContextUsable) {
  ManualClock clock;
  std::optional<Context> ctx;
  {
    std::function<void()> cancel;
    ctx = WithTimeout(Context::Root(), seconds(1), &cancel, clock);
  }
  clock.Advance(seconds(1));
  EXPECT_TRUE(ctx->Expired());
  EXPECT_FALSE(ctx->Cancelled());
}

}  // namespace
}  // namespace platform::context
