// Backup puller.
#include "provider/BackupPuller.h"

#include <objbase.h>

#include <new>

#include "base/FeedHelpers.h"
#include "base/FeedOwner.h"
#include "ListSplitter.h"
#include "net/HttpPull.h"
#include "net/PullReply.h"
#include "objects/SymbolObject.h"
#include "pull/Parser.h"
#include "workers/RequestQueue.h"

CBackupPuller::CBackupPuller()
{
}

CBackupPuller::~CBackupPuller()
{
    // Stops while the object is still a CBackupPuller; during the base destructor a call of the
    // virtual Process would no longer reach the override below.
    Stop();
}

int CBackupPuller::Resolve(CPullRequest* request)
{
    if (!request || request->m_params.GetSize() < 1)
        return 0;
    // The first parameter is read as id, comma, exchange: "ABC,5" looks for symbol "ABC" on
    // exchange 5, whatever its type (-1).
    CStringArray parts;
    SplitList(request->m_params[0], ',', parts, SPLIT_KEEP_EMPTY);
    if (parts.GetSize() < 2)
        return 0;
    int exchange = atoi(parts[1]);
    CSymbolObject* symbol = m_pOwner->FindSymbol(exchange, -1, parts[0], TRUE);
    if (!symbol || !symbol->IsSubscribed(-1))
        return 0;
    // An exception from the check counts as a refusal, so one bad request does not reach the
    // caller as a throw.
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
    if (request->m_nKind != 1 || !m_pQueue || m_pQueue->Count() == 0)
        return url;
    CPtrArray waiting;
    // From here on this method owns the taken requests: each one is either deleted below or put
    // back in the queue.
    m_pQueue->TakeWhere([](const CPullRequest& r) { return r.m_nKind == 1; }, waiting,
                        MaxMerged);
    for (INT_PTR i = 0; i < waiting.GetSize(); ++i) {
        CPullRequest* other = static_cast<CPullRequest*>(waiting[i]);
        if (Resolve(other) && other->m_params.GetSize() > 0) {
            CString piece = ";" + EncodePullValue(other->m_params[0]);
            // A URL the client would cut is never built: the rest waits for the next round.
            if (url.GetLength() + piece.GetLength() <= CHttpPull::MaxUrl) {
                url += piece;
            } else {
                // Back in the queue it has an owner again, so the delete at the end of the loop
                // must be skipped. The loop goes on, as a shorter entry may still fit.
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
    // A null object or one of another class gives NULL here and is passed over.
    CPullRequest* request = dynamic_cast<CPullRequest*>(object);
    if (!request || !m_pClient)
        return 0;
    if (request->m_nKind != 1 && request->m_nKind != 2 && request->m_nKind != 7)
        return 0;
    if (!Resolve(request))
        return 0;
    // Merging happens only after the leading request is accepted; a refused one leaves the waiting
    // snapshots untouched.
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
