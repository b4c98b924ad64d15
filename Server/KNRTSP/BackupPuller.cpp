// Backup puller.
#include "BackupPuller.h"

#include <objbase.h>

#include <new>

#include "FeedHelpers.h"
#include "FeedOwner.h"
#include "HttpPull.h"
#include "Parser.h"
#include "PullReply.h"
#include "RequestQueue.h"
#include "SymbolObject.h"

// Pulls data for subscribed symbols on a worker thread and hands the replies to a parser. Queue
// adds requests to a queue that exists only between Start and Stop. For each request Process first
// asks Resolve whether the symbol still wants it, then BuildMergedUrl joins waiting requests of
// kind 1 to it, and one fetch serves them together.
CBackupPuller::CBackupPuller()
    : m_pOwner(NULL), m_pParser(NULL), m_pOwnParser(NULL), m_pWorker(NULL), m_pQueue(NULL),
      m_pClient(NULL), m_bComInit(FALSE)
{
}

CBackupPuller::~CBackupPuller()
{
    Stop();
    delete m_pOwnParser;
}

int CBackupPuller::Start(CFeedOwner* owner)
{
    if (m_pWorker)
        return 1;
    if (!owner)
        return 0;
    m_pOwner = owner;
    m_pParser = owner->GetParser();
    if (!m_pParser) {
        if (!m_pOwnParser)
            m_pOwnParser = new (std::nothrow) Parser(owner);
        m_pParser = m_pOwnParser;
    }
    m_pQueue = new (std::nothrow) CRequestQueue;
    m_pWorker = m_pQueue ? new (std::nothrow) CQueueWorker(this) : NULL;
    // Stop also clears up a half-built state, such as a queue without a worker, so the next Start
    // begins afresh.
    if (!m_pParser || !m_pWorker) {
        Stop();
        return 0;
    }
    m_pWorker->SetStopGrace(owner->GetSettings().nStopGraceMs);
    if (!m_pWorker->Start()) {
        Stop();
        return 0;
    }
    return 1;
}

void CBackupPuller::Stop()
{
    // The worker reads the queue through GetQueue, so it has to end before the queue is deleted.
    if (m_pWorker) {
        m_pWorker->Stop();
        delete m_pWorker;
        m_pWorker = NULL;
    }
    delete m_pQueue;
    m_pQueue = NULL;
}

int CBackupPuller::Queue(int kind, const CStringArray& params)
{
    if (!m_pQueue)
        return 0;
    CPullRequest* request = new (std::nothrow) CPullRequest("v1", kind, params);
    if (!request)
        return 0;
    m_pQueue->Add(request);
    return 1;
}

int CBackupPuller::OnThreadStart()
{
    m_bComInit = SUCCEEDED(CoInitializeEx(NULL, COINIT_APARTMENTTHREADED));
    m_pClient = NewPullClient(m_pOwner->GetCookie());
    return m_pClient ? 0 : -1;
}

void CBackupPuller::OnThreadEnd()
{
    delete m_pClient;
    m_pClient = NULL;
    if (m_bComInit)
        CoUninitialize();
    m_bComInit = FALSE;
}

int CBackupPuller::Resolve(CPullRequest* request)
{
    if (!request || request->m_params.GetSize() < 1)
        return 0;
    CStringArray parts;
    // The first parameter starts with code and exchange: "ABC,3" looks up code ABC on exchange 3,
    // while "ABC" alone is refused.
    SplitText(request->m_params[0], ',', TRUE, parts);
    if (parts.GetSize() < 2)
        return 0;
    int exchange = atoi(parts[1]);
    CSymbolObject* symbol = m_pOwner->FindSymbol(exchange, -1, parts[0], TRUE);
    if (!symbol || !symbol->IsSubscribed(-1))
        return 0;
    // An exception from CheckRequest counts as a refusal, so it cannot leave the worker's
    // callback; an MFC exception caught by pointer has to be released with Delete.
    try {
        return symbol->CheckRequest(request) ? 1 : 0;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return 0;
}

CString CBackupPuller::BuildMergedUrl(CPullRequest* request)
{
    CString url = BuildPullUrl(m_pOwner->GetHost2(), request->m_strName, request->m_nKind,
                               request->m_params);
    // Only kind 1 can be merged; the other kinds go out with their own parameters alone.
    if (request->m_nKind != 1 || !m_pQueue || m_pQueue->Count() == 0)
        return url;
    CPtrArray waiting;
    // The requests taken out now belong to this loop, which must either put each one back or
    // delete it.
    m_pQueue->TakeWhere([](const CPullRequest& r) { return r.m_nKind == 1; }, waiting,
                        MaxMerged);
    for (INT_PTR i = 0; i < waiting.GetSize(); ++i) {
        CPullRequest* other = static_cast<CPullRequest*>(waiting[i]);
        // Merged requests do not pass through Process themselves, so they are checked here; one
        // that fails is dropped.
        if (Resolve(other) && other->m_params.GetSize() > 0) {
            // A waiting "BBB,1" adds ";" and its encoded text to the end of the URL, extending the
            // last parameter written there.
            CString piece = ";" + EncodePullValue(other->m_params[0]);
            // A URL the client would cut is never built: the rest waits for the next round.
            if (url.GetLength() + piece.GetLength() <= CHttpPull::MaxUrl) {
                url += piece;
            } else {
                // The loop goes on after putting one back, since a shorter piece further on may
                // still fit.
                m_pQueue->Add(other);
                continue;
            }
        }
        delete other;
    }
    return url;
}

int CBackupPuller::Process(CObject* object)
{
    CPullRequest* request = dynamic_cast<CPullRequest*>(object);
    if (!request || !m_pClient)
        return 0;
    if (request->m_nKind != 1 && request->m_nKind != 2 && request->m_nKind != 7)
        return 0;
    // The check is made at pull time, because the symbol may have been unsubscribed while the
    // request waited.
    if (!Resolve(request))
        return 0;
    CString url = BuildMergedUrl(request);
    CPullReply reply;
    if (PullGet(m_pClient, url, &reply, TimeoutMs)) {
        RTLog()(8).Write("BackUp Data: %s\n", (LPCTSTR)url);
        m_pParser->Dispatch(&reply, FALSE);
    } else {
        RTLog()(4).Write("ackUp Data Error: %s\n", (LPCTSTR)url);
    }
    // A failed pull is not retried and never ends the worker.
    return 0;
}
