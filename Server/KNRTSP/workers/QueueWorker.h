#pragma once
// A thread serving one request queue, built on the shared stoppable thread: it takes each
// request, hands it to its owner and deletes it, until it is stopped or the owner refuses.
// An owner that takes batches gets, at each wake-up, everything queued, one by one in order.
#include <afx.h>

#include "StoppableThread.h"

class CRequestQueue;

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
    // TRUE: each wake-up takes everything queued (for a queue fed by Append).
    virtual BOOL TakesBatches() { return FALSE; }
};

class CQueueWorker
{
public:
    explicit CQueueWorker(IQueueWorkerOwner* owner);

    // 1 when running (also when it already was), 0 on failure or while a stopped thread has
    // not left yet. A thread that ended by itself is started anew.
    int Start();
    // Signals and waits up to waitMs (negative: the stop grace). TRUE when the thread has
    // ended; otherwise it is logged and joined later (next stop, start or the destructor).
    BOOL Stop(int waitMs = -1);
    // Signals only.
    void RequestStop() { m_thread.RequestStop(); }
    BOOL IsRunning() const { return m_thread.IsRunning(); }
    DWORD GetThreadId() const { return m_thread.GetThreadId(); }
    void SetStopGrace(int ms) { m_nGraceMs = ms; }

private:
    CQueueWorker(const CQueueWorker&) = delete;
    CQueueWorker& operator=(const CQueueWorker&) = delete;
    static unsigned __stdcall ThreadProc(void* argument);
    void Serve();
    void ServeBatches(CRequestQueue* queue);
    // Hands the request to the owner and deletes it; the owner's result.
    int Handle(CObject* request);

    IQueueWorkerOwner* m_pOwner;
    int m_nGraceMs;
    CStoppableThread m_thread;  // last: joined before the members above go away
};
