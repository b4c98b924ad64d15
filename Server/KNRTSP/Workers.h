#pragma once
// Worker threads of the feed provider: a periodic worker, a worker serving one queue and a
// pool of workers serving one queue. Every worker stops the same way: its stop event is
// signalled, the thread gets a grace period to leave (5 s unless set) and is terminated only
// when it has not left by then; the handle is closed after the thread is gone.
#include <afx.h>

class CRequestQueue;

// Grace period used when a worker is given none (CRTSettings::nStopGraceMs default).
int RTDefaultStopGraceMs();

// Starts a thread with _beginthreadex, suspended when asked. Null on failure.
HANDLE RTStartThread(unsigned(__stdcall* proc)(void*), void* argument, BOOL suspended,
                     unsigned* threadId = NULL);

// Stops a thread: signals stopEvent (may be null), waits up to graceMs (negative: the
// default) for the thread, terminates it only when it is still running then, and closes the
// handle, which is cleared. 1 when the thread left by itself (or there was none), 0 when it
// had to be terminated. Must not be called on the thread itself.
int RTStopThread(HANDLE& thread, HANDLE stopEvent, int graceMs = -1);

// Owner of a periodic worker. Start: a negative result ends the thread at once. Tick: a
// negative result ends the thread. End: called last on the thread.
class IPeriodicOwner
{
public:
    virtual ~IPeriodicOwner() {}
    virtual int OnTimerStart() = 0;
    virtual int OnTimerTick() = 0;
    virtual void OnTimerEnd() = 0;
};

// One restartable thread with its stop event: the part every worker kind shares.
class CFeedThread
{
public:
    CFeedThread();
    ~CFeedThread();       // joins the thread (grace, then termination)

    // 1 when running (also when it already was), 0 on failure. A thread that has ended by
    // itself is started anew.
    int StartThread(unsigned(__stdcall* proc)(void*), void* argument);
    // Signals and joins. Called on the worker's own thread it only signals; the thread is then
    // joined by the next start or stop or the destructor.
    void StopThread();
    BOOL IsRunning() const;
    HANDLE GetStopEvent() const { return m_hStop; }
    void SetStopGrace(int ms) { m_nGraceMs = ms; }

private:
    CFeedThread(const CFeedThread&) = delete;
    CFeedThread& operator=(const CFeedThread&) = delete;

    HANDLE m_hStop;
    HANDLE m_hThread;
    unsigned m_nThreadId;
    int m_nGraceMs;
    CRITICAL_SECTION m_cs;  // start and stop
};

class CPeriodicWorker
{
public:
    explicit CPeriodicWorker(IPeriodicOwner* owner, int periodMs = 1000);

    int Start();
    void Stop() { m_thread.StopThread(); }
    BOOL IsRunning() const { return m_thread.IsRunning(); }

    // The period is re-read before every wait, so a tick may change it.
    void SetPeriod(int ms);
    int GetPeriod() const;
    void SetStopGrace(int ms) { m_thread.SetStopGrace(ms); }

private:
    CPeriodicWorker(const CPeriodicWorker&) = delete;
    CPeriodicWorker& operator=(const CPeriodicWorker&) = delete;
    static unsigned __stdcall ThreadProc(void* argument);
    void Run();

    volatile LONG m_nPeriod;
    IPeriodicOwner* m_pOwner;
    CFeedThread m_thread;     // last: joined before the members above go away
};

// Owner of a queue worker. Process gets each request taken from the queue; the worker
// deletes the request afterwards. A negative result of OnThreadStart or Process ends the
// thread.
class IQueueWorkerOwner
{
public:
    virtual ~IQueueWorkerOwner() {}
    virtual CRequestQueue* GetQueue() = 0;
    virtual int OnThreadStart() = 0;
    virtual int Process(CObject* request) = 0;
    virtual void OnThreadEnd() = 0;
};

class CQueueWorker
{
public:
    explicit CQueueWorker(IQueueWorkerOwner* owner);

    int Start();
    void Stop() { m_thread.StopThread(); }
    BOOL IsRunning() const { return m_thread.IsRunning(); }
    void SetStopGrace(int ms) { m_thread.SetStopGrace(ms); }

private:
    CQueueWorker(const CQueueWorker&) = delete;
    CQueueWorker& operator=(const CQueueWorker&) = delete;
    static unsigned __stdcall ThreadProc(void* argument);

    IQueueWorkerOwner* m_pOwner;
    CFeedThread m_thread;
};

// Owner of a worker pool: the same operations with the slot index (0..size-1).
class IWorkerPoolOwner
{
public:
    virtual ~IWorkerPoolOwner() {}
    virtual CRequestQueue* GetQueue(int index) = 0;
    virtual int OnThreadStart(int index) = 0;
    virtual int Process(CObject* request, int index) = 0;
    virtual void OnThreadEnd(int index) = 0;
};

class CWorkerPool
{
public:
    CWorkerPool(IWorkerPoolOwner* owner, int size);
    ~CWorkerPool();

    // Allocates the slots on the first call; starts every slot that is not running. 1/0
    // (on failure the slots already started are stopped).
    int Start();
    // Signals every slot, then joins them within one grace period.
    void Stop();
    int GetSize() const { return m_nSize; }
    int RunningCount() const;
    void SetStopGrace(int ms) { m_nGraceMs = ms; }

    struct Slot
    {
        HANDLE hThread;
        HANDLE hStop;
        IWorkerPoolOwner* pOwner;
        int nIndex;
        unsigned nThreadId;
    };

private:
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;
    static unsigned __stdcall ThreadProc(void* argument);

    IWorkerPoolOwner* m_pOwner;
    int m_nSize;
    Slot* m_pSlots;
    int m_nGraceMs;
    CRITICAL_SECTION m_cs;
};
