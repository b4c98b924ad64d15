// Worker thread base: end messages to the owner, stop, a stop that times out and joining.
#include "WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// A message-only window whose WM_WORKER_ENDED messages the test collects.
class OwnerWindow
{
public:
    OwnerWindow()
    {
        m_hWnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        m_wnd.Attach(m_hWnd);
    }
    ~OwnerWindow()
    {
        m_wnd.Detach();
        DestroyWindow(m_hWnd);
    }
    CWnd* Wnd() { return &m_wnd; }
    // wParam of every end message waiting now.
    std::vector<WPARAM> Drain()
    {
        std::vector<WPARAM> got;
        MSG msg;
        while (PeekMessageA(&msg, m_hWnd, WM_WORKER_ENDED, WM_WORKER_ENDED, PM_REMOVE))
        {
            EXPECT_EQ(0, msg.lParam);
            got.push_back(msg.wParam);
        }
        return got;
    }

private:
    HWND m_hWnd;
    CWnd m_wnd;
};

std::vector<WPARAM> ThreadQueueEndMessages()
{
    std::vector<WPARAM> got;
    MSG msg;
    while (PeekMessageA(&msg, (HWND)-1, WM_WORKER_ENDED, WM_WORKER_ENDED, PM_REMOVE))
        got.push_back(msg.wParam);
    return got;
}

// Works in steps, polling the flag, and ends through the base body.
class StepJob : public CWorkerThread
{
public:
    explicit StepJob(int steps, HANDLE hGate = NULL) : m_steps(steps), m_hGate(hGate) {}
    ~StepJob() override { Stop(); }
    void Run() override
    {
        if (m_hGate != NULL)
            WaitForSingleObject(m_hGate, INFINITE);
        for (int i = 0; i < m_steps; ++i)
        {
            if (IsStopRequested())
            {
                stopped = true;
                return;
            }
            done = i + 1;
            Sleep(5);
        }
        CWorkerThread::Run();
    }
    std::atomic<int> done{0};
    std::atomic<bool> stopped{false};

private:
    int m_steps;
    HANDLE m_hGate;
};

// Never looks at the flag: runs until the test lets it go.
class StubbornJob : public CWorkerThread
{
public:
    StubbornJob() : m_hRelease(CreateEventA(NULL, TRUE, FALSE, NULL)) {}
    ~StubbornJob() override
    {
        Release();
        Stop();
        CloseHandle(m_hRelease);
    }
    void Run() override { WaitForSingleObject(m_hRelease, INFINITE); }
    void Release() { SetEvent(m_hRelease); }

private:
    HANDLE m_hRelease;
};

TEST(WorkerThread, FinishedJobPostsOneToItsOwner)
{
    OwnerWindow owner;
    StepJob job(3);
    ASSERT_TRUE(job.Start(owner.Wnd()));
    EXPECT_EQ(owner.Wnd()->GetSafeHwnd(), job.GetOwner());
    while (job.IsRunning())
        Sleep(5);
    EXPECT_EQ(3, job.done.load());
    EXPECT_EQ(std::vector<WPARAM>{1}, owner.Drain());

    // Stop after the end: a zero message, nothing terminated.
    EXPECT_TRUE(job.Stop());
    EXPECT_EQ(std::vector<WPARAM>{0}, owner.Drain());
    EXPECT_EQ(0u, job.GetLastExitCode());
}

TEST(WorkerThread, StopEndsAPollingJobAndPostsZero)
{
    OwnerWindow owner;
    StepJob job(100000);
    ASSERT_TRUE(job.Start(owner.Wnd()));
    while (job.done.load() < 2)
        Sleep(1);
    EXPECT_TRUE(job.Stop());
    EXPECT_FALSE(job.IsRunning());
    EXPECT_TRUE(job.stopped.load());
    EXPECT_EQ(0u, job.GetLastExitCode());
    EXPECT_EQ(std::vector<WPARAM>{0}, owner.Drain());
}

// A job that does not end within the stop time-out is never terminated: the stop returns after
// the time-out, the job runs on and is joined once it ended.
TEST(WorkerThread, JobIgnoringTheFlagIsLeftToBeJoinedAfterTheTimeout)
{
    OwnerWindow owner;
    StubbornJob job;
    job.SetStopTimeout(200);
    ASSERT_TRUE(job.Start(owner.Wnd()));
    DWORD t0 = GetTickCount();
    EXPECT_TRUE(job.Stop());
    EXPECT_GE(GetTickCount() - t0, 150u);
    EXPECT_TRUE(job.IsRunning());
    EXPECT_EQ((DWORD)STILL_ACTIVE, job.GetLastExitCode());
    EXPECT_FALSE(job.Start(owner.Wnd()));
    EXPECT_EQ(std::vector<WPARAM>{0}, owner.Drain());

    job.Release();
    job.SetStopTimeout(INFINITE);
    EXPECT_TRUE(job.Stop());
    EXPECT_FALSE(job.IsRunning());
    EXPECT_EQ(0u, job.GetLastExitCode());
    EXPECT_EQ(std::vector<WPARAM>{0}, owner.Drain());
}

TEST(WorkerThread, WithoutOwnerNothingIsPosted)
{
    ThreadQueueEndMessages();
    StepJob job(1);
    ASSERT_TRUE(job.Start(nullptr));
    while (job.IsRunning())
        Sleep(5);
    EXPECT_FALSE(job.Stop());
    EXPECT_TRUE(ThreadQueueEndMessages().empty());
}

TEST(WorkerThread, OneJobAtATimeAndRestartAfterItEnded)
{
    HANDLE gate = CreateEventA(NULL, TRUE, FALSE, NULL);
    OwnerWindow owner;
    StepJob job(1, gate);
    ASSERT_TRUE(job.Start(owner.Wnd()));
    EXPECT_TRUE(job.IsRunning());
    EXPECT_FALSE(job.Start(owner.Wnd()));
    SetEvent(gate);
    while (job.IsRunning())
        Sleep(5);
    ASSERT_TRUE(job.Start(owner.Wnd()));
    while (job.IsRunning())
        Sleep(5);
    EXPECT_EQ((std::vector<WPARAM>{1, 1}), owner.Drain());
    CloseHandle(gate);
}

// The destructor of the base stops and joins: the body has ended once the object is gone.
TEST(WorkerThread, DestructorStopsAndJoins)
{
    static std::atomic<int> s_ended{0};
    static HANDLE s_running = CreateEventA(NULL, TRUE, FALSE, NULL);
    class Job : public CWorkerThread
    {
    public:
        void Run() override
        {
            SetEvent(s_running);
            while (!IsStopRequested())
                Sleep(2);
            Sleep(50);
            s_ended = 1;
        }
    };
    OwnerWindow owner;
    {
        Job job;
        ASSERT_TRUE(job.Start(owner.Wnd()));
        // The body must be running before the object goes: a thread that had not yet entered
        // its body when the derived part was destroyed would run the base body.
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(s_running, 10000));
    }
    EXPECT_EQ(1, s_ended.load());
    // The destructor does not tell the owner about an object that no longer exists.
    EXPECT_TRUE(owner.Drain().empty());
}

TEST(LockedFlag, ValueSeenAcrossThreads)
{
    CLockedFlag flag;
    EXPECT_EQ(0, flag.Get());
    struct Ctx { CLockedFlag* f; } ctx{&flag};
    HANDLE h = CreateThread(NULL, 0, [](LPVOID p) -> DWORD {
        CLockedFlag* f = static_cast<Ctx*>(p)->f;
        for (int i = 1; i <= 1000; ++i)
            f->Set(i);
        return 0;
    }, &ctx, 0, NULL);
    int last = 0;
    while (WaitForSingleObject(h, 0) != WAIT_OBJECT_0)
    {
        int v = flag.Get();
        EXPECT_GE(v, last);   // writes are seen in order, never torn
        last = v;
    }
    CloseHandle(h);
    EXPECT_EQ(1000, flag.Get());
}

} // namespace
