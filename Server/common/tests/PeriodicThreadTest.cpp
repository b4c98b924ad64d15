// The periodic thread that drives timed work (keep-alives, pull windows, log flushes).
#include "PeriodicThread.h"

#include <gtest/gtest.h>

namespace
{
// The counters are raised on the timer thread and polled by the test thread, hence the interlocked
// increments on volatile fields.
struct CountingOwner : IPeriodicOwner
{
    volatile LONG starts = 0, ticks = 0, ends = 0;
    LONG failStarts = 0;   // this many first starts fail
    LONG failAt = -1;      // the tick with this number fails
    DWORD threadId = 0;
    int OnTimerStart() override
    {
        threadId = GetCurrentThreadId();
        // The increment returns the new count: with failStarts 1 the first call gives 1 <= 1 and
        // fails, the second gives 2 and succeeds.
        return InterlockedIncrement(&starts) <= failStarts ? -1 : 0;
    }
    // Counting starts at 1, so the default failAt of -1 matches no tick in these tests.
    int OnTimerTick() override { return InterlockedIncrement(&ticks) == failAt ? -1 : 0; }
    void OnTimerEnd() override { InterlockedIncrement(&ends); }
};

bool WaitFor(const volatile LONG& v, LONG atLeast, DWORD ms = 3000)
{
    DWORD start = GetTickCount();
    while (v < atLeast) {
        // The unsigned difference stays right even when the tick count wraps to 0 between the two
        // readings.
        if (GetTickCount() - start > ms) return false;
        Sleep(2);
    }
    return true;
}

// Polls the running state instead of a counter, because a thread is still alive for a moment after
// its last callback.
bool WaitForEnd(const CPeriodicThread& t, DWORD ms = 3000)
{
    DWORD start = GetTickCount();
    while (t.IsRunning()) {
        if (GetTickCount() - start > ms) return false;
        Sleep(2);
    }
    return true;
}
} // namespace

TEST(PeriodicThreadTest, TicksUntilStoppedThenJoins)
{
    CountingOwner owner;
    // Declared after the owner, so it is destroyed first and the owner outlives it.
    CPeriodicThread t(&owner);
    EXPECT_EQ(1000u, t.GetPeriod());
    t.SetPeriod(5);
    ASSERT_TRUE(t.Start());
    EXPECT_TRUE(t.Start()) << "already running";
    ASSERT_TRUE(WaitFor(owner.ticks, 3));
    EXPECT_NE(GetCurrentThreadId(), owner.threadId);
    t.Stop();
    EXPECT_FALSE(t.IsRunning());
    // Taken after Stop; the sleep below spans about six periods of 5 ms, in which a surviving
    // thread would add ticks.
    LONG ticks = owner.ticks;
    EXPECT_EQ(1, owner.ends) << "the end step ran before Stop returned";
    Sleep(30);
    EXPECT_EQ(ticks, owner.ticks);
    t.Stop(); // again: nothing
    ASSERT_TRUE(t.Start()) << "can run again";
    ASSERT_TRUE(WaitFor(owner.ticks, ticks + 1));
}

TEST(PeriodicThreadTest, OwnerFailures)
{
    {
        CountingOwner owner;
        owner.failStarts = 1;
        CPeriodicThread t(&owner, 1);
        ASSERT_TRUE(t.Start());
        ASSERT_TRUE(WaitFor(owner.starts, 1));
        // Thirty periods of 1 ms, time enough for ticks to appear if the failed start were
        // ignored.
        Sleep(30);
        t.Stop();
        EXPECT_EQ(0, owner.ticks);
        EXPECT_EQ(0, owner.ends) << "a failed start ends the thread without the end step";
    }
    {
        CountingOwner owner;
        owner.failAt = 2;
        CPeriodicThread t(&owner, 1);
        ASSERT_TRUE(t.Start());
        ASSERT_TRUE(WaitFor(owner.ends, 1));
        EXPECT_EQ(2, owner.ticks);
    }
}

// A thread that ended by itself (failed start or tick) is no longer running and starts again.
TEST(PeriodicThreadTest, EndedByAFailedStepStartsAgain)
{
    struct Case
    {
        const char* name;
        LONG failStarts, failAt;
        // A failed start skips the end step (0), while a failed tick still runs it (1).
        LONG endsAfterFailure;
    } cases[] = {{"start fails", 1, -1, 0}, {"tick fails", 0, 2, 1}};
    for (const Case& c : cases) {
        CountingOwner owner;
        owner.failStarts = c.failStarts;
        owner.failAt = c.failAt;
        CPeriodicThread t(&owner, 1);
        ASSERT_TRUE(t.Start()) << c.name;
        ASSERT_TRUE(WaitForEnd(t)) << c.name << ": the running mark follows the thread";
        EXPECT_EQ(1, owner.starts) << c.name;
        EXPECT_EQ(c.endsAfterFailure, owner.ends) << c.name;
        LONG ticks = owner.ticks;
        ASSERT_TRUE(t.Start()) << c.name;
        ASSERT_TRUE(WaitFor(owner.starts, 2)) << c.name << ": a new thread ran the start step";
        // The owner's counts carry over: start number 2 is past failStarts, and ticks go on from 2
        // to 3, past failAt, so the second run meets no failure.
        ASSERT_TRUE(WaitFor(owner.ticks, ticks + 3)) << c.name << ": and ticks again";
        EXPECT_TRUE(t.IsRunning()) << c.name;
        t.Stop();
        EXPECT_FALSE(t.IsRunning()) << c.name;
        // The second run adds one end step of its own: 0 becomes 1 and 1 becomes 2.
        EXPECT_EQ(c.endsAfterFailure + 1, owner.ends) << c.name;
    }
}

TEST(PeriodicThreadTest, PeriodChangeTakesEffectAtTheNextWait)
{
    CountingOwner owner;
    // The first tick comes after a whole period, so none is due within the 50 ms below.
    CPeriodicThread t(&owner, 60000);
    ASSERT_TRUE(t.Start());
    Sleep(50);
    EXPECT_EQ(0, owner.ticks);
    t.Stop(); // a long wait does not hold up Stop
    // The end step runs even though no tick did.
    EXPECT_EQ(1, owner.ends);
}
