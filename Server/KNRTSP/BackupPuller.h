#pragma once
// Backup puller: serves the pull requests that symbol objects queue (quote snapshots, tick
// ranges, multi-ticks) on its own thread, merging waiting quote snapshots into one URL.
#include <afx.h>
#include <afxcoll.h>

#include "Workers.h"

class CFeedOwner;
class CHttpPull;
class CPullRequest;
class CRequestQueue;
class Parser;

class CBackupPuller : public IQueueWorkerOwner
{
public:
    enum { MaxMerged = 35, TimeoutMs = 60000 };

    CBackupPuller();
    ~CBackupPuller() override;

    // Creates the queue and starts the worker; 0 after tearing both down.
    int Start(CFeedOwner* owner);
    // A request "v1" of that kind at the tail of the queue; 0 when there is no queue.
    int Queue(int kind, const CStringArray& params);
    void Stop();

    // Checks a request against its symbol object: the symbol is found (never created) and
    // subscribed, and its CheckRequest keeps the request. 1 when it is to be pulled.
    int Resolve(CPullRequest* request);
    // URL of a request with the waiting quote snapshots merged into it (taken from the queue).
    CString BuildMergedUrl(CPullRequest* request);

    CRequestQueue* GetQueue() override { return m_pQueue; }
    int OnThreadStart() override;
    int Process(CObject* request) override;
    void OnThreadEnd() override;

private:
    CFeedOwner* m_pOwner;
    Parser* m_pParser;
    Parser* m_pOwnParser;
    CQueueWorker* m_pWorker;
    CRequestQueue* m_pQueue;
    CHttpPull* m_pClient;
    BOOL m_bComInit;

    CBackupPuller(const CBackupPuller&) = delete;
    CBackupPuller& operator=(const CBackupPuller&) = delete;
};
