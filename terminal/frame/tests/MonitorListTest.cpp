/*
 * Builds a monitor list from the running system and compares it with what the system metrics
 * report. A list starts empty and holds nothing until Build fills it. The list in the test and the
 * shared one from GetMonitorList are both built, which shows that neither changes the other's
 * count.
 */
#include "MonitorList.h"

#include <gtest/gtest.h>

namespace {

TEST(MonitorList, BuildsFromTheSystemMonitors)
{
    CMonitorList list;
    EXPECT_EQ(list.GetCount(), 0);
    ASSERT_TRUE(list.Build());
    ASSERT_GE(list.GetCount(), 1);
    EXPECT_EQ(list.GetCount(), GetSystemMetrics(SM_CMONITORS));

    // The primary monitor is one of them, with the screen's size.
    bool primary = false;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CRect rc = list.GetRect(i);
        EXPECT_GT(rc.Width(), 0);
        EXPECT_GT(rc.Height(), 0);
        EXPECT_TRUE(CRect().IntersectRect(rc, list.GetWorkRect(i)) || list.GetWorkRect(i).IsRectEmpty());
        if (rc.left == 0 && rc.top == 0)
        {
            primary = true;
            EXPECT_EQ(rc.Width(), GetSystemMetrics(SM_CXSCREEN));
            EXPECT_EQ(rc.Height(), GetSystemMetrics(SM_CYSCREEN));
        }
    }
    EXPECT_TRUE(primary);
    EXPECT_TRUE(list.GetRect(-1).IsRectNull());
    // Valid indexes run from 0 to the count less one; outside them a null rectangle comes back.
    EXPECT_TRUE(list.GetRect(list.GetCount()).IsRectNull());

    // The size check of the start-up.
    EXPECT_TRUE(list.AllAtLeast(1, 1));
    // One monitor that is too small fails the whole check.
    EXPECT_FALSE(list.AllAtLeast(list.GetRect(0).Width() + 1, 1));
    EXPECT_FALSE(list.AllAtLeast(1, list.GetRect(0).Height() + 1));

    // Building again does not add the monitors twice.
    int n = list.GetCount();
    ASSERT_TRUE(GetMonitorList().Build());
    ASSERT_TRUE(list.Build());
    EXPECT_EQ(list.GetCount(), n);
    EXPECT_EQ(GetMonitorList().GetCount(), n);
}

} // namespace
