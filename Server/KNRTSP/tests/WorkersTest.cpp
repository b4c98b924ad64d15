// Worker threads: the periodic thread, the stop policy, the queue worker and the pool.
#include "NetSupport.h"
#include "PeriodicThread.h"
#include "workers/QueueWorker.h"
#include "workers/RequestQueue.h"
#include "workers/WorkerPool.h"
#include "workers/WorkerStop.h"

#include <set>

namespace {
// Owner whose callbacks follow settings made by the test. The counters change on the worker thread
// while the test thread reads them, hence the interlocked increments. Counting starts at 1, so -1
// in throwAt or newPeriodAt never matches, and a negative stopAfter turns the stop off.
class CTickOwner : public IPeriodicOwner
{
public:
    CTickOwner() : starts(0), ticks(0), ends(0), startResult(0), stopAfter(-1), newPeriodAt(-1),
                   newPeriod(0), throwAt(-1), worker(NULL)
    {
    }
    int OnTimerStart() override
    {
        InterlockedIncrement(&starts);
        return startResult;
    }
    int OnTimerTick() override
    {
        // The tick is counted before anything else, so a tick that throws is included in the
        // total.
        LONG n = InterlockedIncrement(&ticks);
        if (n == throwAt)
            throw 7;
        if (n == newPeriodAt && worker)
            worker->SetPeriod(newPeriod);
        // The counter is not reset between runs, so a restarted worker goes on from the old total
        // and stopAfter is a total too.
        if (stopAfter >= 0 && n >= stopAfter)
            return -1;
        return 0;
    }
    void OnTimerEnd() override { InterlockedIncrement(&ends); }

    volatile LONG starts, ticks, ends;
    int startResult, stopAfter, newPeriodAt, newPeriod, throwAt;
    // Not owned; set only when a tick has to call back into its own worker.
    CPeriodicThread* worker;
};
} // namespace

TEST(PeriodicThread, TicksUntilATickReturnsNegative)
{
    CTickOwner owner;
    owner.stopAfter = 3;
    CPeriodicThread worker(&owner, 5);
    ASSERT_EQ(1, worker.Start());
    EXPECT_EQ(1, worker.Start());               // already running
    ASSERT_TRUE(WaitFor([&] { return !worker.IsRunning(); }, 3000));
    // Still one start, so the second call to Start returned 1 without running another thread.
    EXPECT_EQ(1, owner.starts);
    EXPECT_EQ(3, owner.ticks);
    EXPECT_EQ(1, owner.ends);
    // A worker that ended by itself starts again.
    owner.stopAfter = 5;
    ASSERT_EQ(1, worker.Start());
    ASSERT_TRUE(WaitFor([&] { return !worker.IsRunning(); }, 3000));
    // The second run adds only ticks 4 and 5 to the first three.
    EXPECT_EQ(5, owner.ticks);
    EXPECT_EQ(2, owner.ends);
}

TEST(PeriodicThread, TickChangesThePeriod)
{
    CTickOwner owner;
    CPeriodicThread worker(&owner, 1);
    owner.worker = &worker;
    // The third tick changes the period from inside the callback, on the worker's own thread, and
    // the new value already applies to the wait that follows that tick.
    owner.newPeriodAt = 3;
    owner.newPeriod = 60000;
    ASSERT_EQ(1, worker.Start());
    ASSERT_TRUE(WaitFor([&] { return owner.ticks >= 3; }, 3000));
    // With the old period of 1 ms this pause would let many more ticks through.
    Sleep(200);
    EXPECT_EQ(3, owner.ticks);                  // now waiting a minute
    EXPECT_EQ(60000u, worker.GetPeriod());
    DWORD begin = GetTickCount();
    worker.Stop();                              // the stop event ends the wait at once
    // Subtracting unsigned tick counts gives the right span even if the counter wraps in between.
    EXPECT_LT(GetTickCount() - begin, 1000u);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(1, owner.ends);
}

TEST(PeriodicThread, NegativeStartEndsAndExceptionsDoNot)
{
    CTickOwner refusing;
    refusing.startResult = -1;
    CPeriodicThread a(&refusing, 1);
    // Start reports only that the thread was launched. The refusal comes later, on that thread,
    // and then neither a tick nor OnTimerEnd follows, so OnTimerEnd is paired with an accepted
    // start.
    ASSERT_EQ(1, a.Start());
    ASSERT_TRUE(WaitFor([&] { return !a.IsRunning(); }, 3000));
    EXPECT_EQ(0, refusing.ticks);
    EXPECT_EQ(0, refusing.ends);

    CTickOwner throwing;
    throwing.throwAt = 2;
    throwing.stopAfter = 4;
    CPeriodicThread b(&throwing, 1);
    ASSERT_EQ(1, b.Start());
    ASSERT_TRUE(WaitFor([&] { return !b.IsRunning(); }, 3000));
    // Tick 2 throws, ticks 3 and 4 still come, and tick 4 ends the thread by returning -1.
    EXPECT_EQ(4, throwing.ticks);
    EXPECT_EQ(1, throwing.ends);
}

namespace {
// Owner whose tick blocks until the test sets its event, standing in for a callback that does not
// react to a stop.
class CStuckOwner : public IPeriodicOwner
{
public:
    int OnTimerStart() override { return 0; }
    int OnTimerTick() override
    {
        // Tells the test that the thread is now inside the tick, so the stop cannot arrive before
        // it blocks.
        InterlockedExchange(&inTick, 1);
        WaitForSingleObject(never, INFINITE);   // ignores the stop event
        return 0;
    }
    void OnTimerEnd() override {}
    // Manual reset: once set it stays set, so any later tick passes straight through.
    HANDLE never = CreateEvent(NULL, TRUE, FALSE, NULL);
    volatile LONG inTick = 0;
};
} // namespace

TEST(PeriodicThread, StuckWorkerIsLeftRunningAfterTheGraceAndJoinedLater)
{
    CStuckOwner owner;
    {
        // The inner scope destroys the worker before the event handle is closed and the owner goes
        // away.
        CPeriodicThread worker(&owner, 1);
        ASSERT_EQ(1, worker.Start());
        ASSERT_TRUE(WaitFor([&] { return owner.inTick != 0; }, 3000));
        DWORD begin = GetTickCount();
        EXPECT_FALSE(RTStopWorker(worker, 200));
        DWORD spent = GetTickCount() - begin;
        // The lower bound is under the 200 ms grace because GetTickCount advances in coarse steps.
        EXPECT_GE(spent, 150u);
        EXPECT_LT(spent, 3000u);
        EXPECT_TRUE(worker.IsRunning());        // never terminated
        EXPECT_FALSE(worker.Start());           // stopped, not yet left: no second thread
        // Once the tick returns the thread sees the stop and is joined.
        SetEvent(owner.never);
        EXPECT_TRUE(RTStopWorker(worker, 3000));
        EXPECT_FALSE(worker.IsRunning());
    }
    CloseHandle(owner.never);
}

TEST(StopWorker, JoinsAThreadThatLeavesInTime)
{
    CStoppableThread thread;
    // With no thread to join, the stop counts as a success.
    EXPECT_TRUE(RTStopWorker(thread, 10));      // none started
    ASSERT_TRUE(thread.Start(
        [](void* t) -> unsigned {
            // The thread leaves only when its stop event is set, so a successful join shows that
            // RTStopWorker signals it.
            WaitForSingleObject(static_cast<CStoppableThread*>(t)->GetStopEvent(), INFINITE);
            return 0;
        },
        &thread));
    EXPECT_TRUE(RTStopWorker(thread, 2000));
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(0u, thread.GetThreadId());
}

namespace {
// Owner that records each request as text, in the order processed. The worker thread writes the
// list while the test polls it, so both go through the critical section.
class CQueueOwner : public IQueueWorkerOwner
{
public:
    CRequestQueue* GetQueue() override { return &queue; }
    int OnThreadStart() override
    {
        InterlockedIncrement(&starts);
        return 0;
    }
    int Process(CObject* request) override
    {
        std::string d = Describe(request);
        EnterCriticalSection(&cs);
        // Recorded before the checks below, so a request that throws or ends the thread is still
        // listed. The lock is released first, as an exception would otherwise leave it held.
        seen.push_back(d);
        LeaveCriticalSection(&cs);
        if (d == "9:throw")
            throw 1;
        if (d == "9:quit")
            return -1;
        return 0;
    }
    void OnThreadEnd() override { InterlockedIncrement(&ends); }
    BOOL TakesBatches() override { return batches; }
    // Returns a copy so that the caller can look through it without holding the lock.
    std::vector<std::string> Seen()
    {
        EnterCriticalSection(&cs);
        std::vector<std::string> copy = seen;
        LeaveCriticalSection(&cs);
        return copy;
    }
    CQueueOwner() { InitializeCriticalSection(&cs); }
    ~CQueueOwner() override { DeleteCriticalSection(&cs); }

    CRequestQueue queue;
    CRITICAL_SECTION cs;
    std::vector<std::string> seen;
    volatile LONG starts = 0, ends = 0;
    BOOL batches = FALSE;
};
} // namespace

TEST(QueueWorker, ServesInOrderDeletesAndStopsCleanly)
{
    CCountedRequest::s_live = 0;
    CQueueOwner owner;
    CQueueWorker worker(&owner);
    for (int i = 0; i < 20; ++i)
        owner.queue.Add(new CCountedRequest(1, std::to_string(i).c_str()));
    owner.queue.Add(Req("v1", 9, { "throw" }));
    owner.queue.Add(new CCountedRequest(2, "after"));
    ASSERT_EQ(1, worker.Start());
    // 20 numbered requests, the throwing one and the last make 22, so "2:after" has index 21.
    ASSERT_TRUE(WaitFor([&] { return owner.Seen().size() == 22; }, 5000));
    std::vector<std::string> seen = owner.Seen();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ("1:" + std::to_string(i), seen[i]);
    EXPECT_EQ("2:after", seen[21]);              // an exception ends nothing
    // Process records a request before the worker deletes it, so a full list does not yet mean
    // that the last one is gone; hence a second wait.
    ASSERT_TRUE(WaitFor([&] { return CCountedRequest::s_live == 0; }, 2000));
    EXPECT_TRUE(worker.IsRunning());
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(1, owner.starts);
    EXPECT_EQ(1, owner.ends);
}

TEST(QueueWorker, NegativeProcessEndsTheThread)
{
    CQueueOwner owner;
    CQueueWorker worker(&owner);
    ASSERT_EQ(1, worker.Start());
    owner.queue.Add(Req("v1", 9, { "quit" }));
    owner.queue.Add(Req("v1", 1, { "left" }));
    ASSERT_TRUE(WaitFor([&] { return !worker.IsRunning(); }, 3000));
    EXPECT_EQ((std::vector<std::string>{ "9:quit" }), owner.Seen());
    // The count is 1 whether "left" was added before or after the thread ended, since nothing is
    // taken after the refusal.
    EXPECT_EQ(1, owner.queue.Count());
    EXPECT_EQ(1, owner.ends);
}

TEST(QueueWorker, BatchesKeepOrderAndARefusalLeavesTheRestQueued)
{
    CCountedRequest::s_live = 0;
    CQueueOwner owner;
    owner.batches = TRUE;
    CQueueWorker worker(&owner);
    std::vector<std::string> expected;
    // Everything is queued before Start, so the worker finds a long backlog to take in batches.
    for (int i = 0; i < 600; ++i) {
        owner.queue.Append(new CCountedRequest(1, std::to_string(i).c_str()));
        expected.push_back("1:" + std::to_string(i));
    }
    owner.queue.Append(Req("v1", 9, { "throw" }));
    owner.queue.Append(Req("v1", 9, { "quit" }));
    owner.queue.Append(Req("v1", 1, { "left" }));
    owner.queue.Append(Req("v1", 1, { "last" }));
    expected.push_back("9:throw");
    expected.push_back("9:quit");
    ASSERT_EQ(1, worker.Start());
    ASSERT_TRUE(WaitFor([&] { return !worker.IsRunning(); }, 5000));
    EXPECT_EQ(expected, owner.Seen());
    // No wait is needed here, because the thread has already ended.
    EXPECT_EQ(0, CCountedRequest::s_live);
    // Requests behind the refused one stay in the queue in their old order, even if they were
    // taken in the same batch.
    EXPECT_EQ((std::vector<std::string>{ "1:left", "1:last" }), Drain(owner.queue));
    EXPECT_EQ(1, owner.ends);
}

namespace {
// Owner shared by all pool threads. Several of them call in at once, so the list and the sets are
// changed only under the critical section.
class CPoolOwner : public IWorkerPoolOwner
{
public:
    CPoolOwner() { InitializeCriticalSection(&cs); }
    ~CPoolOwner() override { DeleteCriticalSection(&cs); }
    CRequestQueue* GetQueue(int) override { return &queue; }
    int OnThreadStart(int index) override
    {
        EnterCriticalSection(&cs);
        started.insert(index);
        LeaveCriticalSection(&cs);
        return 0;
    }
    int Process(CObject* request, int index) override
    {
        // Keeps a slot busy for a moment, which gives the other slots a chance to take requests.
        Sleep(1);
        EnterCriticalSection(&cs);
        done.push_back(Describe(request));
        indexes.insert(index);
        LeaveCriticalSection(&cs);
        return 0;
    }
    void OnThreadEnd(int index) override
    {
        EnterCriticalSection(&cs);
        ended.insert(index);
        LeaveCriticalSection(&cs);
    }
    size_t DoneCount()
    {
        EnterCriticalSection(&cs);
        size_t n = done.size();
        LeaveCriticalSection(&cs);
        return n;
    }
    CRequestQueue queue;
    CRITICAL_SECTION cs;
    std::vector<std::string> done;
    std::set<int> started, ended, indexes;
};
} // namespace

TEST(WorkerPool, EverySlotServesTheOneQueue)
{
    CPoolOwner owner;
    // Declared after the owner, so the pool is destroyed first, while the queue and the critical
    // section still exist.
    CWorkerPool pool(&owner, 4);
    ASSERT_EQ(1, pool.Start());
    EXPECT_EQ(1, pool.Start());
    for (int i = 0; i < 200; ++i)
        owner.queue.Add(Req("v1", 1, { std::to_string(i).c_str() }));
    ASSERT_TRUE(WaitFor([&] { return owner.DoneCount() == 200; }, 10000));
    EXPECT_EQ(0, owner.queue.Count());
    // Read without the lock: all 200 requests are recorded and the queue is empty, so no thread
    // adds to the list now.
    std::set<std::string> unique(owner.done.begin(), owner.done.end());
    EXPECT_EQ(200u, unique.size());             // each once
    EXPECT_EQ(4, pool.RunningCount());
    DWORD begin = GetTickCount();
    pool.Stop();
    EXPECT_LT(GetTickCount() - begin, 1500u);
    EXPECT_EQ(0, pool.RunningCount());
    EXPECT_EQ((std::set<int>{ 0, 1, 2, 3 }), owner.started);
    EXPECT_EQ((std::set<int>{ 0, 1, 2, 3 }), owner.ended);
    // Checks only the range, because scheduling does not guarantee that every slot gets a request.
    for (int i : owner.indexes)
        EXPECT_TRUE(i >= 0 && i < 4);
    // Started again after a stop.
    ASSERT_EQ(1, pool.Start());
    owner.queue.Add(Req("v1", 1, { "again" }));
    // The list still holds the first 200 entries, so one more request makes 201.
    ASSERT_TRUE(WaitFor([&] { return owner.DoneCount() == 201; }, 5000));
}
