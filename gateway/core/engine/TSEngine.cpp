/*
 * Carries one host request through the engine. Build fills the request list for a market and
 * function, and Run walks that list, posts each item through PostItem and gives each reply to the
 * dispatcher, which also renders the final document. Setup has to succeed first, since Run does
 * nothing without a dispatcher. HashStamp lends the engine's hasher to whoever holds the engine as
 * an ITSStampHasher.
 */
#include "TSEngine.h"

#include <new>

#include "FormBuilder.h"
#include "HttpSession.h"
#include "Sha1Hasher.h"
#include "TSDispatcher.h"
#include "TSLog.h"
#include "TSResult.h"
#include "TSSettings.h"

namespace
{
// The signature check sends the signature texts as its parameters.
const int kSignCheckId = 10;
}

CTSEngine::CTSEngine() : m_pDispatcher(nullptr), m_nResultFlag(0), m_pHasher(nullptr) {}

CTSEngine::~CTSEngine()
{
    // The list was given a pointer to this engine, so it is emptied while the dispatcher and the
    // hasher still exist.
    m_requests.Clear();
    delete m_pDispatcher;
    delete m_pHasher;
}

bool CTSEngine::Setup()
{
    // If the second allocation throws, the dispatcher stays in its member and the destructor frees
    // it.
    try
    {
        m_pDispatcher = new CTSDispatcher;
        m_pHasher = new CSha1Hasher;
    }
    catch (const std::bad_alloc&)
    {
    }
    // A hasher without a context makes the stamp fall back to its plain text.
    if (m_pHasher != nullptr)
        m_pHasher->Acquire();
    m_requests.SetEngine(this);
    return m_pDispatcher != nullptr && m_pHasher != nullptr;
}

void CTSEngine::SetUserInfo(const char* proxy, const char* bypass, const char* third, const char* fourth)
{
    m_strProxy = proxy != nullptr ? proxy : "";
    m_strBypass = bypass != nullptr ? bypass : "";
    m_strUser3 = third != nullptr ? third : "";
    m_strUser4 = fourth != nullptr ? fourth : "";
}

void CTSEngine::Build(const char* base, int market, int function, const TSTextList* user,
                      const TSTextList* signature, const TSRecordList* parameters)
{
    m_requests.SetBaseUrl(base != nullptr ? base : "");
    m_requests.Route(market, function, user, signature, parameters);
}

void CTSEngine::Run(std::string& out)
{
    if (m_pDispatcher == nullptr)
        return;
    m_pDispatcher->Reset();
    std::string document;
    // A failed post does not end the loop: later items are still posted and dispatched. The error
    // document is kept, though, so RenderResult is used only when no post failed.
    for (CTSRequestItem* item = m_requests.First(); item != nullptr; item = m_requests.Next())
    {
        std::string reply;
        if (PostItem(item->GetUrl(), item->GetBody(), reply, item->GetRequestId() == kSignCheckId))
        {
            m_pDispatcher->SetPassThrough(item->GetPassThrough());
            m_pDispatcher->Dispatch(item->GetRequestId(), reply.c_str());
        }
        else
        {
            document = m_pDispatcher->RenderTransportError();
        }
    }
    if (document.empty())
        document = m_pDispatcher->RenderResult();
    out.swap(document);
    m_nResultFlag = m_pDispatcher->GetResult()->GetResultFlag();
}

int CTSEngine::PostItem(const std::string& url, const std::string& body, std::string& reply, bool bMaskParams)
{
    CHttpSession* session = OpenSession();
    std::string error;
    std::string data;
    // A null session needs no check here, because HttpPost answers 0 for it.
    const int ok = HttpPost(session, url.c_str(), body.c_str(), data, error, CTSSettings::Instance().TimeoutMs());
    // The reply is taken as a zero-terminated text.
    if (ok)
        reply.assign(data.c_str());
    if (session != nullptr)
    {
        session->Close();
        delete session;
    }
    if (!ok)
        return 0;
    TSLog()(8).Write("Get URL: %s\n", url.c_str());
    // A body of 1024 bytes is still logged, one of 1025 is left out.
    if (body.size() <= 1024)
        TSLog()(8).Write("Param: %s\n", MaskFormSecrets(body.c_str(), bMaskParams).c_str());
    return 1;
}

CHttpSession* CTSEngine::OpenSession()
{
    CHttpSession* session = new (std::nothrow) CHttpSession;
    if (session == nullptr)
        return nullptr;
    // The bypass list counts only together with a proxy; an empty proxy text means direct access.
    const int opened = m_strProxy.empty() ? session->OpenDirect()
                                          : session->OpenWithProxy(m_strProxy.c_str(), m_strBypass.c_str());
    if (!opened)
    {
        delete session;
        return nullptr;
    }
    return session;
}

int CTSEngine::HashStamp(const char* text, std::string& out)
{
    // Hash reports success as 0, the stamp interface as 1, so the result is turned round here.
    if (m_pHasher == nullptr)
        return 0;
    // Any non-zero result is a failure (a positive system error leaves out empty).
    return m_pHasher->Hash(text, out) == 0 ? 1 : 0;
}
