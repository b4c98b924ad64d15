#include "TimerThread.h"

#include <gtest/gtest.h>

namespace {

const UINT kTick = WM_USER + 41;

// Waits for the next tick posted to the window; false when none comes within the guard time.
bool WaitForTick(HWND hWnd)
{
    const DWORD nStart = ::GetTickCount();
    MSG msg;
    for (;;)
    {
        if (::PeekMessage(&msg, hWnd, kTick, kTick, PM_REMOVE))
            return true;
        const DWORD nSpent = ::GetTickCount() - nStart;
        if (nSpent >= 5000)
            return false;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 5000 - nSpent, QS_POSTMESSAGE);
    }
}

int DrainTicks(HWND hWnd)
{
    MSG msg;
    int n = 0;
    while (::PeekMessage(&msg, hWnd, kTick, kTick, PM_REMOVE))
        n++;
    return n;
}

class TimerThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "timer", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    }
    void TearDown() override { wnd.DestroyWindow(); }
    CWnd wnd;
};

TEST_F(TimerThreadTest, ALongPeriodStopsAtOnceAndNothingArrivesAfterIt)
{
    CTimerThread timer;
    ASSERT_TRUE(timer.Start(&wnd, kTick, 5000));
    // The first tick comes at once, the next only after five seconds.
    ASSERT_TRUE(WaitForTick(wnd.m_hWnd));
    const DWORD nStart = ::GetTickCount();
    timer.Stop();
    EXPECT_LT(::GetTickCount() - nStart, 1000u);
    EXPECT_FALSE(timer.IsRunning());
    // The worker has ended: whatever it posted is in the queue now, and nothing follows.
    DrainTicks(wnd.m_hWnd);
    MSG msg;
    EXPECT_FALSE(::PeekMessage(&msg, wnd.m_hWnd, kTick, kTick, PM_REMOVE));
    // A second stop and the destructor find no worker.
    timer.Stop();
    EXPECT_EQ(0u, timer.Resume());
}

TEST_F(TimerThreadTest, AStartWithoutWindowOrMessageLeavesTheRunningWorkerPosting)
{
    CTimerThread timer;
    ASSERT_TRUE(timer.Start(&wnd, kTick, 10));
    ASSERT_TRUE(WaitForTick(wnd.m_hWnd));
    EXPECT_FALSE(timer.Start((CWnd*)NULL, kTick + 1, 10));
    EXPECT_FALSE(timer.Start(&wnd, 0, 10));
    EXPECT_TRUE(timer.IsRunning());
    DrainTicks(wnd.m_hWnd);
    // Still the same message to the same window.
    EXPECT_TRUE(WaitForTick(wnd.m_hWnd));
    timer.Stop();
}

TEST_F(TimerThreadTest, AStopWhileSuspendedEndsTheWorker)
{
    CTimerThread timer;
    ASSERT_TRUE(timer.Start(&wnd, kTick, 10));
    ASSERT_TRUE(WaitForTick(wnd.m_hWnd));
    EXPECT_EQ(0u, timer.Suspend());
    EXPECT_EQ(1u, timer.Suspend());
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(timer.IsSuspended());
    // Started again, it posts again.
    DrainTicks(wnd.m_hWnd);
    ASSERT_TRUE(timer.Start(&wnd, kTick, 0));
    EXPECT_TRUE(WaitForTick(wnd.m_hWnd));
}

} // namespace
