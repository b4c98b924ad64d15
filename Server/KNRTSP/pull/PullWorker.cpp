// Pull worker base.
#include "pull/PullWorker.h"

#include <objbase.h>

#include <new>

#include "base/FeedOwner.h"
#include "net/HttpPull.h"
#include "pull/Parser.h"
#include "workers/RequestQueue.h"

CPullWorker::CPullWorker()
    : m_pOwner(NULL), m_pParser(NULL), m_pClient(NULL), m_pQueue(NULL), m_pOwnParser(NULL),
      m_pWorker(NULL), m_bReady(0), m_bComInit(FALSE)
{
    InitializeCriticalSection(&m_clientLock);
}

CPullWorker::~CPullWorker()
{
    // Derived parts are gone by now: the thread must already have been stopped by them.
    Stop();
    delete m_pQueue;
    delete m_pOwnParser;
    DeleteCriticalSection(&m_clientLock);
}

int CPullWorker::Start(CFeedOwner* owner)
{
    // A second Start while the thread runs reports success and changes nothing, so the owner and
    // parser in use stay as they are.
    if (m_pWorker && m_pWorker->IsRunning())
        return 1;
    if (!owner)
        return 0;
    m_pOwner = owner;
    m_pParser = owner->GetParser();
    if (!m_pParser) {
        // The parser made here serves only when the owner has none. It survives Stop, so a later
        // Start reuses it, and the destructor frees it; the owner's parser is merely borrowed.
        if (!m_pOwnParser)
            m_pOwnParser = new (std::nothrow) Parser(owner);
        m_pParser = m_pOwnParser;
    }
    if (!m_pQueue)
        m_pQueue = new (std::nothrow) CRequestQueue;
    if (!m_pWorker && m_pQueue)
        m_pWorker = new (std::nothrow) CQueueWorker(this);
    if (m_pWorker)
        m_pWorker->SetStopGrace(owner->GetSettings().nStopGraceMs);
    if (!m_pParser || !m_pWorker || !m_pWorker->Start()) {
        Stop();
        return 0;
    }
    return 1;
}

void CPullWorker::Stop()
{
    // The lock keeps OnThreadEnd from deleting the client between the test and Abort. It is left
    // before the worker is stopped because the ending thread takes it in OnThreadEnd; holding it
    // longer would block that thread.
    EnterCriticalSection(&m_clientLock);
    if (m_pClient)
        m_pClient->Abort();
    LeaveCriticalSection(&m_clientLock);
    if (m_pWorker) {
        m_pWorker->Stop();
        delete m_pWorker;
        m_pWorker = NULL;
    }
    if (m_pQueue)
        m_pQueue->Clear();
}

int CPullWorker::Enqueue(int kind, const CStringArray& params, BOOL last)
{
    if (!m_pWorker || !m_pQueue)
        return 0;
    CPullRequest* request = new (std::nothrow) CPullRequest("v1", kind, params);
    if (!request)
        return 0;
    request->m_bLast = last ? 1 : 0;
    m_pQueue->Add(request);
    return 1;
}

int CPullWorker::OnThreadStart()
{
    // S_FALSE, which COM returns when the thread was already initialised, counts as success too
    // and must also be matched by CoUninitialize, so the flag covers both cases for OnThreadEnd.
    m_bComInit = SUCCEEDED(CoInitializeEx(NULL, COINIT_APARTMENTTHREADED));
    CHttpPull* client = NewPullClient(m_pOwner->GetCookie(), m_pOwner->GetSettings().nPullMaxBody,
                                      m_pOwner->GetSettings().nPullMaxMs);
    if (!client)
        return -1;
    EnterCriticalSection(&m_clientLock);
    m_pClient = client;
    LeaveCriticalSection(&m_clientLock);
    InterlockedExchange(&m_bReady, 1);
    return 0;
}

void CPullWorker::OnThreadEnd()
{
    InterlockedExchange(&m_bReady, 0);
    EnterCriticalSection(&m_clientLock);
    delete m_pClient;
    m_pClient = NULL;
    LeaveCriticalSection(&m_clientLock);
    if (m_bComInit)
        CoUninitialize();
    m_bComInit = FALSE;
}
