// Feed connections: push mode and pull mode.
#include <winsock2.h>

#include "FeedConnection.h"

#include <objbase.h>
#include <string.h>
#include <time.h>

#include <new>

#include "FeedHelpers.h"
#include "FeedSocket.h"
#include "FrameProtocol.h"
#include "HttpPull.h"
#include "Parser.h"
#include "PullReply.h"
#include "RequestQueue.h"
#include "U0Mgr.h"

// ---------------------------------------------------------------------------------------------
// Pull scheduler

CPullScheduler::CPullScheduler(CFeedConnection* owner, int outside)
    : m_nStart(-1), m_nEnd(-1), m_nPeriod(0), m_nLastPoll(-1), m_nOutside(outside),
      m_pOwner(owner)
{
}

// Start and end are clock times as hhmm, the period is in seconds. Until this is called both times
// are -1, which means no window, and the outside period applies all day.
void CPullScheduler::SetFreq(int start, int end, int period)
{
    m_nStart = start;
    m_nEnd = end;
    m_nPeriod = period;
}

// Both ends belong to the window: with 900 to 1330 at 5 seconds and 60 outside, 1330 gives 5 and
// 1331 gives 60. A negative period becomes 0, which lets Decide poll on each call.
int CPullScheduler::PeriodAt(int hhmm) const
{
    BOOL window = m_nStart >= 0 && m_nEnd >= 0;
    if (window && hhmm >= m_nStart && hhmm <= m_nEnd)
        return m_nPeriod > 0 ? m_nPeriod : 0;
    return m_nOutside > 0 ? m_nOutside : 0;
}

// TRUE also records the poll time, so the caller has to poll when it gets TRUE. With a last poll
// at 100 and a period of 5, second 104 is refused and 105 accepted; the first call has no last
// poll and need not wait.
BOOL CPullScheduler::Decide(int hhmm, LONGLONG nowSec, int waiting)
{
    // Refusing here leaves the last poll time alone, so an overdue poll goes out as soon as the
    // queue is empty.
    if (waiting > 0)
        return FALSE;
    if (m_nLastPoll >= 0 && nowSec - m_nLastPoll < PeriodAt(hhmm))
        return FALSE;
    m_nLastPoll = nowSec;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Connection base

CFeedConnection::CFeedConnection()
    : m_pOwner(NULL), m_pParser(NULL), m_pOwnParser(NULL), m_nCountdown(0), m_nActivity(0),
      m_nConnectFailures(0), m_pPool(NULL), m_pDataQueue(NULL), m_pTimer(NULL),
      m_nPoolSize(PoolSize), m_nTimeOffset(-1), m_nServerDate(-1), m_bWsa(FALSE)
{
    // The whole array is cleared, not just the slots Start fills, because Shutdown deletes across
    // all PoolSize entries.
    for (int i = 0; i < PoolSize; ++i) {
        m_clients[i] = NULL;
        m_poolCom[i] = FALSE;
    }
}

CFeedConnection::~CFeedConnection()
{
    // Derived destructors have already run their own Shutdown by now; this one releases what the
    // base holds and does nothing to members already set to NULL.
    CFeedConnection::Shutdown();
}

const CRTSettings& CFeedConnection::Settings() const
{
    static const CRTSettings defaults;
    return m_pOwner ? m_pOwner->GetSettings() : defaults;
}

int CFeedConnection::Start(CFeedOwner* owner)
{
    // The timer is the last thing created, so its presence means that the connection is already
    // up.
    if (m_pTimer)
        return 1;
    if (!owner)
        return 0;
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        return 0;
    // Set before the version check, so that Shutdown balances the successful WSAStartup on that
    // path too.
    m_bWsa = TRUE;
    m_pOwner = owner;
    if (LOBYTE(wsa.wVersion) != 2 || HIBYTE(wsa.wVersion) != 2) {
        Shutdown();
        return 0;
    }
    const CRTSettings& s = Settings();
    // OwnerParser is virtual and reads m_pOwner, which therefore has to be set first.
    m_pParser = OwnerParser();
    m_strCookie = owner->GetCookie();
    // Each step runs only if the ones before it succeeded, and any failure ends in the single
    // Shutdown below. The order matters: the clients exist before the pool threads that use them,
    // and the mode's objects before the timer whose tick uses them.
    BOOL ok = m_pParser != NULL;
    for (int i = 0; ok && i < m_nPoolSize; ++i) {
        m_clients[i] = NewPullClient(m_strCookie);
        ok = m_clients[i] != NULL;
    }
    if (ok) {
        m_pDataQueue = new (std::nothrow) CRequestQueue;
        m_pPool = m_pDataQueue ? new (std::nothrow) CWorkerPool(this, m_nPoolSize) : NULL;
        ok = m_pPool != NULL;
    }
    if (ok) {
        m_pPool->SetStopGrace(s.nStopGraceMs);
        ok = m_pPool->Start();
    }
    if (ok)
        ok = CreateMode();
    if (ok) {
        m_pTimer = new (std::nothrow) CPeriodicWorker(this, 1);
        ok = m_pTimer != NULL;
    }
    if (ok) {
        m_pTimer->SetStopGrace(s.nStopGraceMs);
        // Counts as activity, so the first silence check of a push connection does not close it
        // for lack of data.
        InterlockedExchange(&m_nActivity, 1);
        ok = m_pTimer->Start();
    }
    if (!ok) {
        Shutdown();
        return 0;
    }
    return 1;
}

// Threads are stopped before the objects they use: first the timer, then the pool, then queue,
// clients and parser are deleted. Pointers are set to NULL, so derived versions can stop some
// parts themselves and then call this, and a second call does no harm.
void CFeedConnection::Shutdown()
{
    if (m_pTimer) {
        m_pTimer->Stop();
        delete m_pTimer;
        m_pTimer = NULL;
    }
    if (m_pPool) {
        m_pPool->Stop();
        delete m_pPool;
        m_pPool = NULL;
    }
    delete m_pDataQueue;
    m_pDataQueue = NULL;
    for (int i = 0; i < PoolSize; ++i) {
        delete m_clients[i];
        m_clients[i] = NULL;
    }
    delete m_pOwnParser;
    m_pOwnParser = NULL;
    m_pParser = NULL;
    if (m_bWsa) {
        WSACleanup();
        m_bWsa = FALSE;
    }
}

int CFeedConnection::QueueRequest(LPCTSTR name, int kind, const CStringArray& params,
                                  BOOL unique, BOOL urgent)
{
    if (!m_pDataQueue)
        return 0;
    CPullRequest* request = new (std::nothrow) CPullRequest(name ? name : "v1", kind, params);
    if (!request)
        return 0;
    // The flag follows the actual class of the connection: 1 for pull mode, 0 for push mode.
    request->m_bViaHost2 = dynamic_cast<CPullConnection*>(this) ? 1 : 0;
    // Urgent wins over unique: an urgent request is added without the duplicate check.
    if (urgent) {
        m_pDataQueue->AddUrgent(request);
        return 1;
    }
    if (unique)
        return m_pDataQueue->AddUnique(request);
    m_pDataQueue->Add(request);
    return 1;
}

int CFeedConnection::CancelRequests(LPCTSTR name, int kind, const CStringArray& params)
{
    if (!m_pDataQueue)
        return 0;
    // A pattern on the stack, built with the same default name and flag as QueueRequest uses, so
    // that it agrees with a queued request in those fields.
    CPullRequest request(name ? name : "v1", kind, params);
    request.m_bViaHost2 = dynamic_cast<CPullConnection*>(this) ? 1 : 0;
    return m_pDataQueue->Cancel(&request);
}

void CFeedConnection::OnAliveReply(int date, int time)
{
    SetServerTime(date, time);
}

int CFeedConnection::OnPullControl(int, const BYTE*, int)
{
    return 0;
}

void CFeedConnection::SetPullFreq(int, int, int)
{
}

int CFeedConnection::HandlePullControl(int, const BYTE* data, int length)
{
    if (!data || length < 1)
        return -1;
    // The first byte is the control character and the rest its payload: "<a,b" is passed on as '<'
    // with the three bytes "a,b".
    return OnPullControl((char)data[0], data + 1, length - 1);
}

CString CFeedConnection::BuildUrl(const CPullRequest& request)
{
    return BuildPullUrl(m_pOwner ? (LPCTSTR)m_pOwner->GetHost2() : "", request.m_strName,
                        request.m_nKind, request.m_params);
}

void CFeedConnection::SetServerTime(int date, int time)
{
    if (date == -1 || time == -1)
        return;
    // Dates are yyyymmdd and times hhmmss; values outside the range leave the last good server
    // time in force.
    if (date < 19700101 || date > 29991231 || time < 0 || time > 235959)
        return;
    time_t server = MakeTime(date, time);
    if (server == (time_t)-1)
        return;
    CSingleLock lock(&m_timeLock, TRUE);
    m_nServerDate = date;
    // Local minus server time: a local clock 10 seconds ahead gives 10, which GetServerTime
    // subtracts again.
    m_nTimeOffset = (LONGLONG)::time(NULL) - (LONGLONG)server;
}

int CFeedConnection::GetServerTime()
{
    LONGLONG offset;
    {
        // The 64-bit offset is copied under the lock, since a 32-bit process could otherwise read
        // half of an update.
        CSingleLock lock(&m_timeLock, TRUE);
        offset = m_nTimeOffset;
    }
    time_t now = (time_t)((LONGLONG)::time(NULL) - offset);
    struct tm t;
    if (!RTLocalTime(now, t))
        return -1;
    // Returned as the number hhmmss without leading zeros: 09:05:07 gives 90507.
    return t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec;
}

int CFeedConnection::GetServerDate()
{
    CSingleLock lock(&m_timeLock, TRUE);
    return m_nServerDate;
}

CRequestQueue* CFeedConnection::GetQueue(int)
{
    // The pool threads share one queue, so the index is not used.
    return m_pDataQueue;
}

int CFeedConnection::OnThreadStart(int index)
{
    // COM is initialised per thread, so each pool thread records its own success for OnThreadEnd
    // to balance.
    if (index >= 0 && index < PoolSize)
        m_poolCom[index] = SUCCEEDED(CoInitializeEx(NULL, COINIT_APARTMENTTHREADED));
    return 0;
}

int CFeedConnection::Process(CObject* object, int index)
{
    CPullRequest* request = dynamic_cast<CPullRequest*>(object);
    if (request)
        PullData(request, index);
    // A failed pull is not retried and never ends the pool thread.
    return 0;
}

void CFeedConnection::OnThreadEnd(int index)
{
    if (index >= 0 && index < PoolSize && m_poolCom[index]) {
        CoUninitialize();
        m_poolCom[index] = FALSE;
    }
}

CHttpPull* CFeedConnection::GetClient(int index) const
{
    // Each pool index has a client of its own, so data pulls can run side by side without a lock.
    // An index out of range gives NULL, which the callers check.
    return index >= 0 && index < PoolSize ? m_clients[index] : NULL;
}

int CFeedConnection::Fetch(CHttpPull* client, const CString& url, CPullReply* reply,
                           int timeoutMs)
{
    return client ? PullGet(client, url, reply, timeoutMs) : 0;
}

// ---------------------------------------------------------------------------------------------
// Push connection

static volatile LONG s_pushTick = 0;

// Returns the value before the step, running 0 to 9 and then 0 again. The counter is static and so
// shared by all push connections; the compare-exchange repeats the step if another thread changed
// it in between.
LONG CPushConnection::AdvanceTickCounter()
{
    for (;;) {
        LONG old = s_pushTick;
        LONG next = old >= 9 || old < 0 ? 0 : old + 1;
        if (InterlockedCompareExchange(&s_pushTick, next, old) == old)
            return old < 0 || old > 9 ? 0 : old;
    }
}

CPushConnection::CPushConnection() : m_pSocket(NULL)
{
}

CPushConnection::~CPushConnection()
{
    // In a destructor this calls the version of this class, so the socket goes before the base
    // part is torn down.
    Shutdown();
}

int CPushConnection::Start(CFeedOwner* owner)
{
    // Set before the base Start, because that starts the timer thread which counts it down. At
    // least 1 tick is used.
    if (owner) {
        int ticks = owner->GetSettings().nSilenceTicks;
        InterlockedExchange(&m_nCountdown, ticks > 0 ? ticks : 1);
    }
    InterlockedExchange(&m_nConnectFailures, 0);
    return CFeedConnection::Start(owner);
}

Parser* CPushConnection::OwnerParser()
{
    Parser* parser = m_pOwner->GetParser();
    if (!parser) {
        if (!m_pOwnParser)
            m_pOwnParser = new (std::nothrow) Parser(m_pOwner);
        parser = m_pOwnParser;
    }
    return parser;
}

BOOL CPushConnection::CreateMode()
{
    m_pSocket = new (std::nothrow) PushSocket(m_pOwner);
    if (!m_pSocket)
        return FALSE;
    // Only the target is set here; the connect itself is left to the timer tick, so Start does not
    // wait for the network.
    return m_pSocket->SetTarget(m_pOwner->GetHost(), m_pOwner->GetPort()) ? TRUE : FALSE;
}

void CPushConnection::Shutdown()
{
    // A connect in progress on the timer thread ends now rather than at its time-out.
    if (m_pSocket)
        m_pSocket->CancelConnect();
    // The tick uses the socket, so the timer has to end before the socket is deleted; the base
    // Shutdown then finds no timer.
    if (m_pTimer) {
        m_pTimer->Stop();
        delete m_pTimer;
        m_pTimer = NULL;
    }
    if (m_pSocket) {
        m_pSocket->Close();
        delete m_pSocket;
        m_pSocket = NULL;
    }
    CFeedConnection::Shutdown();
}

int CPushConnection::Stop()
{
    // Only sends the logout; the socket, timer and pool stay until Shutdown.
    if (!m_pSocket || !m_pSocket->IsConnected())
        return 0;
    return m_pSocket->SendLogout(m_strCookie) ? 1 : 0;
}

int CPushConnection::OnTimerTick()
{
    const CRTSettings& s = Settings();
    // The timer is created with 1, so the configured period takes hold from the first tick;
    // reading it on each tick also picks up a changed setting.
    m_pTimer->SetPeriod(s.nPushTickMs > 0 ? s.nPushTickMs : 1);
    if (!m_pSocket)
        return -1;

    // The counter stands first so that it advances even while connected. A connect is tried only
    // when it returns 0, which spaces the attempts out.
    if (AdvanceTickCounter() == 0 && !m_pSocket->IsConnected()) {
        if (!m_pSocket->Connect()) {
            RTLog()(4).Write("Connect Fail\n");
            m_pSocket->Close();
            // InterlockedIncrement returns the new count, so status 102 goes out once, at the
            // third failure in a row; a fourth gives 4 and stays silent. A successful connect
            // starts the count again.
            if (InterlockedIncrement(&m_nConnectFailures) == 3)
                m_pOwner->RaiseSystemStatus(102);
        } else {
            RTLog()(7).Write("Connect Success\n");
            InterlockedExchange(&m_nConnectFailures, 0);
            // Sending the login does not make the socket logged in; that happens in OnLoginReply
            // when the server accepts.
            if (!m_pSocket->SendLogin(m_strCookie))
                m_pSocket->Close();
        }
    }

    if (InterlockedDecrement(&m_nCountdown) <= 0) {
        InterlockedExchange(&m_nCountdown, s.nSilenceTicks > 0 ? s.nSilenceTicks : 1);
        // Reads and clears the flag in one step, so activity noted at the same moment counts for
        // this period or the next. If nothing was noted for a whole countdown, the connection is
        // closed and a later tick connects again.
        if (InterlockedExchange(&m_nActivity, 0) == 0) {
            RTLog()(4).Write("Stock Alive Fail\n");
            m_pSocket->SetLoggedIn(FALSE);
            m_pSocket->Close();
        }
    }

    if (m_pSocket->IsLoggedIn()) {
        int alive = s.nAliveTicks > 0 ? s.nAliveTicks : 1;
        // One tick in nAliveTicks sends the alive message and the others a space. With 30 silence
        // ticks and 10 alive ticks, alive goes out when the countdown stands at 30, 20 and 10.
        int sent = (m_nCountdown % alive) == 0 ? m_pSocket->SendAlive(m_strCookie)
                                               : m_pSocket->SendSpace();
        if (!sent)
            m_pSocket->Close();
    }
    return 0;
}

void CPushConnection::SendRef(LPCTSTR text)
{
    // Text given while not logged in is dropped, not kept for later.
    if (m_pSocket && m_pSocket->IsLoggedIn())
        m_pSocket->SendRef(text ? text : "");
}

void CPushConnection::SendRefNews(LPCTSTR text)
{
    if (m_pSocket && m_pSocket->IsLoggedIn())
        m_pSocket->SendRefNews(text ? text : "");
}

BOOL CPushConnection::IsLoggedIn()
{
    return m_pSocket && m_pSocket->IsLoggedIn();
}

void CPushConnection::OnLoginReply(LPCTSTR text, int code, int date, int time)
{
    // The reply has to repeat the cookie of this connection; one with another text is ignored.
    if (!text || m_strCookie != text || !m_pSocket)
        return;
    if (code == 0) {
        SetServerTime(date, time);
        // Logged in is set before the owner is told, because SendRef and SendRefNews drop their
        // text until then.
        m_pSocket->SetLoggedIn(TRUE);
        m_pOwner->OnLoginAccepted();
    } else if (code == 1 || code == 2 || code == 3 || code == 99) {
        m_pSocket->SetLoggedIn(FALSE);
        m_pSocket->Close();
        // The refusal code shows in the status: 1 gives 201 and 99 gives 299. Codes not listed
        // change nothing.
        m_pOwner->RaiseSystemStatus(200 + code);
    }
}

int CPushConnection::PullData(CPullRequest* request, int index)
{
    CHttpPull* client = GetClient(index);
    if (!request || !client || !m_pParser)
        return -1;
    CString url = BuildUrl(*request);
    CPullReply reply;
    // Kind 1 gets 30 seconds, the other kinds 60.
    if (Fetch(client, url, &reply, request->m_nKind == 1 ? 30000 : 60000)) {
        RTLog()(8).Write("Pull Data: %s\n", (LPCTSTR)url);
        return m_pParser->Dispatch(&reply, FALSE);
    }
    RTLog()(4).Write("Pull Data Error: %s\n", (LPCTSTR)url);
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Pull connection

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
    // Session requests run on this thread of their own, so a slow data pull in the pool does not
    // hold up polling.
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
    Shutdown();
}

int CPullConnection::Start(CFeedOwner* owner)
{
    // The flags are cleared before the base Start, whose timer thread reads them.
    InterlockedExchange(&m_bLoginDone, 0);
    InterlockedExchange(&m_bPullLoggedIn, 0);
    InterlockedExchange(&m_bPollAllowed, 0);
    InterlockedExchange(&m_nPullFailures, 0);
    return CFeedConnection::Start(owner);
}

// Same choice as in push mode, but with the pull parser; a parser created here is deleted by the
// base Shutdown.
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

BOOL CPullConnection::CreateMode()
{
    // Rebuilt here because the owner's settings are not known when the constructor runs. This also
    // clears any window set before. A failure further down leaves its partial objects to the
    // Shutdown that Start calls.
    m_scheduler = CPullScheduler(this, Settings().nPollOutsideSec);
    m_pSessionClient = NewPullClient(m_strCookie);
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
    return m_pollRing.Init(PollRingSize, TRUE) ? TRUE : FALSE;
}

void CPullConnection::Shutdown()
{
    // The timer goes first because its tick logs in through the session client and queues polls;
    // the session worker follows before its queue and client are deleted.
    if (m_pTimer) {
        m_pTimer->Stop();
        delete m_pTimer;
        m_pTimer = NULL;
    }
    if (m_pSessionWorker) {
        m_pSessionWorker->Stop();
        delete m_pSessionWorker;
        m_pSessionWorker = NULL;
    }
    // The pool may still be in a session-free data pull: stop it before the client goes.
    if (m_pPool) {
        m_pPool->Stop();
        delete m_pPool;
        m_pPool = NULL;
    }
    // The timer, session and pool threads have ended by here, so the queue, client and scan buffer
    // have no user left among them.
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

// Empty fields are kept, so callers can rely on the count: "a,,b" gives three fields and an empty
// text gives one.
static void SplitFields(const CString& text, char sep, CStringArray& out)
{
    out.RemoveAll();
    int start = 0;
    for (;;) {
        int at = text.Find(sep, start);
        if (at < 0) {
            out.Add(text.Mid(start));
            return;
        }
        out.Add(text.Mid(start, at - start));
        start = at + 1;
    }
}

// Sends request 60 with the third of the cookie's four fields. It runs on the caller's thread, not
// through the session queue, so the outcome is known on return: 1 when the reply was dispatched
// with result 0.
int CPullConnection::Login()
{
    CStringArray fields;
    SplitFields(m_strCookie, ':', fields);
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
    // Parameters are named by the letters a to z, so no more than 26 can be shown.
    INT_PTR count = request.m_params.GetSize();
    if (count > 26)
        count = 26;
    for (INT_PTR i = 0; i < count; ++i) {
        CString part;
        // The masked values come first because QueueSession and Stop add the two session texts
        // before anything else; for request 60 only the first value is masked.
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
        // The timer thread, the session thread and a caller of Stop share one client, so the lock
        // lets one fetch run at a time. It is released before Dispatch, which may store new
        // session texts under the same lock.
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
    // An error reply to a session request ends the login state, and a later tick then logs in
    // again. A fetch that fails is counted by PullFailed instead.
    if (result == -1 && request->m_nKind >= 60 && request->m_nKind <= 64) {
        InterlockedExchange(&m_bPullLoggedIn, 0);
        RTLog()(4).Write("Req pull ret error! URL=%s\n", (LPCTSTR)LogUrl(*request));
    }
    return result;
}

int CPullConnection::QueueSession(int kind, LPCTSTR text)
{
    if (!m_pSessionQueue)
        return 0;
    CStringArray params;
    {
        // The order is fixed: text B becomes the first parameter and text A the second. Both are
        // copied under one lock, so they belong to the same session.
        CSingleLock lock(&m_sessionLock, TRUE);
        params.Add(m_strSessionB);
        params.Add(m_strSessionA);
    }
    // NULL leaves the third parameter out, as for a poll, while an empty text still adds it.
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
    // Starting from 0, three failures only raise the count to 3; the fourth while logged in raises
    // status 101 and drops the login. A good reply sets the count back to 0.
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
    m_pTimer->SetPeriod(s.nPullTickMs > 0 ? s.nPullTickMs : 1);

    // The first tick only logs in and marks the attempt as done whatever its outcome; if it
    // failed, the following ticks try again below.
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
            // The window is compared in exchange time: 14:35 gives 1435, and a failed conversion
            // gives 0.
            int hhmm = RTLocalTime(ExchangeNow(), t) ? t.tm_hour * 100 + t.tm_min : 0;
            // The spacing uses the system uptime in seconds, so setting the clock does not disturb
            // it. The queue count keeps polls from piling up behind a slow server.
            poll = m_scheduler.Decide(hhmm, (LONGLONG)(GetTickCount64() / 1000),
                                      m_pSessionQueue ? m_pSessionQueue->Count() : 0);
        }
        // Request 62 is only queued, so the fetch does not hold up the timer thread.
        if (poll)
            QueueSession(62, NULL);
        return 0;
    }
    RTLog()(4).Write("Connect Fail\n");
    if (Login())
        RTLog()(7).Write("Connect Success\n");
    return 0;
}

int CPullConnection::Stop()
{
    CStringArray params;
    {
        // The texts are copied and the lock released before the fetch below takes it again.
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
        // The close request is fetched on the caller's thread, so it does not wait behind queued
        // polls; its reply is not dispatched.
        fetched = Fetch(m_pSessionClient, url, &reply, SessionTimeoutMs);
    }
    RTLog()(fetched ? 8 : 4).Write(fetched ? "Pull mode: %s\n" : "Pull mode: Pull Data Error: %s\n",
                                   (LPCTSTR)LogUrl(request));
    // The login state ends even when the server could not be reached.
    InterlockedExchange(&m_bPullLoggedIn, 0);
    return fetched ? 1 : 0;
}

void CPullConnection::SendRef(LPCTSTR text)
{
    // Without a login there are no valid session texts to send along, so the text is dropped.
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
    // Unlike push mode, this does not change the login state; in pull mode OnPullControl does
    // that.
    if (code == 0)
        SetServerTime(date, time);
    else if (code == 1 || code == 2 || code == 3 || code == 99)
        m_pOwner->RaiseSystemStatus(200 + code);
}

void CPullConnection::SetPullFreq(int start, int end, int period)
{
    // The timer thread reads the window in Decide, so the three values have to change together.
    CSingleLock lock(&m_schedulerLock, TRUE);
    m_scheduler.SetFreq(start, end, period);
}

int CPullConnection::TakeServerStamp(const char* stamp, int length)
{
    if (!stamp || length != 14)
        return 0;
    // All 14 characters are checked before anything is used, so a damaged stamp changes nothing.
    for (int i = 0; i < 14; ++i)
        if (stamp[i] < '0' || stamp[i] > '9')
            return 0;
    // Eight digits of date, then six of time: a stamp ending in 093015 gives the time 93015.
    SetServerTime(RTParseInt(stamp, 8), RTParseInt(stamp + 8, 6));
    AddActivity();
    return 1;
}

// Adds a poll reply to the ring and feeds complete frames to the receiver. A frame cut off at the
// end of one reply stays in the ring and is completed by the next. The lock covers both steps, so
// bytes of two replies cannot mix.
void CPullConnection::TakePollData(const BYTE* data, int length)
{
    CSingleLock lock(&m_ringLock, TRUE);
    if (!m_pScan || m_pollRing.Capacity() == 0)
        return;
    if (data && length > 0)
        m_pollRing.Write(data, length);
    U0Mgr* receiver = m_pOwner->GetU0Mgr();
    // Without a receiver the bytes are discarded, so old data does not reach one that appears
    // later.
    if (!receiver) {
        m_pollRing.Reset();
        return;
    }
    while (m_pollRing.Count() > 0) {
        int n = m_pollRing.Peek(m_pScan, ScanWindow, FALSE);
        int consumed = 0;
        RTScanFrames(m_pScan, n, receiver, &consumed);
        // Nothing consumed means that the rest cannot be used yet; without this exit the loop
        // would look at the same bytes for ever.
        if (consumed <= 0)
            break;
        // Only what the scan used is removed: of 100 bytes with 80 consumed, the last 20 move to
        // the front for the next round.
        m_pollRing.Skip(consumed);
    }
}

// Handles one control reply and returns 0, or -1 when it cannot be used. Cases that break reach
// the shared end, which marks the session as alive; cases that return set their own state, and an
// unknown character changes nothing.
int CPullConnection::OnPullControl(int character, const BYTE* data, int length)
{
    if (length < 0 || (length > 0 && !data))
        return -1;
    try {
        switch (character) {
        case '<': {
            // The payload need not end in a zero byte, so the length is given.
            CString text((const char*)data, length);
            CStringArray fields;
            SplitFields(text, ',', fields);
            // A reply without the session texts and the server time opens no session.
            if (fields.GetSize() != 3)
                return -1;
            {
                CSingleLock lock(&m_sessionLock, TRUE);
                m_strSessionA = fields[0];
                m_strSessionB = fields[1];
            }
            TakeServerStamp(fields[2], fields[2].GetLength());
            InterlockedExchange(&m_nPullFailures, 0);
            // Set after both texts are stored, so a thread that sees the login also finds the new
            // texts.
            InterlockedExchange(&m_bPullLoggedIn, 1);
            InterlockedExchange(&m_bPollAllowed, 0);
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
            // The stamp takes the first 14 bytes and frames follow. A shorter reply brings no data
            // but still counts as a sign of life at the shared end.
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
        // A good answer clears the failure count, so only failures without a good reply in between
        // add up in PullFailed.
        InterlockedExchange(&m_nPullFailures, 0);
        InterlockedExchange(&m_bPullLoggedIn, 1);
        InterlockedExchange(&m_bPollAllowed, 0);
        return 0;
    } catch (CException* e) {
        // An exception ends as -1 here, so it cannot pass through the parser into the thread that
        // fetched the reply.
        e->Delete();
    } catch (...) {
    }
    return -1;
}

int CPullConnection::PullData(CPullRequest* request, int index)
{
    CHttpPull* client = GetClient(index);
    if (!request || !client || !m_pParser)
        return -1;
    CString url = BuildUrl(*request);
    CPullReplyBin reply;
    // Runs on the pool thread's own client without the session lock, so data pulls and session
    // requests do not wait for each other.
    if (Fetch(client, url, &reply, SessionTimeoutMs)) {
        RTLog()(8).Write("Pull mode: %s\n", (LPCTSTR)url);
        return m_pParser->Dispatch(&reply, FALSE);
    }
    RTLog()(4).Write("Pull mode: Pull Data Error: %s\n", (LPCTSTR)url);
    // Data pulls share the failure count with session requests, so failures of both kinds together
    // can end the login.
    PullFailed();
    return -1;
}
