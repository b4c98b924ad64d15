/*
 * Checks that the clock text is empty before its first tick and that its date changes only when a
 * tick asks for it.
 */
#include <gtest/gtest.h>

#include "ClockText.h"

namespace {

SYSTEMTIME MakeTime(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s)
{
    SYSTEMTIME st = {};
    st.wYear = y;
    st.wMonth = mo;
    st.wDay = d;
    st.wHour = h;
    st.wMinute = mi;
    st.wSecond = s;
    return st;
}

TEST(ClockTextTest, EmptyUntilTheFirstTick)
{
    CClockText clock;
    EXPECT_STREQ(clock.Text(), "");
    clock.Tick(FALSE);
    // Ten characters of date, a space and eight of time: even a first tick with FALSE fills in the
    // date.
    EXPECT_EQ(clock.Text().GetLength(), 19);
}

TEST(ClockTextTest, DateFollowsOnlyOnMinuteTicks)
{
    CClockText clock;
    SYSTEMTIME st = MakeTime(2026, 12, 13, 23, 59, 59);
    clock.Tick(TRUE, &st);
    EXPECT_STREQ(clock.Text(), "2026/12/13 23:59:59");
    st = MakeTime(2026, 12, 14, 0, 0, 0);
    // Past midnight but with FALSE, so the time moves on while the date stays at the 13th.
    clock.Tick(FALSE, &st);
    EXPECT_STREQ(clock.Text(), "2026/12/13 00:00:00");
    clock.Tick(TRUE, &st);
    EXPECT_STREQ(clock.Text(), "2026/12/14 00:00:00");
}

} // namespace
