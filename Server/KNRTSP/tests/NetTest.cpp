// Byte ring, request queue, workers, deferred store and the feed sockets over loopback.
#include <winsock2.h>

#include "bytes/ByteRing.h"
#include "net/FeedSocket.h"
#include "NetSupport.h"
#include "workers/RequestQueue.h"
#include "objects/StoreMgr.h"
#include "objects/SymbolObject.h"
#include "frames/U0Mgr.h"
#include "PeriodicThread.h"
#include "workers/QueueWorker.h"
#include "workers/WorkerPool.h"
#include "workers/WorkerStop.h"

#include <string.h>

#include <set>

// ---------------------------------------------------------------------------------------
// Byte ring

namespace {
// The buffer is sized by Count() and then cut to what Peek returned, so a short read shows up as a
// shorter string in the comparison. With remove FALSE the ring keeps its bytes.
std::string PeekAll(CByteRing& ring, BOOL remove)
{
    std::string out((size_t)ring.Count(), '\0');
    int n = ring.Peek(&out[0], (int)out.size(), remove);
    out.resize((size_t)n);
    return out;
}
} // namespace

// One byte of the size stays unused, so a ring of 8 holds 7. Five bytes written, two taken and
// four more written make 5 - 2 + 4 = 7, which fills it exactly.
TEST(ByteRing, WritesAndReadsAcrossTheWrap)
{
    CByteRing ring;
    ASSERT_EQ(1, ring.Init(8, FALSE));
    EXPECT_EQ(0, ring.Count());
    EXPECT_EQ(7, ring.Free());
    EXPECT_EQ(5, ring.Write("abcde", 5));
    char two[2];
    EXPECT_EQ(2, ring.Peek(two, 2, TRUE));
    EXPECT_EQ(0, memcmp(two, "ab", 2));
    EXPECT_EQ(4, ring.Write("fghi", 4));        // wraps
    EXPECT_EQ(7, ring.Count());
    EXPECT_EQ(0, ring.Free());
    // This look must not consume anything: the Skip(3) that follows has to find "cde" still at the
    // front.
    EXPECT_EQ("cdefghi", PeekAll(ring, FALSE));
    ring.Skip(3);
    EXPECT_EQ("fghi", PeekAll(ring, TRUE));
    EXPECT_EQ(0, ring.Count());
    EXPECT_EQ(7, ring.Free());
}

TEST(ByteRing, WithoutOverwriteCutsToTheFreeSpace)
{
    CByteRing ring;
    ASSERT_EQ(1, ring.Init(8, FALSE));
    // Write returns the number of bytes it took, here 7 of 10, and keeps the beginning of the
    // data. A full ring takes 0.
    EXPECT_EQ(7, ring.Write("0123456789", 10));
    EXPECT_EQ(0, ring.Write("x", 1));
    EXPECT_EQ("0123456", PeekAll(ring, FALSE));
    ring.Skip(100);                             // cut to the count
    EXPECT_EQ(0, ring.Count());
    char c;
    EXPECT_EQ(0, ring.Peek(&c, 1, TRUE));
}

TEST(ByteRing, WithOverwriteKeepsTheNewestBytes)
{
    CByteRing ring;
    ASSERT_EQ(1, ring.Init(8, TRUE));
    EXPECT_EQ(5, ring.Write("abcde", 5));
    // 5 + 4 bytes are two more than the 7 that fit, so the two oldest go, and Write still reports
    // all 4 as taken.
    EXPECT_EQ(4, ring.Write("fghi", 4));        // drops "ab"
    EXPECT_EQ("cdefghi", PeekAll(ring, FALSE));
    EXPECT_EQ(7, ring.Write("0123456789", 10)); // larger than the ring: its tail
    EXPECT_EQ("3456789", PeekAll(ring, TRUE));
    EXPECT_EQ(0, ring.Count());
    // Many small writes stay in order.
    for (char c = 'a'; c <= 'z'; ++c)
        ring.Write(&c, 1);
    // Of 26 single writes the last seven letters remain, so each write to a full ring pushes out
    // exactly one byte.
    EXPECT_EQ("tuvwxyz", PeekAll(ring, FALSE));
}

TEST(ByteRing, RefusesWhatCannotWork)
{
    CByteRing ring;
    EXPECT_EQ(0, ring.Write("a", 1));           // not initialised
    // With one byte left unused, a ring of size 1 could hold nothing. The refusal does not spoil
    // the object: the next Init with 4 works.
    EXPECT_EQ(0, ring.Init(1, FALSE));
    EXPECT_EQ(1, ring.Init(4, FALSE));
    EXPECT_EQ(0, ring.Write(NULL, 3));
    EXPECT_EQ(0, ring.Write("a", -1));
}

// ---------------------------------------------------------------------------------------
// Request queue

namespace {
CPullRequest* Req(const char* name, int kind, std::vector<const char*> params)
{
    CStringArray a;
    for (const char* p : params)
        a.Add(p);
    return new CPullRequest(name, kind, a);
}

std::string Describe(CObject* o)
{
    CPullRequest* r = dynamic_cast<CPullRequest*>(o);
    if (!r)
        return "?";
    std::string s = std::to_string(r->m_nKind) + ":";
    for (INT_PTR i = 0; i < r->m_params.GetSize(); ++i)
        s += std::string(i ? "|" : "") + (LPCTSTR)r->m_params[i];
    return s;
}

std::vector<std::string> Drain(CRequestQueue& q)
{
    std::vector<std::string> out;
    while (CObject* o = q.Take()) {
        out.push_back(Describe(o));
        delete o;
    }
    return out;
}

// Counts live instances to show that the queue deletes what it drops.
class CCountedRequest : public CPullRequest
{
public:
    CCountedRequest(int kind, const char* param) : CPullRequest()
    {
        m_strName = "v1";
        m_nKind = kind;
        m_params.Add(param);
        InterlockedIncrement(&s_live);
    }
    ~CCountedRequest() override { InterlockedDecrement(&s_live); }
    static LONG s_live;
};
LONG CCountedRequest::s_live = 0;
} // namespace

TEST(RequestQueue, EqualityRules)
{
    struct Case
    {
        const char* name;
        CPullRequest* a;
        CPullRequest* b;
        BOOL equal;
    };
    // The flags are set after construction, so these two requests are built ahead of the table.
    // The loop deletes both sides of a row, so a pointer may stand in one cell only.
    CPullRequest* reserved = Req("v1", 1, { "2330,1" });
    reserved->m_bReserved = 1;
    CPullRequest* via2 = Req("v1", 1, { "2330,1" });
    via2->m_bViaHost2 = 1;
    Case cases[] = {
        { "same", Req("v1", 1, { "2330,1" }), Req("v1", 1, { "2330,1" }), TRUE },
        { "name case", Req("v1", 1, { "2330,1" }), Req("V1", 1, { "2330,1" }), TRUE },
        { "parameter case", Req("v1", 5, { "abc", "X" }), Req("v1", 5, { "ABC", "x" }), TRUE },
        { "kind", Req("v1", 1, { "2330,1" }), Req("v1", 2, { "2330,1" }), FALSE },
        { "parameter count", Req("v1", 2, { "2330,1" }), Req("v1", 2, { "2330,1", "" }), FALSE },
        { "parameter", Req("v1", 2, { "2330,1" }), Req("v1", 2, { "2330,2" }), FALSE },
        { "name", Req("v1", 2, { "a" }), Req("v2", 2, { "a" }), FALSE },
        { "reserved flag", Req("v1", 1, { "2330,1" }), reserved, FALSE },
        { "host flag is not compared", Req("v1", 1, { "2330,1" }), via2, TRUE },
    };
    for (Case& c : cases) {
        // Comparing in both directions catches a rule that looks at one side only, such as walking
        // just the shorter parameter list.
        EXPECT_EQ(c.equal, c.a->IsEqual(*c.b)) << c.name;
        EXPECT_EQ(c.equal, c.b->IsEqual(*c.a)) << c.name;
        delete c.a;
        delete c.b;
    }
}

// For kinds 1 and 2 the key is the first two comma-separated fields of the first parameter, and
// later fields are ignored. A missing second field yields 0, and kinds 3 and 5 yield 0 even where
// the text looks like a pair.
TEST(RequestQueue, SymbolKeysOfRequests)
{
    struct Case
    {
        int kind;
        const char* param;
        int yields;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        { 1, "2330,1,1:2:3", 1, "2330", "1" },
        { 1, "2330,1", 1, "2330", "1" },
        { 1, "2330,1;2317,1", 0, "", "" },      // a batch names no single symbol
        { 1, "2330", 0, "", "" },
        { 2, "2330,1,0,50,1", 1, "2330", "1" },
        { 5, "2330,1", 0, "", "" },
        { 3, "CNA,1", 0, "", "" },
    };
    for (const Case& c : cases) {
        CPullRequest* r = Req("v1", c.kind, { c.param });
        CString a, b;
        EXPECT_EQ(c.yields, r->GetSymbolKey(a, b)) << c.kind << " " << c.param;
        if (c.yields) {
            EXPECT_STREQ(c.first, a);
            EXPECT_STREQ(c.second, b);
        }
        delete r;
    }
    // Without parameters there is no first one to split, and the call must answer 0 instead of
    // indexing an empty array.
    CPullRequest* none = Req("v1", 1, {});
    CString a, b;
    EXPECT_EQ(0, none->GetSymbolKey(a, b));
    delete none;
}

TEST(RequestQueue, AddUniqueLeavesTheQueueAsItWas)
{
    CRequestQueue q;
    // The counter is static and shared by the tests, so each test that checks it sets it to zero
    // before creating instances.
    CCountedRequest::s_live = 0;
    q.Add(new CCountedRequest(1, "2330,1"));
    q.Add(new CCountedRequest(2, "2330,1,0,10"));
    // AddUnique takes ownership even when it returns 0, so the caller must not touch the request
    // afterwards. Three were created up to here and two are alive.
    EXPECT_EQ(0, q.AddUnique(new CCountedRequest(1, "2330,1")));
    EXPECT_EQ(2, q.Count());
    EXPECT_EQ(2, CCountedRequest::s_live);     // the duplicate was deleted
    EXPECT_EQ(1, q.AddUnique(new CCountedRequest(1, "2317,1")));
    EXPECT_EQ((std::vector<std::string>{ "1:2330,1", "2:2330,1,0,10", "1:2317,1" }), Drain(q));
    EXPECT_EQ(0, CCountedRequest::s_live);
}

// Trace of the first part: 2:2330 goes in after 1:2330, then 2:2317 goes to the front. "X" equals
// the queued "x" because case is ignored, so the old request leaves and the new one, having no
// symbol key, goes to the front. The result shows "5:X", which proves that the new object survives
// and not the old one.
TEST(RequestQueue, AddUrgentGoesBehindTheSameSymbolOrToTheFront)
{
    CRequestQueue q;
    q.Add(Req("v1", 1, { "1101,1" }));
    q.Add(Req("v1", 1, { "2330,1,1:2" }));
    q.Add(Req("v1", 5, { "x" }));
    // Kind 2 of 2330: right behind 2330's kind-1 request.
    q.AddUrgent(Req("v1", 2, { "2330,1,0,50" }));
    // Nothing concerns 2317: to the front.
    q.AddUrgent(Req("v1", 2, { "2317,1,0,50" }));
    // A request equal to a queued one moves instead of doubling.
    q.AddUrgent(Req("v1", 5, { "X" }));
    EXPECT_EQ((std::vector<std::string>{ "5:X", "2:2317,1,0,50", "1:1101,1", "1:2330,1,1:2",
                                         "2:2330,1,0,50" }),
              Drain(q));

    // A lower kind of another exchange does not count; a batch kind-1 request does not either.
    q.Add(Req("v1", 1, { "2330,2" }));
    q.Add(Req("v1", 1, { "2330,1;2317,1" }));
    // "2330,2" differs in the second key field and the batch has no key at all, so neither anchors
    // the request and it goes to the front.
    q.AddUrgent(Req("v1", 2, { "2330,1,0,5" }));
    EXPECT_EQ((std::vector<std::string>{ "2:2330,1,0,5", "1:2330,2", "1:2330,1;2317,1" }), Drain(q));
}

// The event tells that something arrived, not how much is queued: a successful wait resets it
// while the request is still in the queue. Two adds before a wait leave one signal, so a consumer
// has to take until the queue is empty.
TEST(RequestQueue, CancelTakeClearAndTheEvent)
{
    CRequestQueue q;
    CCountedRequest::s_live = 0;
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(q.GetEvent(), 0));
    q.Add(new CCountedRequest(1, "a,1"));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(q.GetEvent(), 0));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(q.GetEvent(), 0));     // auto-reset
    q.Add(new CCountedRequest(2, "b,1"));
    q.Add(new CCountedRequest(1, "a,1"));

    // The probe lives on the stack, so Cancel may use it only for comparing and must never delete
    // it. The queue holds a, b, a; removing the first a leaves b, a, and with the probe that makes
    // 3 live instances.
    CCountedRequest probe(1, "A,1");
    EXPECT_EQ(1, q.Cancel(&probe));             // only the first equal one
    EXPECT_EQ(2, q.Count());
    EXPECT_EQ(3, CCountedRequest::s_live);      // probe stays the caller's
    EXPECT_EQ((std::vector<std::string>{ "2:b,1", "1:a,1" }), Drain(q));
    EXPECT_EQ(0, q.Cancel(&probe));

    q.Add(new CCountedRequest(1, "c,1"));
    q.Add(new CCountedRequest(1, "d,1"));
    q.Clear();
    EXPECT_EQ(0, q.Count());
    EXPECT_EQ(NULL, q.Take());
    // Only the probe is left, so Clear deleted both queued requests.
    EXPECT_EQ(1, CCountedRequest::s_live);
}

TEST(RequestQueue, TakeWhereKeepsOrderAndLimit)
{
    CRequestQueue q;
    q.Add(Req("v1", 1, { "a,1" }));
    q.Add(Req("v1", 2, { "b,1" }));
    q.Add(Req("v1", 1, { "c,1" }));
    q.Add(Req("v1", 1, { "d,1" }));
    q.Add(new CFrameCopy((const BYTE*)"xy", 2));   // not a pull request: never offered
    CPtrArray out;
    // Three requests match but the limit is 2, so a and c leave and d keeps its place behind b.
    // Ownership of the taken ones passes to the caller, which is why the test deletes them.
    int taken = q.TakeWhere([](const CPullRequest& r) { return r.m_nKind == 1; }, out, 2);
    EXPECT_EQ(2, taken);
    ASSERT_EQ(2, out.GetSize());
    EXPECT_EQ("1:a,1", Describe((CObject*)out[0]));
    EXPECT_EQ("1:c,1", Describe((CObject*)out[1]));
    for (INT_PTR i = 0; i < out.GetSize(); ++i)
        delete (CObject*)out[i];
    EXPECT_EQ(3, q.Count());
    EXPECT_EQ((std::vector<std::string>{ "2:b,1", "1:d,1", "?" }), Drain(q));
}

// ---------------------------------------------------------------------------------------
// Workers

namespace {
// Scripted owner whose callbacks run on the worker thread while the test thread reads the
// counters, hence the interlocked increments. The plain int settings are given before Start, and
// -1 switches a setting off. Tick numbers start at 1 and keep counting across restarts of the
// worker.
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
        LONG n = InterlockedIncrement(&ticks);
        // The throw comes first, so a tick named by both throwAt and stopAfter throws instead of
        // ending the worker.
        if (n == throwAt)
            throw 7;
        if (n == newPeriodAt && worker)
            worker->SetPeriod(newPeriod);
        if (stopAfter >= 0 && n >= stopAfter)
            return -1;
        return 0;
    }
    void OnTimerEnd() override { InterlockedIncrement(&ends); }

    volatile LONG starts, ticks, ends;
    int startResult, stopAfter, newPeriodAt, newPeriod, throwAt;
    CPeriodicThread* worker;
};

bool WaitFor(const std::function<bool()>& done, DWORD ms)
{
    DWORD begin = GetTickCount();
    while (!done()) {
        if (GetTickCount() - begin > ms)
            return false;
        Sleep(2);
    }
    return true;
}
} // namespace

TEST(PeriodicThread, TicksUntilATickReturnsNegative)
{
    CTickOwner owner;
    owner.stopAfter = 3;
    CPeriodicThread worker(&owner, 5);
    ASSERT_EQ(1, worker.Start());
    EXPECT_EQ(1, worker.Start());               // already running
    ASSERT_TRUE(WaitFor([&] { return !worker.IsRunning(); }, 3000));
    // One start in spite of two Start calls: the second one found the thread running and added
    // none.
    EXPECT_EQ(1, owner.starts);
    EXPECT_EQ(3, owner.ticks);
    EXPECT_EQ(1, owner.ends);
    // A worker that ended by itself starts again.
    owner.stopAfter = 5;
    // ticks is not reset, so with 3 already counted and stopAfter at 5 this run makes two more
    // ticks.
    ASSERT_EQ(1, worker.Start());
    ASSERT_TRUE(WaitFor([&] { return !worker.IsRunning(); }, 3000));
    EXPECT_EQ(5, owner.ticks);
    EXPECT_EQ(2, owner.ends);
}

TEST(PeriodicThread, TickChangesThePeriod)
{
    CTickOwner owner;
    CPeriodicThread worker(&owner, 1);
    owner.worker = &worker;
    owner.newPeriodAt = 3;
    owner.newPeriod = 60000;
    ASSERT_EQ(1, worker.Start());
    ASSERT_TRUE(WaitFor([&] { return owner.ticks >= 3; }, 3000));
    // At the old period of 1 ms this pause would bring many more ticks. The count staying at 3
    // shows that a period set inside a tick already governs the wait that follows it.
    Sleep(200);
    EXPECT_EQ(3, owner.ticks);                  // now waiting a minute
    EXPECT_EQ(60000u, worker.GetPeriod());
    DWORD begin = GetTickCount();
    worker.Stop();                              // the stop event ends the wait at once
    EXPECT_LT(GetTickCount() - begin, 1000u);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(1, owner.ends);
}

// Start reports 1 even for the refusing owner, because the refusal happens later on the thread.
// OnTimerEnd is owed only after an OnTimerStart that succeeded, so ends stays 0 there. For the
// throwing owner tick 2 is lost to the exception, tick 3 runs as usual and tick 4 returns -1,
// giving 4 ticks and one end.
TEST(PeriodicThread, NegativeStartEndsAndExceptionsDoNot)
{
    CTickOwner refusing;
    refusing.startResult = -1;
    CPeriodicThread a(&refusing, 1);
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
    EXPECT_EQ(4, throwing.ticks);
    EXPECT_EQ(1, throwing.ends);
}

namespace {
// Its tick blocks on an event that only the test sets. The event is manual-reset, so once set it
// stays set and a further tick would not block either. inTick tells the test that the worker is
// really inside the tick before it asks for the stop.
class CStuckOwner : public IPeriodicOwner
{
public:
    int OnTimerStart() override { return 0; }
    int OnTimerTick() override
    {
        InterlockedExchange(&inTick, 1);
        WaitForSingleObject(never, INFINITE);   // ignores the stop event
        return 0;
    }
    void OnTimerEnd() override {}
    HANDLE never = CreateEvent(NULL, TRUE, FALSE, NULL);
    volatile LONG inTick = 0;
};
} // namespace

TEST(PeriodicThread, StuckWorkerIsLeftRunningAfterTheGraceAndJoinedLater)
{
    // The owner outlives the worker, whose inner scope ends before the event handle is closed.
    // Closing it earlier would pull the handle from under a thread that may still wait on it.
    CStuckOwner owner;
    {
        CPeriodicThread worker(&owner, 1);
        ASSERT_EQ(1, worker.Start());
        ASSERT_TRUE(WaitFor([&] { return owner.inTick != 0; }, 3000));
        DWORD begin = GetTickCount();
        EXPECT_FALSE(RTStopWorker(worker, 200));
        DWORD spent = GetTickCount() - begin;
        // The lower bound is 150 for a grace of 200 because GetTickCount advances in coarse steps
        // and may show less than the time really spent.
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
    // With no thread there is nothing to join, which counts as stopped.
    EXPECT_TRUE(RTStopWorker(thread, 10));      // none started
    // The lambda captures nothing, so it converts to a plain thread function. The object reaches
    // it through the void pointer, from which it gets the stop event.
    ASSERT_TRUE(thread.Start(
        [](void* t) -> unsigned {
            WaitForSingleObject(static_cast<CStoppableThread*>(t)->GetStopEvent(), INFINITE);
            return 0;
        },
        &thread));
    EXPECT_TRUE(RTStopWorker(thread, 2000));
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(0u, thread.GetThreadId());
}

namespace {
// Keeps the description and not the pointer, because the worker deletes a request once Process is
// done with it. The text is stored before the throw and quit checks, so requests that fail or end
// the thread are in the list as well.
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
        seen.push_back(d);
        LeaveCriticalSection(&cs);
        if (d == "9:throw")
            throw 1;
        if (d == "9:quit")
            return -1;
        return 0;
    }
    void OnThreadEnd() override { InterlockedIncrement(&ends); }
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
};
} // namespace

TEST(QueueWorker, ServesInOrderDeletesAndStopsCleanly)
{
    CCountedRequest::s_live = 0;
    CQueueOwner owner;
    CQueueWorker worker(&owner);
    // The queue is filled before the worker starts, so the worker also has to serve what was there
    // already, and the expected order is fixed: 20 numbers at 0 to 19, "throw" at 20 and "after"
    // at 21.
    for (int i = 0; i < 20; ++i)
        owner.queue.Add(new CCountedRequest(1, std::to_string(i).c_str()));
    owner.queue.Add(Req("v1", 9, { "throw" }));
    owner.queue.Add(new CCountedRequest(2, "after"));
    ASSERT_EQ(1, worker.Start());
    ASSERT_TRUE(WaitFor([&] { return owner.Seen().size() == 22; }, 5000));
    std::vector<std::string> seen = owner.Seen();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ("1:" + std::to_string(i), seen[i]);
    EXPECT_EQ("2:after", seen[21]);              // an exception ends nothing
    // A request is recorded inside Process and deleted after it, so the list can reach 22 while
    // the last one is still alive. The wait covers that gap. The "throw" request is a plain one
    // and not part of this count.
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
    // Whether "left" is added before or after the thread ends, nobody takes it, so the count of 1
    // below does not depend on timing. OnThreadEnd still runs after a negative result.
    ASSERT_TRUE(WaitFor([&] { return !worker.IsRunning(); }, 3000));
    EXPECT_EQ((std::vector<std::string>{ "9:quit" }), owner.Seen());
    EXPECT_EQ(1, owner.queue.Count());
    EXPECT_EQ(1, owner.ends);
}

namespace {
class CPoolOwner : public IWorkerPoolOwner
{
public:
    CPoolOwner() { InitializeCriticalSection(&cs); }
    ~CPoolOwner() override { DeleteCriticalSection(&cs); }
    // The index is ignored, so all slots compete for one queue and a request goes to whichever
    // thread takes it first.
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
        // The short pause outside the lock gives other slots a chance to take requests meanwhile.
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
    // The index sets fold repeats, so a restart of the pool adds nothing new to started or ended.
    // done keeps growing.
    CRequestQueue queue;
    CRITICAL_SECTION cs;
    std::vector<std::string> done;
    std::set<int> started, ended, indexes;
};
} // namespace

TEST(WorkerPool, EverySlotServesTheOneQueue)
{
    CPoolOwner owner;
    CWorkerPool pool(&owner, 4);
    ASSERT_EQ(1, pool.Start());
    EXPECT_EQ(1, pool.Start());
    // The temporary string lives until the end of the statement, and Req copies the text into the
    // request before that.
    for (int i = 0; i < 200; ++i)
        owner.queue.Add(Req("v1", 1, { std::to_string(i).c_str() }));
    ASSERT_TRUE(WaitFor([&] { return owner.DoneCount() == 200; }, 10000));
    EXPECT_EQ(0, owner.queue.Count());
    // Read without the lock: all 200 entries are in and the queue is empty, so no thread appends
    // any more. A request served twice would make the set smaller than the list.
    std::set<std::string> unique(owner.done.begin(), owner.done.end());
    EXPECT_EQ(200u, unique.size());             // each once
    EXPECT_EQ(4, pool.RunningCount());
    DWORD begin = GetTickCount();
    pool.Stop();
    EXPECT_LT(GetTickCount() - begin, 1500u);
    EXPECT_EQ(0, pool.RunningCount());
    EXPECT_EQ((std::set<int>{ 0, 1, 2, 3 }), owner.started);
    EXPECT_EQ((std::set<int>{ 0, 1, 2, 3 }), owner.ended);
    // Checks the range only. Which slots get work depends on scheduling, so a test that each of
    // the four served something could fail by chance.
    for (int i : owner.indexes)
        EXPECT_TRUE(i >= 0 && i < 4);
    // Started again after a stop.
    ASSERT_EQ(1, pool.Start());
    owner.queue.Add(Req("v1", 1, { "again" }));
    // The list still holds the first 200 entries, so one more request makes 201.
    ASSERT_TRUE(WaitFor([&] { return owner.DoneCount() == 201; }, 5000));
}

// ---------------------------------------------------------------------------------------
// Deferred store

namespace {
// Logs the order of Store and Release, and notes how busy its lock is during Store; -1 means that
// Store never ran. Release clears m_bHasData as part of giving up the data.
class CFakeFeedObject : public CFeedObject
{
public:
    explicit CFakeFeedObject(const char* path) { m_strPath = path; }
    int Store() override
    {
        log.push_back("store " + std::string((LPCTSTR)m_strPath));
        busyInStore = m_lock.GetBusy();
        return 1;
    }
    void Release() override
    {
        log.push_back("release " + std::string((LPCTSTR)m_strPath));
        m_bHasData = 0;
    }
    int Allocate() override { return 1; }
    void FreeBoxes() override {}
    std::vector<std::string> log;
    LONG busyInStore = -1;
};
} // namespace

TEST(StoreMgr, StoresAndReleasesDeferredObjectsThatHoldData)
{
    CNetOwner owner;
    StoreMgr mgr(&owner);
    // These objects live on the stack, so the manager may hold pointers to them but must not
    // delete them.
    CFakeFeedObject a("C:\\d\\a"), b("C:\\d\\b"), a2("C:\\d\\a"), idle("C:\\d\\idle");
    a.m_bHasData = b.m_bHasData = a2.m_bHasData = 1;
    EXPECT_EQ(1, mgr.Defer(&a));
    EXPECT_EQ(1, mgr.Defer(&b));
    EXPECT_EQ(1, mgr.Defer(&a2));               // same path: replaces a
    EXPECT_EQ(1, mgr.Defer(&idle));
    EXPECT_EQ(0, mgr.Defer(NULL));
    EXPECT_EQ(3, mgr.PendingCount());
    // Three are pending: a2 in the place of a, then b and idle. idle has no data, so the pass
    // drops it without storing it and returns 2, not 3.
    EXPECT_EQ(2, mgr.RunOnce());
    EXPECT_EQ(0, mgr.PendingCount());
    EXPECT_TRUE(a.log.empty());
    EXPECT_EQ((std::vector<std::string>{ "store C:\\d\\b", "release C:\\d\\b" }), b.log);
    EXPECT_EQ((std::vector<std::string>{ "store C:\\d\\a", "release C:\\d\\a" }), a2.log);
    EXPECT_TRUE(idle.log.empty());
    EXPECT_EQ(1, b.busyInStore);                // under the reader side of its lock
    EXPECT_EQ(0, b.m_lock.GetBusy());

    // b was released above and holds no data now, yet Defer accepts it: data is looked at when the
    // pass runs, not when an object is queued.
    EXPECT_EQ(1, mgr.Defer(&b));
    EXPECT_EQ(1, mgr.Forget(&b));
    EXPECT_EQ(0, mgr.Forget(&b));
    EXPECT_EQ(0, mgr.PendingCount());
}

TEST(StoreMgr, TickRunsAtTheSetPeriod)
{
    CNetOwner owner;
    // Set before Start so that the timer already runs at 20 ms.
    owner.m_settings.nStoreMgrMs = 20;
    StoreMgr mgr(&owner);
    CFakeFeedObject a("x");
    a.m_bHasData = 1;
    ASSERT_EQ(1, mgr.Start());
    mgr.Defer(&a);
    // PendingCount can reach 0 while the object is still being stored, so the test also waits for
    // both log lines, the store and the release.
    ASSERT_TRUE(WaitFor([&] { return mgr.PendingCount() == 0 && a.log.size() == 2; }, 3000));
    // a is declared after mgr and therefore destroyed first. Stopping here ends the thread before
    // the object goes away.
    mgr.Stop();
}

// ---------------------------------------------------------------------------------------
// Sockets

namespace {
// The peer's side of a push connection.
struct PushPeer
{
    CLoopbackListener listener;
    SOCKET conn = INVALID_SOCKET;
    // The body runs before the listener member is destroyed, so the connection is closed while
    // Winsock is still started.
    ~PushPeer()
    {
        if (conn != INVALID_SOCKET)
            closesocket(conn);
    }
    // Overwrites conn, so a test that accepts twice has to close the first connection and reset
    // conn before the second call.
    bool Accept()
    {
        conn = listener.Accept(5000);
        return conn != INVALID_SOCKET;
    }
};

// The entry a CFrameRecorder should hold for this payload. "last" sums to 436, which leaves
// checksum 180, and its frame of 7 bytes becomes a block of 5.
std::string Block(const std::string& payload)
{
    std::string f = TestFrame(payload);
    return f.substr(1, f.size() - 2);
}
} // namespace

TEST(PushSocket, SendsCommandsAsFrames)
{
    // Declared first and so destroyed last: the client socket is gone before the listener ends its
    // use of Winsock.
    PushPeer peer;
    CNetOwner owner;
    CFrameRecorder frames;
    PushSocket socket(&owner, &frames);
    ASSERT_EQ(1, socket.SetTarget("127.0.0.1", peer.listener.Port()));
    // Connect can succeed before Accept is called, because the system completes connections for a
    // listening socket and keeps them in its backlog.
    ASSERT_EQ(1, socket.Connect());
    EXPECT_TRUE(socket.IsConnected());
    ASSERT_TRUE(peer.Accept());

    EXPECT_EQ(1, socket.SendLogin("a:b:c:d"));
    EXPECT_EQ(1, socket.SendAlive("a:b:c:d"));
    // Goes out as a bare blank with no start, checksum or end byte, as the expected stream below
    // shows.
    EXPECT_EQ(1, socket.SendSpace());
    EXPECT_EQ(1, socket.SendRef("1,2330,1;1,2317,1"));
    EXPECT_EQ(1, socket.SendRefNews("CNA"));
    EXPECT_EQ(1, socket.SendLogout("a:b:c:d"));
    std::string expected = TestFrame("login{V1,a:b:c:d}") + TestFrame("alive{a:b:c:d}") + " " +
                           TestFrame("ref{1,2330,1;1,2317,1}") + TestFrame("refnews{CNA}") +
                           TestFrame("logout{a:b:c:d}");
    EXPECT_EQ(expected, ReceiveBytes(peer.conn, expected.size(), 5000));
    EXPECT_EQ(0, socket.GetPendingSend());
    socket.Close();
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_TRUE(owner.Statuses().empty());      // a local close is not the server's
}

TEST(PushSocket, FramesSplitAnyhowReachTheReceiverOnce)
{
    PushPeer peer;
    CNetOwner owner;
    U0Mgr mgr(&owner);
    ASSERT_EQ(1, mgr.Start());
    PushSocket socket(&owner, &mgr);
    ASSERT_EQ(1, socket.SetTarget("127.0.0.1", peer.listener.Port()));
    ASSERT_EQ(1, socket.Connect());
    ASSERT_TRUE(peer.Accept());

    std::string stream;
    std::vector<std::string> expected;
    for (int i = 0; i < 30; ++i) {
        std::string date = std::to_string(20260101 + i);
        // Every fourth frame, 8 of the 30, follows stray bytes that include an end byte without a
        // start. The receiver has to skip them without counting a bad frame, or the total of 31
        // below would not hold.
        stream += (i % 4 == 0 ? "zz\x03" : "") + TestFrame("93" + date + "101010");
        expected.push_back("alive " + date + " 101010");
    }
    // The true sum of this payload is 698, so its checksum byte would be 186 and 0x00 cannot
    // match.
    stream += TestFrameWithSum("93202601011010", 0x00);    // bad checksum: counted only
    // Odd-sized chunks with pauses so they arrive as separate reads.
    size_t at = 0, chunk = 1;
    while (at < stream.size()) {
        size_t n = std::min(chunk, stream.size() - at);
        ASSERT_EQ(1, SendAllBytes(peer.conn, stream.substr(at, n)));
        at += n;
        // Chunk sizes run 1, 2, up to 7 and then 1 again, so the cuts fall at changing places:
        // inside payloads, next to checksums and between frames.
        chunk = chunk % 7 + 1;
        if (at % 5 == 0)
            Sleep(1);
    }
    // Good and bad frames together must make 30 + 1. WaitIdle follows because the owner's list is
    // compared right after it and has to be complete by then.
    ASSERT_TRUE(WaitFor([&] { return mgr.GetGoodFrames() + mgr.GetBadFrames() == 31; }, 5000));
    ASSERT_EQ(1, mgr.WaitIdle(5000));
    EXPECT_EQ(expected, owner.Calls());
    EXPECT_EQ(30, mgr.GetGoodFrames());
    EXPECT_EQ(1, mgr.GetBadFrames());
    EXPECT_LT(socket.GetReceiveLength(), 4096);
}

TEST(PushSocket, ServerCloseIsReportedOnceAfterTheLastFrames)
{
    PushPeer peer;
    CNetOwner owner;
    CFrameRecorder frames;
    PushSocket socket(&owner, &frames);
    ASSERT_EQ(1, socket.SetTarget("127.0.0.1", peer.listener.Port()));
    ASSERT_EQ(1, socket.Connect());
    ASSERT_TRUE(peer.Accept());
    socket.SetLoggedIn(TRUE);
    ASSERT_EQ(1, SendAllBytes(peer.conn, TestFrame("first") + TestFrame("last")));
    // Closing straight after sending puts the end of the connection right behind the data. Both
    // frames must still reach the sink before the close is reported.
    closesocket(peer.conn);
    peer.conn = INVALID_SOCKET;
    ASSERT_TRUE(WaitFor([&] { return !socket.IsConnected(); }, 5000));
    ASSERT_EQ(1, owner.WaitStatus(101, 2000));
    // Leaves time for a second report to show up. The comparison with the whole list then proves
    // that 101 came once and nothing else came with it.
    Sleep(50);
    EXPECT_EQ((std::vector<int>{ 101 }), owner.Statuses());
    EXPECT_FALSE(socket.IsLoggedIn());
    EXPECT_EQ((std::vector<std::string>{ Block("first"), Block("last") }), frames.Blocks());

    // A command on the closed socket fails and leaves it closed.
    EXPECT_EQ(0, socket.SendAlive("c"));
    EXPECT_EQ(0, socket.SendRef("1,2330,1"));
    EXPECT_FALSE(socket.IsConnected());

    // Connecting again starts afresh.
    ASSERT_EQ(1, socket.Connect());
    // conn was reset above, so this second Accept loses no open handle.
    ASSERT_TRUE(peer.Accept());
    EXPECT_EQ(1, socket.SendLogin("k"));
    EXPECT_EQ(TestFrame("login{V1,k}"), ReceiveBytes(peer.conn, TestFrame("login{V1,k}").size(), 5000));
}

TEST(FeedSocket, FlushThatMeetsWouldBlockCompletesLater)
{
    PushPeer peer;
    CFeedSocket socket;
    ASSERT_EQ(1, socket.SetTarget("127.0.0.1", peer.listener.Port()));
    ASSERT_EQ(1, socket.Connect());
    ASSERT_TRUE(peer.Accept());

    // Fill until the system takes no more and bytes wait in the ring.
    std::string chunk(16384, '\0');
    size_t total = 0;
    // Upper bound for the fill, so the loop ends even if the system goes on buffering. The
    // assertion after it then fails with the amount sent.
    const size_t limit = 64u * 1024 * 1024;
    // Runs on through both fill loops and wraps at 256, so byte i of the stream has the value i %
    // 256. A missing or swapped stretch breaks the pattern, and the size check catches a loss of a
    // whole multiple of 256.
    unsigned char next = 0;
    while (socket.GetPendingSend() == 0 && total < limit) {
        for (char& c : chunk)
            c = (char)next++;
        ASSERT_EQ(1, socket.Enqueue(chunk.data(), (int)chunk.size()));
        total += chunk.size();
    }
    ASSERT_GT(socket.GetPendingSend(), 0) << "no would-block after " << total << " bytes";
    // Top the ring up while it holds data: still accepted.
    while (socket.GetSendFree() >= (int)chunk.size()) {
        for (char& c : chunk)
            c = (char)next++;
        ASSERT_EQ(1, socket.Enqueue(chunk.data(), (int)chunk.size()));
        total += chunk.size();
    }
    // More than the free space is refused whole.
    std::string tooBig((size_t)socket.GetSendFree() + 1, 'x');
    // Refused whole means that not even a first part is queued. A stray 'x' would upset the byte
    // pattern, and total is not raised for it.
    EXPECT_EQ(0, socket.Enqueue(tooBig.data(), (int)tooBig.size()));

    // The peer reads late: every byte arrives, in order, through write events.
    std::string got = ReceiveBytes(peer.conn, total, 30000);
    ASSERT_EQ(total, got.size());
    unsigned char expect = 0;
    for (size_t i = 0; i < got.size(); ++i, ++expect)
        ASSERT_EQ(expect, (unsigned char)got[i]) << "byte " << i;
    // The peer can have all bytes a moment before the sending side has updated its ring, so the
    // empty ring is waited for.
    EXPECT_TRUE(WaitFor([&] { return socket.GetPendingSend() == 0; }, 5000));
    EXPECT_TRUE(socket.IsConnected());
}

TEST(FeedSocket, ConnectFailures)
{
    CFeedSocket socket;
    // The port was bound for a moment and never listened on, so the local system refuses the
    // connection at once instead of letting it time out.
    ASSERT_EQ(1, socket.SetTarget("127.0.0.1", UnusedPort()));
    EXPECT_EQ(0, socket.Connect());
    EXPECT_EQ(WSAECONNREFUSED, socket.GetLastError());
    EXPECT_FALSE(socket.IsConnected());

    ASSERT_EQ(1, socket.SetTarget("", 80));
    EXPECT_EQ(0, socket.Connect());
    EXPECT_EQ(10049, socket.GetLastError());

    // SetTarget accepts port 0, and the failure comes only from Connect.
    ASSERT_EQ(1, socket.SetTarget("127.0.0.1", 0));
    EXPECT_EQ(0, socket.Connect());
    EXPECT_EQ(10049, socket.GetLastError());

    // Without a target or a connection both calls answer 0, and nothing is kept for a later
    // connect.
    CFeedSocket untargeted;
    EXPECT_EQ(0, untargeted.Enqueue("x", 1));
    EXPECT_EQ(0, untargeted.Flush());
}

namespace {
// Closes itself from inside its own receive handler.
class CSelfClosingSocket : public CFeedSocket
{
public:
    void OnReceive(int, BOOL& stop) override
    {
        stop = FALSE;
        char buffer[64];
        Recv(buffer, sizeof(buffer), 0);
        // Called from the thread that delivers the event, so Close must not wait for that thread
        // to end: it would wait for itself. closed is set afterwards, which tells the test that
        // Close came back.
        Close();
        InterlockedExchange(&closed, 1);
    }
    volatile LONG closed = 0;
};
} // namespace

TEST(FeedSocket, CloseFromItsOwnEventThread)
{
    PushPeer peer;
    CSelfClosingSocket socket;
    ASSERT_EQ(1, socket.SetTarget("127.0.0.1", peer.listener.Port()));
    ASSERT_EQ(1, socket.Connect());
    ASSERT_TRUE(peer.Accept());
    ASSERT_EQ(1, SendAllBytes(peer.conn, "hello"));
    ASSERT_TRUE(WaitFor([&] { return socket.closed != 0 && !socket.IsConnected(); }, 5000));
    // The peer sees the connection end.
    char c;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(peer.conn, &set);
    timeval tv = { 5, 0 };
    // recv blocks on this socket, so select bounds the wait to 5 seconds in case the connection
    // was never ended.
    ASSERT_EQ(1, select(0, &set, NULL, NULL, &tv));
    // 0 is an orderly end and a negative value a reset. Both count as closed, and only received
    // data would fail.
    EXPECT_GE(0, recv(peer.conn, &c, 1, 0));
    // And the socket can be used again.
    ASSERT_EQ(1, socket.Connect());
    closesocket(peer.conn);
    peer.conn = INVALID_SOCKET;
    ASSERT_TRUE(peer.Accept());
    socket.Close();
}
