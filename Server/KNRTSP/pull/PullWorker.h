#pragma once
// A worker thread that serves pull requests from its own queue with its own HTTP client
// (created on the thread, with the session cookie). The backup puller and the background
// batch worker are built on it.
#include <afx.h>
#include <afxcoll.h>

#include "workers/QueueWorker.h"

class CFeedOwner;
class CHttpPull;
class CRequestQueue;
class Parser;

class CPullWorker : public IQueueWorkerOwner
{
public:
    CPullWorker();
    ~CPullWorker() override;

    // Creates the queue and starts the thread (1 at once when it runs); 0 after tearing down.
    int Start(CFeedOwner* owner);
    // Stops the thread; requests still queued are dropped. A pull running is aborted first (its
    // connection is shut down), so the thread ends at once.
    void Stop();
    BOOL IsReady() const { return m_bReady != 0; }

    CRequestQueue* GetQueue() override { return m_pQueue; }
    int OnThreadStart() override;
    void OnThreadEnd() override;

protected:
    // A request "v1" at the tail of the queue; 0 when the worker is not started.
    int Enqueue(int kind, const CStringArray& params, BOOL last);

    CFeedOwner* m_pOwner;
    Parser* m_pParser;
    CHttpPull* m_pClient;           // the thread's; set and freed under m_clientLock
    CRequestQueue* m_pQueue;

private:
    CRITICAL_SECTION m_clientLock;
    Parser* m_pOwnParser;
    CQueueWorker* m_pWorker;
    volatile LONG m_bReady;
    BOOL m_bComInit;

    CPullWorker(const CPullWorker&) = delete;
    CPullWorker& operator=(const CPullWorker&) = delete;
};
