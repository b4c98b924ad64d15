// Pull mode: login, subscriptions and polls as HTTP session requests to the second server.
#include <winsock2.h>

#include "connection/PullConnection.h"

#include <string.h>

#include <new>

#include "base/FeedHelpers.h"
#include "frames/FrameProtocol.h"
#include "frames/U0Mgr.h"
#include "ListSplitter.h"
#include "net/HttpPull.h"
#include "net/PullReply.h"
#include "pull/Parser.h"
#include "workers/RequestQueue.h"

// Session requests queued here have a single worker of their own, apart from the data pull pool,
// so that worker sends them one at a time.
CRequestQueue* CPullConnection::CSessionOwner::GetQueue()
{
    return m_pConn->m_pSessionQueue;
}

int CPullConnection::CSessionOwner::OnThreadStart()
{
    m_bCom = SUCCEEDED(CoInitializeEx(NULL, COINIT_APARTMENTTHREADED));
    return 0;
}

int CPullConnection::CSessionOwner::Process(CObject* object)
{
    CPullRequest* request = dynamic_cast<CPullRequest*>(object);
    if (request)
        m_pConn->SendSession(request);
    return 0;
}

void CPullConnection::CSessionOwner::OnThreadEnd()
{
    if (m_bCom)
        CoUninitialize();
    m_bCom = FALSE;
}

CPullConnection::CPullConnection()
    : m_sessionOwner(this), m_bLoginDone(0), m_bPollAllowed(0), m_scheduler(this),
      m_nPullFailures(0), m_bPullLoggedIn(0), m_pSessionClient(NULL), m_pSessionWorker(NULL),
      m_pSessionQueue(NULL), m_pScan(NULL)
{
}

CPullConnection::~CPullConnection()
{
    // Must run here, while this class's members still exist: the base destructor reaches just the
    // base Shutdown.
    Shutdown();
}

int CPullConnection::Start(CFeedOwner* owner)
{
    // Cleared before the base starts the timer, whose first tick reads these flags.
    InterlockedExchange(&m_bLoginDone, 0);
    InterlockedExchange(&m_bPullLoggedIn, 0);
    InterlockedExchange(&m_bPollAllowed, 0);
    InterlockedExchange(&m_nPullFailures, 0);
    return CFeedConnection::Start(owner);
}

Parser* CPullConnection::OwnerParser()
{
    Parser* parser = m_pOwner->GetParserPull();
    if (!parser) {
        if (!m_pOwnParser)
            m_pOwnParser = new (std::nothrow) ParserPull(m_pOwner);
        parser = m_pOwnParser;
    }
    return parser;
}

// Called from Start with the pool running and the timer not yet made. Client and queue come before
// the worker, whose thread uses both. On failure nothing is undone here, as Start then calls
// Shutdown.
BOOL CPullConnection::CreateMode()
{
    m_scheduler = CPullScheduler(this, Settings().nPollOutsideSec);
    m_pSessionClient = NewPullClient(m_strCookie, Settings().nPullMaxBody, Settings().nPullMaxMs);
    if (!m_pSessionClient)
        return FALSE;
    m_pSessionQueue = new (std::nothrow) CRequestQueue;
    if (!m_pSessionQueue)
        return FALSE;
    m_pSessionWorker = new (std::nothrow) CQueueWorker(&m_sessionOwner);
    if (!m_pSessionWorker)
        return FALSE;
    m_pSessionWorker->SetStopGrace(Settings().nStopGraceMs);
    if (!m_pSessionWorker->Start())
        return FALSE;
    m_pScan = new (std::nothrow) BYTE[ScanWindow];
    if (!m_pScan)
        return FALSE;
    CSingleLock lock(&m_ringLock, TRUE);
    // Overwrite is on, so when unread poll data fills the ring the oldest bytes give way to new
    // ones.
    return m_pollRing.Init(PollRingSize, TRUE) ? TRUE : FALSE;
}

// The timer goes before the session worker because its tick logs in with the session client and
// adds polls to the session queue. The base Shutdown at the end finds no timer or pool left and
// frees the rest.
void CPullConnection::Shutdown()
{
    // Pulls running end at once: their connections are shut down.
    if (m_pSessionClient)
        m_pSessionClient->Abort();
    AbortPulls();
    StopTimer();
    if (m_pSessionWorker) {
        m_pSessionWorker->Stop();
        delete m_pSessionWorker;
        m_pSessionWorker = NULL;
    }
    // The pool may still be in a session-free data pull: stop it before the client goes.
    StopPool();
    delete m_pSessionQueue;
    m_pSessionQueue = NULL;
    delete m_pSessionClient;
    m_pSessionClient = NULL;
    delete[] m_pScan;
    m_pScan = NULL;
    CFeedConnection::Shutdown();
}

CString CPullConnection::GetSessionA()
{
    CSingleLock lock(&m_sessionLock, TRUE);
    return m_strSessionA;
}

CString CPullConnection::GetSessionB()
{
    CSingleLock lock(&m_sessionLock, TRUE);
    return m_strSessionB;
}

// Sends the login on the calling thread and waits for the reply, unlike QueueSession. The cookie
// must have exactly four parts between colons, of which the third is sent; empty parts count, so
// "a::c:d" sends "c".
int CPullConnection::Login()
{
    CStringArray fields;
    SplitList(m_strCookie, ':', fields, SPLIT_KEEP_EMPTY | SPLIT_KEEP_LAST_EMPTY);
    if (fields.GetSize() != 4)
        return 0;
    CStringArray params;
    params.Add(fields[2]);
    CPullRequest request("V1", 60, params);
    request.m_bViaHost2 = 1;
    return SendSession(&request) == 0 ? 1 : 0;
}

CString CPullConnection::LogUrl(const CPullRequest& request)
{
    // Session requests carry the session texts and a part of the cookie: masked in logs.
    int secrets = request.m_nKind == 60 ? 1 : (request.m_nKind >= 61 && request.m_nKind <= 64 ? 2 : 0);
    CString url;
    url.Format("http://%s/%s.knrt?x=%d", (LPCTSTR)m_pOwner->GetHost2(),
               (LPCTSTR)request.m_strName, request.m_nKind);
    INT_PTR count = request.m_params.GetSize();
    if (count > 26)
        count = 26;
    for (INT_PTR i = 0; i < count; ++i) {
        CString part;
        CString value = i < secrets ? MaskSecret(request.m_params[i])
                                    : EncodePullValue(request.m_params[i]);
        part.Format("&%c=%s", (char)('a' + i), (LPCTSTR)value);
        url += part;
    }
    return url;
}

int CPullConnection::SendSession(CPullRequest* request)
{
    if (!request || !m_pSessionClient || !m_pParser)
        return -1;
    CString url = BuildUrl(*request);
    CPullReplyBin reply;
    int fetched;
    {
        // One client serves the worker, Login and Stop, so the lock lets one fetch run at a time.
        // Until it ends, anyone reading the session texts waits too.
        CSingleLock lock(&m_sessionLock, TRUE);
        fetched = Fetch(m_pSessionClient, url, &reply, SessionTimeoutMs);
    }
    if (!fetched) {
        RTLog()(4).Write("Pull mode: Pull Data Error: %s\n", (LPCTSTR)LogUrl(*request));
        PullFailed();
        return -1;
    }
    RTLog()(8).Write("Pull mode: %s\n", (LPCTSTR)LogUrl(*request));
    int result = m_pParser->Dispatch(&reply, FALSE);
    // A session request answered with -1 ends the login, so a later tick logs in again.
    if (result == -1 && request->m_nKind >= 60 && request->m_nKind <= 64) {
        InterlockedExchange(&m_bPullLoggedIn, 0);
        RTLog()(4).Write("Req pull ret error! URL=%s\n", (LPCTSTR)LogUrl(*request));
    }
    return result;
}

// Copies the session texts at the time of queuing, m_strSessionB first as in Stop; LogUrl masks
// these first two parameters. A null text adds no third parameter, an empty one does.
int CPullConnection::QueueSession(int kind, LPCTSTR text)
{
    if (!m_pSessionQueue)
        return 0;
    CStringArray params;
    {
        CSingleLock lock(&m_sessionLock, TRUE);
        params.Add(m_strSessionB);
        params.Add(m_strSessionA);
    }
    if (text)
        params.Add(text);
    CPullRequest* request = new (std::nothrow) CPullRequest("V1", kind, params);
    if (!request)
        return 0;
    request->m_bViaHost2 = 1;
    m_pSessionQueue->Add(request);
    return 1;
}

void CPullConnection::PullFailed()
{
    // Counting from 0 while logged in, three failures are noted and the fourth raises status 101
    // and drops the login. The counter is cleared in OnPullControl, not here.
    if (m_bPullLoggedIn && m_nPullFailures >= 3) {
        m_pOwner->RaiseSystemStatus(101);
        InterlockedExchange(&m_bPullLoggedIn, 0);
    } else {
        InterlockedIncrement(&m_nPullFailures);
    }
}

int CPullConnection::OnTimerTick()
{
    const CRTSettings& s = Settings();
    m_pTimer->SetPeriod((DWORD)(s.nPullTickMs > 0 ? s.nPullTickMs : 1));

    // The first tick logs in and sets the flag whatever the outcome; after a failure the later
    // ticks try again at the end of this method.
    if (!m_bLoginDone) {
        if (Login())
            RTLog()(7).Write("Connect Success\n");
        InterlockedExchange(&m_bLoginDone, 1);
        return 0;
    }
    if (m_bPullLoggedIn || m_bPollAllowed) {
        BOOL poll;
        {
            CSingleLock lock(&m_schedulerLock, TRUE);
            struct tm t;
            int hhmm = RTLocalTime(ExchangeTimeAt(Now()), t) ? t.tm_hour * 100 + t.tm_min : 0;
            poll = m_scheduler.Decide(hhmm, (LONGLONG)(GetTickCount64() / 1000),
                                      m_pSessionQueue ? m_pSessionQueue->Count() : 0);
        }
        // Queued after the scheduler lock is released, because QueueSession may wait on
        // m_sessionLock for a whole fetch and would hold up SetPullFreq.
        if (poll)
            QueueSession(62, NULL);
        return 0;
    }
    RTLog()(4).Write("Connect Fail\n");
    if (Login())
        RTLog()(7).Write("Connect Success\n");
    return 0;
}

// Closes the session on the calling thread and needs the session client, so it has to come before
// Shutdown. 0 means either no session or a failed request. No thread is stopped here.
int CPullConnection::Stop()
{
    CStringArray params;
    {
        CSingleLock lock(&m_sessionLock, TRUE);
        if (m_strSessionA.IsEmpty() && m_strSessionB.IsEmpty())
            return 0;   // no session to close
        params.Add(m_strSessionB);
        params.Add(m_strSessionA);
    }
    CPullRequest request("V1", 61, params);
    request.m_bViaHost2 = 1;
    CPullReplyBin reply;
    CString url = BuildUrl(request);
    int fetched;
    {
        CSingleLock lock(&m_sessionLock, TRUE);
        fetched = Fetch(m_pSessionClient, url, &reply, SessionTimeoutMs);
    }
    RTLog()(fetched ? 8 : 4).Write(fetched ? "Pull mode: %s\n" : "Pull mode: Pull Data Error: %s\n",
                                   (LPCTSTR)LogUrl(request));
    InterlockedExchange(&m_bPullLoggedIn, 0);
    return fetched ? 1 : 0;
}

// Without a login the text is dropped, not kept for later.
void CPullConnection::SendRef(LPCTSTR text)
{
    if (m_bPullLoggedIn)
        QueueSession(63, text ? text : "");
}

void CPullConnection::SendRefNews(LPCTSTR text)
{
    if (m_bPullLoggedIn)
        QueueSession(64, text ? text : "");
}

void CPullConnection::OnLoginReply(LPCTSTR text, int code, int date, int time)
{
    if (!text || m_strCookie != text)
        return;
    // Code 0 does not mark the login; the '<' reply in OnPullControl does. Code 1 raises status
    // 201 and code 99 raises 299.
    if (code == 0)
        SetServerTime(date, time);
    else if (code == 1 || code == 2 || code == 3 || code == 99)
        m_pOwner->RaiseSystemStatus(200 + code);
}

void CPullConnection::SetPullFreq(int start, int end, int period)
{
    CSingleLock lock(&m_schedulerLock, TRUE);
    m_scheduler.SetFreq(start, end, period);
}

int CPullConnection::TakeServerStamp(const char* stamp, int length)
{
    if (!stamp || length != 14)
        return 0;
    for (int i = 0; i < 14; ++i)
        if (stamp[i] < '0' || stamp[i] > '9')
            return 0;
    // "20240305093015" gives the date 20240305 and the time 93015.
    SetServerTime(RTParseInt(stamp, 8), RTParseInt(stamp + 8, 6));
    AddActivity();
    return 1;
}

void CPullConnection::TakePollData(const BYTE* data, int length)
{
    CSingleLock lock(&m_ringLock, TRUE);
    if (!m_pScan || m_pollRing.Capacity() == 0)
        return;
    if (data && length > 0)
        m_pollRing.Write(data, length);
    U0Mgr* receiver = m_pOwner->GetU0Mgr();
    if (!receiver) {
        m_pollRing.Reset();
        return;
    }
    // A frame may be split between polls, so bytes are peeked first and taken out once scanned. If
    // 100 bytes wait and 80 are consumed, the next pass looks at the other 20; when it consumes
    // nothing, the loop ends and they stay for the next poll.
    while (m_pollRing.Count() > 0) {
        int n = m_pollRing.Peek(m_pScan, ScanWindow, FALSE);
        int consumed = 0;
        RTScanFrames(m_pScan, n, receiver, &consumed);
        if (consumed <= 0)
            break;
        m_pollRing.Skip(consumed);
    }
}

int CPullConnection::OnPullControl(int character, const BYTE* data, int length)
{
    if (length < 0 || (length > 0 && !data))
        return -1;
    try {
        // '<' opens a session, '=' ends it, and '>' brings a server stamp with poll data. '>', '?'
        // and '@' also confirm the login and clear the failure count; an unknown character changes
        // nothing.
        switch (character) {
        case '<': {
            CString text((const char*)data, length);
            CStringArray fields;
            SplitList(text, ',', fields, SPLIT_KEEP_EMPTY | SPLIT_KEEP_LAST_EMPTY);
            // A reply without the session texts and the server time opens no session.
            if (fields.GetSize() != 3)
                return -1;
            {
                CSingleLock lock(&m_sessionLock, TRUE);
                m_strSessionA = fields[0];
                m_strSessionB = fields[1];
            }
            // The result is ignored: a malformed stamp leaves the clock alone but does not refuse
            // the login.
            TakeServerStamp(fields[2], fields[2].GetLength());
            InterlockedExchange(&m_nPullFailures, 0);
            InterlockedExchange(&m_bPullLoggedIn, 1);
            InterlockedExchange(&m_bPollAllowed, 0);
            // Called last, with the lock released and the flags set, so the owner can already call
            // SendRef from it.
            m_pOwner->OnLoginAccepted();
            return 0;
        }
        case '=':
            // The server closed the session: the next tick logs in again.
            m_pOwner->RaiseSystemStatus(101);
            InterlockedExchange(&m_nPullFailures, 0);
            InterlockedExchange(&m_bPullLoggedIn, 0);
            InterlockedExchange(&m_bPollAllowed, 0);
            return 0;
        case '>':
            if (length >= 14) {
                TakeServerStamp((const char*)data, 14);
                TakePollData(data + 14, length - 14);
            }
            break;
        case '?':
        case '@':
            break;
        default:
            return 0;
        }
        InterlockedExchange(&m_nPullFailures, 0);
        InterlockedExchange(&m_bPullLoggedIn, 1);
        InterlockedExchange(&m_bPollAllowed, 0);
        return 0;
    } catch (CException* e) {
        // MFC exceptions are thrown by pointer and have to be freed with Delete.
        e->Delete();
    } catch (...) {
    }
    return -1;
}

int CPullConnection::PullData(CPullRequest* request, int index)
{
    // Each pool thread has its own client, so no lock is held during the fetch.
    CHttpPull* client = GetClient(index);
    if (!request || !client || !m_pParser)
        return -1;
    CString url = BuildUrl(*request);
    CPullReplyBin reply;
    if (Fetch(client, url, &reply, SessionTimeoutMs)) {
        RTLog()(8).Write("Pull mode: %s\n", (LPCTSTR)url);
        return m_pParser->Dispatch(&reply, FALSE);
    }
    RTLog()(4).Write("Pull mode: Pull Data Error: %s\n", (LPCTSTR)url);
    // Data pulls share the failure counter with session requests, so they too can end the login.
    PullFailed();
    return -1;
}
