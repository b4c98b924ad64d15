#pragma once
// Background batch worker: fetches quote snapshots for a client's list of symbols on its own
// thread and reports the progress through the provider.
#include <afx.h>
#include <afxcoll.h>

#include "pull/PullWorker.h"

class CFeedOwner;
class CHttpPull;
class CRequestQueue;
class Parser;

class CBackProcWorker : public CPullWorker
{
public:
    enum { TimeoutMs = 30000 };

    CBackProcWorker();
    ~CBackProcWorker() override;

    // Expected count set, received count to 0.
    void Begin(int expected);
    // A request "v1" of that kind; the last one of a batch carries the last flag.
    int Queue(int kind, const CStringArray& params, BOOL last) { return Enqueue(kind, params, last); }

    int GetExpected() const { return m_nExpected; }
    int GetReceived() const { return m_nReceived; }

    int Process(CObject* request) override;

private:
    volatile LONG m_nExpected;
    volatile LONG m_nReceived;

    CBackProcWorker(const CBackProcWorker&) = delete;
    CBackProcWorker& operator=(const CBackProcWorker&) = delete;
};
