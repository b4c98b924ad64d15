#pragma once
// Background batch worker: fetches quote snapshots for a client's list of symbols on its own
// thread and reports the progress through the provider.
#include <afx.h>
#include <afxcoll.h>

#include "Workers.h"

class CFeedOwner;
class CHttpPull;
class CRequestQueue;
class Parser;

class CBackProcWorker : public IQueueWorkerOwner
{
public:
    enum { TimeoutMs = 30000 };

    CBackProcWorker();
    ~CBackProcWorker() override;

    int Start(CFeedOwner* owner);
    // Expected count set, received count to 0.
    void Begin(int expected);
    // A request "v1" of that kind; the last one of a batch carries the last flag.
    int Queue(int kind, const CStringArray& params, BOOL last);
    void Stop();

    BOOL IsReady() const { return m_bReady != 0; }
    int GetExpected() const { return m_nExpected; }
    int GetReceived() const { return m_nReceived; }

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
    volatile LONG m_bReady;
    volatile LONG m_nExpected;
    volatile LONG m_nReceived;
    BOOL m_bComInit;

    CBackProcWorker(const CBackProcWorker&) = delete;
    CBackProcWorker& operator=(const CBackProcWorker&) = delete;
};
