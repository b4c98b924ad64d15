#pragma once
// Backup puller: serves the pull requests that symbol objects queue (quote snapshots, tick
// ranges, multi-ticks) on its own thread, merging waiting quote snapshots into one URL.
#include <afx.h>
#include <afxcoll.h>

#include "pull/PullWorker.h"

class CFeedOwner;
class CHttpPull;
class CPullRequest;
class CRequestQueue;
class Parser;

class CBackupPuller : public CPullWorker
{
public:
    enum { MaxMerged = 35, TimeoutMs = 60000 };

    CBackupPuller();
    ~CBackupPuller() override;

    // A request "v1" of that kind at the tail of the queue; 0 when the worker is not started.
    int Queue(int kind, const CStringArray& params) { return Enqueue(kind, params, FALSE); }

    // Checks a request against its symbol object: the symbol is found (never created) and
    // subscribed, and its CheckRequest keeps the request. 1 when it is to be pulled.
    int Resolve(CPullRequest* request);
    // URL of a request with the waiting quote snapshots merged into it (taken from the queue).
    CString BuildMergedUrl(CPullRequest* request);

    int Process(CObject* request) override;

private:
    CBackupPuller(const CBackupPuller&) = delete;
    CBackupPuller& operator=(const CBackupPuller&) = delete;
};
