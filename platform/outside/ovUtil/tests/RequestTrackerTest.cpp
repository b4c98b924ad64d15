#include "RequestTracker.h"

#include <gtest/gtest.h>

TEST(RequestTracker, AbortReachesOnlyARunningRequest)
{
    CRequestTracker tracker;
    tracker.Abort(1);
    EXPECT_FALSE(tracker.IsAborted());
    ASSERT_TRUE(tracker.Begin());
    EXPECT_TRUE(tracker.IsBusy());
    EXPECT_FALSE(tracker.Begin());
    tracker.Abort(1);
    EXPECT_TRUE(tracker.IsAborted());
    EXPECT_EQ(1, *tracker.GetAbortFlag());
    tracker.End();
    EXPECT_FALSE(tracker.IsBusy());
    // The next request starts clear.
    ASSERT_TRUE(tracker.Begin());
    EXPECT_FALSE(tracker.IsAborted());
}
