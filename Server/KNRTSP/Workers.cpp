/*
 * Runs the background threads of the feed: a periodic timer, a worker on one queue, and a pool of
 * slots. Each thread has a manual-reset stop event that its loop waits on together with its work,
 * so stopping means setting the event, waiting out a grace time, and terminating the thread if it
 * has not ended. The queue worker and the pool share ServeQueue(), which takes, handles and
 * deletes one request at a time. Owners are called on the worker threads, between a start call
 * that may refuse with a negative value and an end call.
 */
#include "Workers.h"

#include <process.h>

#include <new>

#include "FeedOwner.h"
#include "RequestQueue.h"

// The settings object is built once with its default values; a grace time configured elsewhere
// does not show up here.
int RTDefaultStopGraceMs()
{
    static const CRTSettings defaults;
    return defaults.nStopGraceMs;
}

// _beginthreadex returns 0 on failure, which becomes a null handle with thread id 0. The caller
// owns the handle and must close it.
HANDLE RTStartThread(unsigned(__stdcall* proc)(void*), void* argument, BOOL suspended,
                     unsigned* threadId)
{
    unsigned id = 0;
    uintptr_t h = _beginthreadex(NULL, 0, proc, argument, suspended ? CREATE_SUSPENDED : 0, &id);
    if (threadId)
        *threadId = h ? id : 0;
    return (HANDLE)h;
}

// Sets the event even when there is no thread. A negative grace means the default; 0 checks once
// without waiting, which suits a thread known to have ended. The handle is closed and set to null
// through the reference, so a repeated stop returns 1 at once. The result is 0 when the thread had
// to be terminated, in which case its owner gets no end call.
int RTStopThread(HANDLE& thread, HANDLE stopEvent, int graceMs)
{
    if (stopEvent)
        SetEvent(stopEvent);
    if (!thread)
        return 1;
    if (graceMs < 0)
        graceMs = RTDefaultStopGraceMs();
    int clean = 1;
    if (WaitForSingleObject(thread, (DWORD)graceMs) != WAIT_OBJECT_0) {
        // Last resort: the handle is still ours, so it names this very thread.
        RTLog()(4).Write("Worker did not stop within %d ms: terminated\n", graceMs);
        TerminateThread(thread, 1);
        // TerminateThread returns before the thread is really gone, hence this second, bounded
        // wait.
        WaitForSingleObject(thread, 1000);
        clean = 0;
    }
    CloseHandle(thread);
    thread = NULL;
    return clean;
}

static BOOL ThreadRunning(HANDLE thread)
{
    // A thread handle becomes signalled when its thread ends, so a zero wait that times out means
    // it is still running.
    return thread && WaitForSingleObject(thread, 0) == WAIT_TIMEOUT;
}

// ---------------------------------------------------------------------------------------
// CFeedThread

CFeedThread::CFeedThread() : m_hStop(NULL), m_hThread(NULL), m_nThreadId(0), m_nGraceMs(-1)
{
    InitializeCriticalSection(&m_cs);
}

CFeedThread::~CFeedThread()
{
    StopThread();
    if (m_hThread && GetCurrentThreadId() != m_nThreadId)
        RTStopThread(m_hThread, m_hStop, m_nGraceMs);
    if (m_hStop)
        CloseHandle(m_hStop);
    DeleteCriticalSection(&m_cs);
}

// Starting a running thread changes nothing and returns 1. A thread that has ended is replaced,
// with the same stop event used again.
int CFeedThread::StartThread(unsigned(__stdcall* proc)(void*), void* argument)
{
    EnterCriticalSection(&m_cs);
    int result = 1;
    if (!ThreadRunning(m_hThread)) {
        if (m_hThread)
            RTStopThread(m_hThread, NULL, 0);   // ended by itself: only the handle is left
        if (!m_hStop)
            m_hStop = CreateEvent(NULL, TRUE, FALSE, NULL);
        if (!m_hStop) {
            result = 0;
        } else {
            // The event stays set after a stop; without this reset the new thread would leave at
            // its first wait.
            ResetEvent(m_hStop);
            m_hThread = RTStartThread(proc, argument, FALSE, &m_nThreadId);
            result = m_hThread ? 1 : 0;
        }
    }
    LeaveCriticalSection(&m_cs);
    return result;
}

void CFeedThread::StopThread()
{
    // A thread that stops itself must not wait for its own end: it would use up the grace time and
    // then terminate itself. It sets the event and ends when its loop next waits.
    if (m_hThread && GetCurrentThreadId() == m_nThreadId) {
        SetEvent(m_hStop);
        return;
    }
    // The lock is held during the whole wait, so another thread's start or stop can block here for
    // the grace time.
    EnterCriticalSection(&m_cs);
    RTStopThread(m_hThread, m_hStop, m_nGraceMs);
    m_nThreadId = 0;
    LeaveCriticalSection(&m_cs);
}

BOOL CFeedThread::IsRunning() const
{
    return ThreadRunning(m_hThread);
}

// ---------------------------------------------------------------------------------------
// CPeriodicWorker

CPeriodicWorker::CPeriodicWorker(IPeriodicOwner* owner, int periodMs)
    : m_nPeriod(periodMs), m_pOwner(owner)
{
}

int CPeriodicWorker::Start()
{
    return m_pOwner ? m_thread.StartThread(ThreadProc, this) : 0;
}

void CPeriodicWorker::SetPeriod(int ms)
{
    // A negative period is raised to 0, because -1 cast to DWORD is INFINITE and the ticks would
    // cease. The new value counts from the next wait; one in progress keeps its old length.
    InterlockedExchange(&m_nPeriod, ms < 0 ? 0 : ms);
}

int CPeriodicWorker::GetPeriod() const
{
    return (int)InterlockedCompareExchange(const_cast<LONG*>(&m_nPeriod), 0, 0);
}

unsigned __stdcall CPeriodicWorker::ThreadProc(void* argument)
{
    static_cast<CPeriodicWorker*>(argument)->Run();
    return 0;
}

void CPeriodicWorker::Run()
{
    // A refused start skips the ticks and OnTimerEnd() as well, so OnTimerStart() has to undo its
    // own partial work.
    if (m_pOwner->OnTimerStart() < 0)
        return;
    // The wait on the stop event is also the timer: a timeout means tick, a set event means stop.
    // The period runs from the end of one tick to the start of the next, so 1000 ms with a 300 ms
    // tick gives one about every 1300 ms.
    while (WaitForSingleObject(m_thread.GetStopEvent(), (DWORD)GetPeriod()) == WAIT_TIMEOUT) {
        int result = 0;
        try {
            result = m_pOwner->OnTimerTick();
        } catch (CException* e) {
            // A tick that throws leaves result at 0, so the timer goes on; a negative return is
            // how the owner ends it.
            e->Delete();
        } catch (...) {
        }
        if (result < 0)
            break;
    }
    m_pOwner->OnTimerEnd();
}

// ---------------------------------------------------------------------------------------
// Serving a queue (queue worker and pool slots)

namespace {
struct QueueCalls
{
    virtual ~QueueCalls() {}
    virtual CRequestQueue* Queue() = 0;
    virtual int Begin() = 0;
    virtual int Handle(CObject* request) = 0;
    virtual void End() = 0;
};

void ServeQueue(QueueCalls& calls, HANDLE stop)
{
    CRequestQueue* queue = calls.Queue();
    if (!queue || calls.Begin() < 0)
        return;
    // When both handles are signalled the wait reports the lower index, so stop comes first and
    // requests still waiting stay in the queue.
    HANDLE handles[2] = { stop, queue->GetEvent() };
    for (;;) {
        DWORD wait = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        if (wait != WAIT_OBJECT_0 + 1)
            break;
        CObject* request = queue->Take();
        // The event can be set with nothing left to take, for instance after the waiting request
        // was removed.
        if (!request)
            continue;
        int result = 0;
        try {
            result = calls.Handle(request);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
        // The loop owns the request once it is taken and deletes it even after an exception, so a
        // handler must not keep the pointer.
        delete request;
        // One wake-up serves one request, so the event is set again while others wait. This comes
        // before the result check, so that another slot on the same queue can carry on when this
        // thread leaves.
        if (queue->Count() > 0)
            queue->Signal();
        if (result < 0)
            break;
    }
    calls.End();
}

struct WorkerCalls : QueueCalls
{
    explicit WorkerCalls(IQueueWorkerOwner* owner) : m_owner(owner) {}
    CRequestQueue* Queue() override { return m_owner->GetQueue(); }
    int Begin() override { return m_owner->OnThreadStart(); }
    int Handle(CObject* request) override { return m_owner->Process(request); }
    void End() override { m_owner->OnThreadEnd(); }
    IQueueWorkerOwner* m_owner;
};

struct SlotCalls : QueueCalls
{
    SlotCalls(IWorkerPoolOwner* owner, int index) : m_owner(owner), m_index(index) {}
    CRequestQueue* Queue() override { return m_owner->GetQueue(m_index); }
    int Begin() override { return m_owner->OnThreadStart(m_index); }
    int Handle(CObject* request) override { return m_owner->Process(request, m_index); }
    void End() override { m_owner->OnThreadEnd(m_index); }
    IWorkerPoolOwner* m_owner;
    int m_index;
};
}

// ---------------------------------------------------------------------------------------
// CQueueWorker

CQueueWorker::CQueueWorker(IQueueWorkerOwner* owner) : m_pOwner(owner)
{
}

int CQueueWorker::Start()
{
    return m_pOwner ? m_thread.StartThread(ThreadProc, this) : 0;
}

unsigned __stdcall CQueueWorker::ThreadProc(void* argument)
{
    CQueueWorker* self = static_cast<CQueueWorker*>(argument);
    WorkerCalls calls(self->m_pOwner);
    ServeQueue(calls, self->m_thread.GetStopEvent());
    return 0;
}

// ---------------------------------------------------------------------------------------
// CWorkerPool

CWorkerPool::CWorkerPool(IWorkerPoolOwner* owner, int size)
    : m_pOwner(owner), m_nSize(size > 0 ? size : 0), m_pSlots(NULL), m_nGraceMs(-1)
{
    InitializeCriticalSection(&m_cs);
}

CWorkerPool::~CWorkerPool()
{
    Stop();
    if (m_pSlots) {
        for (int i = 0; i < m_nSize; ++i) {
            if (m_pSlots[i].hThread && GetCurrentThreadId() != m_pSlots[i].nThreadId)
                RTStopThread(m_pSlots[i].hThread, m_pSlots[i].hStop, m_nGraceMs);
            if (m_pSlots[i].hStop)
                CloseHandle(m_pSlots[i].hStop);
        }
        // The slots go last because each thread received the address of its slot as its argument.
        delete[] m_pSlots;
    }
    DeleteCriticalSection(&m_cs);
}

int CWorkerPool::Start()
{
    if (!m_pOwner || m_nSize <= 0)
        return 0;
    EnterCriticalSection(&m_cs);
    int result = 1;
    // The array is made once and kept over stop and start, so slot addresses and stop events stay
    // valid for later threads.
    if (!m_pSlots) {
        m_pSlots = new (std::nothrow) Slot[m_nSize];
        if (m_pSlots) {
            for (int i = 0; i < m_nSize; ++i)
                m_pSlots[i] = Slot{ NULL, NULL, m_pOwner, i, 0 };
        }
    }
    if (!m_pSlots)
        result = 0;
    for (int i = 0; result && i < m_nSize; ++i) {
        Slot& slot = m_pSlots[i];
        if (ThreadRunning(slot.hThread))
            continue;
        if (slot.hThread)
            RTStopThread(slot.hThread, NULL, 0);
        if (!slot.hStop)
            slot.hStop = CreateEvent(NULL, TRUE, FALSE, NULL);
        if (!slot.hStop) {
            result = 0;
            break;
        }
        ResetEvent(slot.hStop);
        slot.pOwner = m_pOwner;
        slot.nIndex = i;
        // Started suspended so that the handle and thread id are in the slot before any owner code
        // runs; Stop() compares that id to recognise a call from a pool thread.
        slot.hThread = RTStartThread(ThreadProc, &slot, TRUE, &slot.nThreadId);
        if (!slot.hThread) {
            result = 0;
            break;
        }
        ResumeThread(slot.hThread);
    }
    LeaveCriticalSection(&m_cs);
    // A pool runs complete or not at all: if the third of four slots fails, the first two are
    // stopped again.
    if (!result)
        Stop();
    return result;
}

void CWorkerPool::Stop()
{
    EnterCriticalSection(&m_cs);
    if (m_pSlots) {
        // All events are set before the first wait, so the threads wind down side by side and not
        // one after another.
        for (int i = 0; i < m_nSize; ++i) {
            if (m_pSlots[i].hStop)
                SetEvent(m_pSlots[i].hStop);
        }
        int grace = m_nGraceMs < 0 ? RTDefaultStopGraceMs() : m_nGraceMs;
        // One deadline covers the whole pool: with a grace of 5000 ms, if the first slot takes
        // 3000, the others have 2000 left. A slot reached after the deadline is checked once and
        // terminated if still running.
        DWORD deadline = GetTickCount() + (DWORD)grace;
        for (int i = 0; i < m_nSize; ++i) {
            Slot& slot = m_pSlots[i];
            // A pool thread calling Stop() skips itself; its event is set, so it leaves after its
            // current request.
            if (!slot.hThread || GetCurrentThreadId() == slot.nThreadId)
                continue;
            // The signed difference stays right when the tick count wraps: a deadline of 0x100
            // seen from 0xFFFFFF00 leaves 0x200, which is 512 ms.
            LONG left = (LONG)(deadline - GetTickCount());
            RTStopThread(slot.hThread, NULL, left > 0 ? (int)left : 0);
            slot.nThreadId = 0;
        }
    }
    LeaveCriticalSection(&m_cs);
}

// Counts without taking the lock, so the number is a snapshot that may be out of date on return.
int CWorkerPool::RunningCount() const
{
    int n = 0;
    for (int i = 0; m_pSlots && i < m_nSize; ++i) {
        if (ThreadRunning(m_pSlots[i].hThread))
            ++n;
    }
    return n;
}

unsigned __stdcall CWorkerPool::ThreadProc(void* argument)
{
    Slot* slot = static_cast<Slot*>(argument);
    SlotCalls calls(slot->pOwner, slot->nIndex);
    ServeQueue(calls, slot->hStop);
    return 0;
}
