/*
 * Drives a request tracker through its cycle of Begin, a completion or an abort, Wait and End.
 * Wait reports how the request ended through nRet: 0 for an answer, 1 for an abort, -2 when time
 * ran out. Completions arrive through the LPARAM from GetNotifyParam and may come from another
 * thread or carry an object with its release function. The later tests follow who owns that object
 * until it is taken, replaced or dropped by Fini.
 */
#include "RequestTracker.h"

#include <gtest/gtest.h>

TEST(RequestTracker, AbortReachesOnlyARunningRequest)
{
    CRequestTracker tracker;
    tracker.Abort(1);
    EXPECT_FALSE(tracker.IsAborted());
    ASSERT_TRUE(tracker.Begin());
    EXPECT_TRUE(tracker.IsBusy());
    // A second Begin is refused while the first request is still running.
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

TEST(RequestTracker, WaitEndsWithTheAnswerTheAbortOrTheTime)
{
    CRequestTracker tracker;
    tracker.SetSecondLength(20);
    // 7 is none of the expected results, so a later 0 proves that Wait wrote it.
    int nRet = 7;
    // No request running.
    EXPECT_FALSE(tracker.Wait(NULL, 1, nRet));

    // The answer comes from another thread.
    ASSERT_TRUE(tracker.Begin());
    const LPARAM lNotify = tracker.GetNotifyParam();
    ASSERT_TRUE(lNotify != 0);
    // The tracker lives on this test's stack, so the thread is waited for before End and before
    // the tracker goes out of scope.
    HANDLE hThread = ::CreateThread(NULL, 0, [](LPVOID p) -> DWORD {
        ::Sleep(30);
        RequestNotifyComplete((LPARAM)p);
        return 0;
    }, (LPVOID)lNotify, 0, NULL);
    // The longer second leaves ample room for the thread's 30 ms sleep, even on a slow machine.
    tracker.SetSecondLength(1000);
    EXPECT_TRUE(tracker.Wait(NULL, 10, nRet));
    EXPECT_EQ(0, nRet);
    ::WaitForSingleObject(hThread, 5000);
    ::CloseHandle(hThread);
    tracker.End();

    // The next request starts without an answer and runs out of time.
    tracker.SetSecondLength(20);
    ASSERT_TRUE(tracker.Begin());
    EXPECT_TRUE(tracker.Wait(NULL, 2, nRet));
    EXPECT_EQ(-2, nRet);
    tracker.End();
}

TEST(RequestTracker, AWindowMessageHandledDuringTheWaitCanAbortIt)
{
    // A lambda can become a window procedure only if it captures nothing, so it reaches the
    // tracker through a static pointer.
    static CRequestTracker* s_pTracker = nullptr;
    CRequestTracker tracker;
    s_pTracker = &tracker;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_APP + 5)
        {
            s_pTracker->Abort(1);
            return 0;
        }
        return ::DefWindowProcA(h, m, w, l);
    };
    wc.lpszClassName = "RequestTrackerTestWnd";
    ::RegisterClassA(&wc);
    // A message-only window is never shown but still receives posted messages. They are handled
    // only when this thread dispatches them, which here has to happen inside Wait.
    HWND hWnd = ::CreateWindowA("RequestTrackerTestWnd", "", 0, 0, 0, 1, 1, HWND_MESSAGE, NULL, NULL, NULL);
    ASSERT_TRUE(hWnd != NULL);
    ASSERT_TRUE(tracker.Begin());
    int nWaited = 0;
    ::PostMessageA(hWnd, WM_APP + 5, 0, 0);
    int nRet = 0;
    const ULONGLONG nStart = ::GetTickCount64();
    EXPECT_TRUE(tracker.Wait(&nWaited, 60, nRet));
    EXPECT_EQ(1, nRet);
    // Ending well before the limit of 60 shows that the abort stopped the wait, not the time.
    EXPECT_LT(::GetTickCount64() - nStart, 30000u);
    EXPECT_EQ(nullptr, tracker.GetWaitingRequest());
    tracker.End();
    ::DestroyWindow(hWnd);
    s_pTracker = nullptr;
}

namespace
{
struct CDelivered
{
    // Tells a kept object (0) from one released exactly once (1) or twice (2).
    int nReleases = 0;
};
void ReleaseDelivered(void* p)
{
    ((CDelivered*)p)->nReleases++;
}
} // namespace

TEST(RequestTracker, KeepsTheObjectOfTheLastCompletedCall)
{
    CRequestTracker tracker;
    CDelivered first, second;
    ASSERT_TRUE(tracker.Begin());
    const LPARAM lNotify = tracker.GetNotifyParam();
    // The answer comes before Wait is called, and Wait must still report it.
    RequestNotifyComplete(lNotify, &first, &ReleaseDelivered);
    int nRet = 7;
    ASSERT_TRUE(tracker.Wait(NULL, 1, nRet));
    EXPECT_EQ(0, nRet);
    tracker.End();
    EXPECT_TRUE(tracker.HasObject());
    // A later delivery replaces it; the earlier one is let go.
    RequestNotifyComplete(lNotify, &second, &ReleaseDelivered);
    EXPECT_EQ(1, first.nReleases);
    // Taking the object passes ownership to the caller, so its release count stays 0.
    EXPECT_EQ(&second, tracker.TakeObject());
    EXPECT_FALSE(tracker.HasObject());
    EXPECT_EQ(0, second.nReleases);
    // Fini lets go of a kept object.
    CDelivered third;
    RequestNotifyComplete(lNotify, &third, &ReleaseDelivered);
    tracker.Fini();
    EXPECT_EQ(1, third.nReleases);
    EXPECT_FALSE(tracker.HasObject());
    // Without a taker the object is released at once.
    RequestNotify plain = {NULL, 0, NULL};
    CDelivered fourth;
    // The LPARAM is the address of a RequestNotify, here one with null and zero fields that
    // belongs to no tracker.
    RequestNotifyComplete((LPARAM)&plain, &fourth, &ReleaseDelivered);
    EXPECT_EQ(1, fourth.nReleases);
}

TEST(RequestTracker, InitNeedsAWindow)
{
    CRequestTracker tracker;
    EXPECT_FALSE(tracker.Init(NULL, 1));
}
