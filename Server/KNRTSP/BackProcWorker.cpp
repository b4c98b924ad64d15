// Background batch worker.
#include "BackProcWorker.h"

#include <objbase.h>

#include <new>

#include "FeedOwner.h"
#include "HttpPull.h"
#include "Parser.h"
#include "PullReply.h"
#include "RequestQueue.h"

// Fetches a batch of pull requests one after another on a worker thread and reports progress
// through the owner. Start picks a parser and creates the queue and the worker, so it must succeed
// before Queue accepts anything. Begin sets the counters for a batch, Queue adds its requests, and
// Process fetches each one, dispatches the reply and adds to the received count. The counters are
// volatile and changed by interlocked calls because the caller and the worker thread share them.
CBackProcWorker::CBackProcWorker()
    : m_pOwner(NULL), m_pParser(NULL), m_pOwnParser(NULL), m_pWorker(NULL), m_pQueue(NULL),
      m_pClient(NULL), m_bReady(0), m_nExpected(0), m_nReceived(0), m_bComInit(FALSE)
{
}

CBackProcWorker::~CBackProcWorker()
{
    // The worker must be gone before the queue and the parser it uses are deleted.
    Stop();
    delete m_pQueue;
    delete m_pOwnParser;
}

int CBackProcWorker::Start(CFeedOwner* owner)
{
    if (m_pWorker && m_pWorker->IsRunning())
        return 1;
    if (!owner)
        return 0;
    m_pOwner = owner;
    m_pParser = owner->GetParser();
    // The owner's parser is only borrowed; the fallback parser belongs to this object and is kept
    // for later starts.
    if (!m_pParser) {
        if (!m_pOwnParser)
            m_pOwnParser = new (std::nothrow) Parser(owner);
        m_pParser = m_pOwnParser;
    }
    if (!m_pQueue)
        m_pQueue = new (std::nothrow) CRequestQueue;
    if (!m_pWorker && m_pQueue)
        m_pWorker = new (std::nothrow) CQueueWorker(this);
    // After a failure neither worker nor queue remains, so Queue returns 0 until a later Start
    // builds both again.
    if (!m_pParser || !m_pWorker || !m_pWorker->Start()) {
        delete m_pWorker;
        m_pWorker = NULL;
        delete m_pQueue;
        m_pQueue = NULL;
        return 0;
    }
    m_pWorker->SetStopGrace(owner->GetSettings().nStopGraceMs);
    return 1;
}

void CBackProcWorker::Stop()
{
    if (m_pWorker) {
        m_pWorker->Stop();
        delete m_pWorker;
        m_pWorker = NULL;
    }
    // What was still queued is dropped: an aborted batch does not go on later.
    if (m_pQueue)
        m_pQueue->Clear();
}

void CBackProcWorker::Begin(int expected)
{
    InterlockedExchange(&m_nReceived, 0);
    InterlockedExchange(&m_nExpected, expected);
}

int CBackProcWorker::Queue(int kind, const CStringArray& params, BOOL last)
{
    if (!m_pQueue)
        return 0;
    CPullRequest* request = new (std::nothrow) CPullRequest("v1", kind, params);
    if (!request)
        return 0;
    request->m_bLast = last ? 1 : 0;
    m_pQueue->Add(request);
    return 1;
}

int CBackProcWorker::OnThreadStart()
{
    m_bComInit = SUCCEEDED(CoInitializeEx(NULL, COINIT_APARTMENTTHREADED));
    m_pClient = NewPullClient(m_pOwner->GetCookie());
    if (!m_pClient)
        return -1;
    // Set only once the client exists and cleared before it is deleted, so a ready worker has a
    // client.
    InterlockedExchange(&m_bReady, 1);
    return 0;
}

void CBackProcWorker::OnThreadEnd()
{
    InterlockedExchange(&m_bReady, 0);
    delete m_pClient;
    m_pClient = NULL;
    // CoUninitialize may only balance a CoInitializeEx that succeeded on this thread.
    if (m_bComInit)
        CoUninitialize();
    m_bComInit = FALSE;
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
    if (result > 0) {
        // InterlockedExchangeAdd returns the old value: with 40 received and a result of 10 it
        // returns 40, and 50 is reported.
        LONG received = InterlockedExchangeAdd(&m_nReceived, result) + result;
        m_pOwner->RaiseBackProcStatus(m_nExpected, received, this, 0);
    }
    // The closing status (final argument 1) is sent even when the last pull failed, so the
    // received count may be below the expected one.
    if (request->m_bLast)
        m_pOwner->RaiseBackProcStatus(m_nExpected, m_nReceived, this, 1);
    return 0;
}
