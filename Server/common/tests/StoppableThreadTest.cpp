/*
 * Runs real threads through CStoppableThread and CPeriodicThread and checks when they count as
 * running, what Stop reports and whether they can be started again. Body waits for its thread's
 * stop event, so Stop is what ends it, unless it is told to return at once; Ticker steers the
 * periodic cases through the results of its callbacks. The counters change on the worker thread,
 * and the test reads them after the thread has ended or polls them with a time limit.
 */
#include <gtest/gtest.h>

#include "PeriodicThread.h"
#include "StoppableThread.h"

namespace {
// Runs until stopped, or returns at once when told to.
struct Body
{
    // Must be set before Start, because Proc takes the stop event from it.
    CStoppableThread* thread = nullptr;
    volatile LONG returnAtOnce = 0;
    volatile LONG runs = 0;
    static unsigned __stdcall Proc(void* p)
    {
        Body* self = static_cast<Body*>(p);
        InterlockedIncrement(&self->runs);
        if (!self->returnAtOnce)
            WaitForSingleObject(self->thread->GetStopEvent(), INFINITE);
        return 7;
    }
};

// Gives up after 500 sleeps of 10 ms, about five seconds, and then returns FALSE.
BOOL WaitUntilEnded(const CStoppableThread& thread)
{
    for (int i = 0; i < 500 && thread.IsRunning(); ++i)
        Sleep(10);
    return !thread.IsRunning();
}

struct Ticker : IPeriodicOwner
{
    int startResult = 0;
    // Tick counts start at 1, so -1 means that no tick fails.
    int failAtTick = -1;
    volatile LONG ticks = 0;
    volatile LONG ends = 0;
    int OnTimerStart() override { return startResult; }
    int OnTimerTick() override
    {
        LONG n = InterlockedIncrement(&ticks);
        return n == failAtTick ? -1 : 0;
    }
    void OnTimerEnd() override { InterlockedIncrement(&ends); }
};
}

TEST(StoppableThreadTest, StopJoinsAndTheThreadCanStartAgain)
{
    CStoppableThread thread;
    Body body;
    body.thread = &thread;
    EXPECT_EQ(0u, thread.GetExitCode());
    ASSERT_TRUE(thread.Start(Body::Proc, &body));
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_EQ((DWORD)STILL_ACTIVE, thread.GetExitCode());
    EXPECT_TRUE(thread.Start(Body::Proc, &body));   // already running: no second thread
    EXPECT_TRUE(thread.Stop());
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(7u, thread.GetExitCode());
    ASSERT_TRUE(thread.Start(Body::Proc, &body));
    EXPECT_TRUE(thread.Stop());
    // Three Start calls succeeded but the body ran twice, since the second call found the thread
    // running.
    EXPECT_EQ(2, body.runs);
}

TEST(StoppableThreadTest, RunningFollowsAThreadThatEndsByItself)
{
    CStoppableThread thread;
    Body body;
    body.thread = &thread;
    body.returnAtOnce = 1;
    ASSERT_TRUE(thread.Start(Body::Proc, &body));
    ASSERT_TRUE(WaitUntilEnded(thread));
    EXPECT_EQ(7u, thread.GetExitCode());
    ASSERT_TRUE(thread.Start(Body::Proc, &body));   // started anew
    ASSERT_TRUE(WaitUntilEnded(thread));
    EXPECT_EQ(2, body.runs);
}

TEST(StoppableThreadTest, ASlowThreadIsWaitedForNeverTerminated)
{
    CStoppableThread thread;
    // Static, so the lambda can use it without a capture; a capturing lambda would not convert to
    // a function pointer.
    static HANDLE release;
    release = CreateEvent(NULL, TRUE, FALSE, NULL);
    // Ignores the stop event on purpose, so that Stop(50) has to run out of time.
    auto proc = [](void*) -> unsigned {
        WaitForSingleObject(release, INFINITE);
        return 3;
    };
    ASSERT_TRUE(thread.Start(proc, nullptr));
    EXPECT_FALSE(thread.Stop(50));              // did not end: still there
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_FALSE(thread.Start(proc, nullptr));  // asked to stop and not gone yet
    SetEvent(release);
    EXPECT_TRUE(thread.Stop());
    EXPECT_EQ(3u, thread.GetExitCode());        // it left by itself
    // Closed after the second Stop has seen the thread out, as the thread waits on this handle.
    CloseHandle(release);
}

TEST(StoppableThreadTest, PeriodicThreadStepsAndRestartAfterItsOwnEnd)
{
    struct Case { int startResult; int failAtTick; LONG expectedEnds; };
    // A failed start gives no end step; a failure at tick 2 gives one.
    const Case cases[] = { { -1, -1, 0 }, { 0, 2, 1 } };
    for (const Case& c : cases) {
        Ticker owner;
        owner.startResult = c.startResult;
        owner.failAtTick = c.failAtTick;
        CPeriodicThread periodic(&owner, 5);
        ASSERT_TRUE(periodic.Start());
        for (int i = 0; i < 500 && periodic.IsRunning(); ++i)
            Sleep(10);
        ASSERT_FALSE(periodic.IsRunning());        // ended by itself: no longer marked running
        EXPECT_EQ(c.expectedEnds, owner.ends);
        // Changed while no thread runs. In the second case the ticks go on from 2, so the wait
        // below needs three more to reach 5.
        owner.failAtTick = -1;
        owner.startResult = 0;
        ASSERT_TRUE(periodic.Start());             // and it starts again
        for (int i = 0; i < 500 && owner.ticks < 5; ++i)
            Sleep(10);
        EXPECT_TRUE(periodic.IsRunning());
        EXPECT_TRUE(periodic.Stop());
        EXPECT_EQ(c.expectedEnds + 1, owner.ends);
    }
}
