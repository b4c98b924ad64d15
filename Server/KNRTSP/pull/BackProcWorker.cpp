// Background batch worker.
#include "pull/BackProcWorker.h"

#include <objbase.h>

#include <new>

#include "base/FeedOwner.h"
#include "net/HttpPull.h"
#include "net/PullReply.h"
#include "pull/Parser.h"
#include "workers/RequestQueue.h"

CBackProcWorker::CBackProcWorker() : m_nExpected(0), m_nReceived(0)
{
}

CBackProcWorker::~CBackProcWorker()
{
    // Stops the thread here, while Process still resolves to this class and its counters exist;
    // once the base destructor runs, both are gone.
    Stop();
}

void CBackProcWorker::Begin(int expected)
{
    InterlockedExchange(&m_nReceived, 0);
    InterlockedExchange(&m_nExpected, expected);
}

int CBackProcWorker::Process(CObject* object)
{
    CPullRequest* request = dynamic_cast<CPullRequest*>(object);
    if (!request || !m_pClient)
        return 0;
    CString url = BuildPullUrl(m_pOwner->GetHost2(), request->m_strName, request->m_nKind,
                               request->m_params);
    int result = -1;
    CPullReply reply;
    if (PullGet(m_pClient, url, &reply, TimeoutMs)) {
        RTLog()(8).Write("Pull News: %s\n", (LPCTSTR)url);
        result = m_pParser->Dispatch(&reply, TRUE);
    } else {
        RTLog()(4).Write("Pull News Error: %s\n", (LPCTSTR)url);
    }
    // Failures give -1 and empty replies 0, so neither moves the progress. InterlockedExchangeAdd
    // returns the old value, hence the added result: 40 received plus 10 reports 50.
    if (result > 0) {
        LONG received = InterlockedExchangeAdd(&m_nReceived, result) + result;
        m_pOwner->RaiseBackProcStatus(m_nExpected, received, this, 0);
    }
    // Runs even when the pull failed, so the batch still reports its finish; the received count
    // may then be below the expected one.
    if (request->m_bLast)
        m_pOwner->RaiseBackProcStatus(m_nExpected, m_nReceived, this, 1);
    return 0;
}
