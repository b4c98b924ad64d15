// The server clock: synchronised with the feed server's date and time, running on the local
// clock in between. Run with TZ=CST-8.
#include <gtest/gtest.h>

#include "ServerClock.h"

namespace {

// Dates are YYYYMMDD and times HHMMSS as plain numbers, so 93000 is 09:30:00.
long g_date = 20080102;
long g_time = 93000;
time_t g_now = 0;
// The counters show whether a tick asked the server again or ran on the stored offset.
int g_dateCalls = 0;
int g_timeCalls = 0;

long TestDate()
{
    ++g_dateCalls;
    return g_date;
}
long TestTime()
{
    ++g_timeCalls;
    return g_time;
}
time_t TestNow()
{
    return g_now;
}

// The sources are set for the class and not for one clock, so they are installed before a test
// makes its clock and removed afterwards.
class ServerClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_date = 20080102;
        g_time = 93000;
        g_dateCalls = g_timeCalls = 0;
        // the local clock 5 s behind 2008-01-02 09:30:00
        g_now = CServerClock::MakeTime(92955, 20080102);
        CServerClock::SetSources(TestDate, TestTime, TestNow);
    }
    void TearDown() override { CServerClock::SetSources(nullptr, nullptr, nullptr); }
};

TEST_F(ServerClockTest, MakeTimeIsLocalCalendarTime)
{
    // 2008-01-02 09:30:00 at UTC+8 is 01:30:00 UTC
    EXPECT_EQ(CServerClock::MakeTime(93000, 20080102), (time_t)1199237400);
    EXPECT_EQ(CServerClock::MakeTime(235959, 20081231) + 1, CServerClock::MakeTime(0, 20090101));
}

TEST_F(ServerClockTest, RunsOnTheOffsetAndResynchronisesEvery300Seconds)
{
    CServerClock clock;
    EXPECT_EQ(clock.GetTime(), 0);
    // The first tick asks both sources once and stores server minus local time: 09:30:00 -
    // 09:29:55 = 5. Before it the clock reads 0.
    clock.Tick(1);
    EXPECT_EQ(clock.GetOffset(), 5);
    EXPECT_EQ(clock.GetTime(), CServerClock::MakeTime(93000, 20080102));
    EXPECT_EQ(g_dateCalls, 1);
    EXPECT_EQ(g_timeCalls, 1);
    const time_t start = g_now;
    // For 299 seconds the clock must follow the local time plus 5 without asking the server.
    for (int i = 1; i < 300; i++)
    {
        g_now = start + i;
        clock.Tick(0);
        ASSERT_EQ(clock.GetTime(), g_now + 5) << i;
    }
    EXPECT_EQ(g_dateCalls, 1);
    EXPECT_EQ(g_timeCalls, 1);
    // the 300th second asks again; the server now says 09:35:02, 7 s ahead of the local 09:34:55
    g_now = start + 300;
    g_time = 93502;
    clock.Tick(0);
    EXPECT_EQ(g_dateCalls, 2);
    EXPECT_EQ(g_timeCalls, 2);
    EXPECT_EQ(clock.GetOffset(), 7);
    EXPECT_EQ(clock.GetLastSync(), g_now);
}

TEST_F(ServerClockTest, ALocalClockSetBackResynchronisesAtTheNextTick)
{
    CServerClock clock;
    clock.Tick(1);
    g_now += 10;
    clock.Tick(0);
    EXPECT_EQ(g_timeCalls, 1);
    // The local time is now 50 s before the last synchronisation. Waiting for 300 s to pass since
    // then would leave the clock wrong for another 350 s.
    g_now -= 60;
    clock.Tick(0);
    EXPECT_EQ(g_timeCalls, 2);
    EXPECT_EQ(clock.GetLastSync(), g_now);
    // the server's 09:30:00 against the local 09:29:05
    EXPECT_EQ(clock.GetOffset(), 55);
}

TEST_F(ServerClockTest, AnUnknownServerTimeGivesTheLocalTime)
{
    struct Case
    {
        long date, time;
    } cases[] = {{20080102, -1}, {0, 93000}, {-1, -1}};
    // A missing time, a missing date, or both: one bad half is enough to make the synchronisation
    // fail.
    for (const Case& c : cases)
    {
        g_date = c.date;
        g_time = c.time;
        CServerClock clock;
        clock.Tick(1);
        EXPECT_EQ(clock.GetTime(), g_now) << c.date << " " << c.time;
        EXPECT_EQ(clock.GetServerTime(), 0);
        // The attempt is recorded even though it failed, which is what keeps the next ticks from
        // asking again.
        EXPECT_EQ(clock.GetLastSync(), g_now);
        // a failed synchronisation is not retried before 300 s
        const int nCalls = g_timeCalls;
        g_now += 1;
        clock.Tick(0);
        EXPECT_EQ(g_timeCalls, nCalls);
        EXPECT_EQ(clock.GetTime(), g_now);
        g_now -= 1;
    }
}

TEST_F(ServerClockTest, AFailedSynchronisationKeepsTheOldOffset)
{
    CServerClock clock;
    clock.Tick(1);
    g_time = -1;
    clock.Sync();
    EXPECT_EQ(clock.GetOffset(), 5);
    // The old offset of 5 is kept but not applied: after a failure the clock shows plain local
    // time until a synchronisation succeeds.
    EXPECT_EQ(clock.GetTime(), g_now);
    clock.Clear();
    EXPECT_EQ(clock.GetOffset(), 0);
    EXPECT_EQ(clock.GetLastSync(), 0);
    EXPECT_EQ(clock.GetTime(), 0);
}

} // namespace
