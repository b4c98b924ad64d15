// Connection base: the timer, the data-pull pool and its clients, the server clock.
#include <winsock2.h>

#include "connection/FeedConnection.h"

#include <objbase.h>
#include <time.h>

#include <new>

#include "base/FeedHelpers.h"
#include "net/HttpPull.h"
#include "net/PullReply.h"
#include "pull/Parser.h"
#include "workers/RequestQueue.h"
#include "workers/WorkerStop.h"

CFeedConnection::CFeedConnection()
    : m_pOwner(NULL), m_pParser(NULL), m_pOwnParser(NULL), m_nCountdown(0), m_nActivity(0),
      m_nConnectFailures(0), m_pPool(NULL), m_pDataQueue(NULL), m_pTimer(NULL), m_pfnClock(RTSystemClock),
      m_nPoolSize(PoolSize), m_nTimeOffset(-1), m_nServerDate(-1), m_bWsa(FALSE)
{
    for (int i = 0; i < PoolSize; ++i) {
        m_clients[i] = NULL;
        m_poolCom[i] = FALSE;
    }
}

CFeedConnection::~CFeedConnection()
{
    // Named with its class because the derived part is gone by now. After a derived Shutdown it
    // finds nulls and has nothing left to free.
    CFeedConnection::Shutdown();
}

const CRTSettings& CFeedConnection::Settings() const
{
    static const CRTSettings defaults;
    return m_pOwner ? m_pOwner->GetSettings() : defaults;
}

// Builds the parts in order of use, the timer thread last, because its tick relies on the rest. A
// call while the timer exists returns 1 and changes nothing here. A failure after the owner is set
// goes through Shutdown, which copes with a half-built object since pointers not yet filled are
// null.
int CFeedConnection::Start(CFeedOwner* owner)
{
    if (m_pTimer)
        return 1;
    if (!owner)
        return 0;
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        return 0;
    // Set before the version check so that Shutdown balances this WSAStartup even when the version
    // is refused.
    m_bWsa = TRUE;
    m_pOwner = owner;
    if (LOBYTE(wsa.wVersion) != 2 || HIBYTE(wsa.wVersion) != 2) {
        Shutdown();
        return 0;
    }
    const CRTSettings& s = Settings();
    // Comes after m_pOwner is set, since the derived class may ask the owner for its parser.
    m_pParser = OwnerParser();
    m_strCookie = owner->GetCookie();
    BOOL ok = m_pParser != NULL;
    // The clients exist before the pool starts, as a pool thread finds its client by its index.
    // m_nPoolSize must not exceed PoolSize, the length of that array.
    for (int i = 0; ok && i < m_nPoolSize; ++i) {
        m_clients[i] = NewPullClient(m_strCookie, s.nPullMaxBody, s.nPullMaxMs);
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
        m_pTimer = new (std::nothrow) CPeriodicThread(this, 1);
        ok = m_pTimer != NULL;
    }
    if (ok) {
        InterlockedExchange(&m_nActivity, 1);
        ok = m_pTimer->Start();
    }
    if (!ok) {
        Shutdown();
        return 0;
    }
    return 1;
}

void CFeedConnection::StopTimer()
{
    if (m_pTimer) {
        RTStopWorker(*m_pTimer, Settings().nStopGraceMs);
        delete m_pTimer;
        m_pTimer = NULL;
    }
}

void CFeedConnection::StopPool()
{
    if (m_pPool) {
        m_pPool->Stop();
        delete m_pPool;
        m_pPool = NULL;
    }
}

void CFeedConnection::AbortPulls()
{
    for (int i = 0; i < PoolSize; ++i)
        if (m_clients[i])
            m_clients[i]->Abort();
}

// Virtual, so a failed Start also frees what the derived class made. The threads are stopped
// before the queue, clients and parser go, because they use them through bare pointers. Calling it
// again does nothing more, as each pointer is nulled once freed.
void CFeedConnection::Shutdown()
{
    // Pulls running end at once: their connections are shut down.
    AbortPulls();
    StopTimer();
    StopPool();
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
    // Set before the request is queued, since a pool thread may take it at once.
    request->m_bViaHost2 = PullsViaHost2() ? 1 : 0;
    // Urgent wins over unique: the unique flag is not looked at then.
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
    CPullRequest request(name ? name : "v1", kind, params);
    // Marked the way QueueRequest marks its own, so the queue compares like with like.
    request.m_bViaHost2 = PullsViaHost2() ? 1 : 0;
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
    // For "<abc" this passes '<' and the three bytes after it; the type is not used.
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
    // A coarse range check; the failure value of MakeTime is tested separately below.
    if (date < 19700101 || date > 29991231 || time < 0 || time > 235959)
        return;
    time_t server = MakeTime(date, time);
    if (server == (time_t)-1)
        return;
    CSingleLock lock(&m_timeLock, TRUE);
    m_nServerDate = date;
    // Local minus server: with the local clock 5 seconds ahead the offset is 5, and GetServerTime
    // takes it off again.
    m_nTimeOffset = (LONGLONG)Now() - (LONGLONG)server;
}

int CFeedConnection::GetServerTime()
{
    LONGLONG offset;
    {
        // Held just for the copy; in a 32-bit build the 64-bit offset could otherwise be read
        // half-written.
        CSingleLock lock(&m_timeLock, TRUE);
        offset = m_nTimeOffset;
    }
    time_t now = (time_t)((LONGLONG)Now() - offset);
    struct tm t;
    if (!RTLocalTime(now, t))
        return -1;
    // 09:05:07 becomes 90507.
    return t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec;
}

int CFeedConnection::GetServerDate()
{
    CSingleLock lock(&m_timeLock, TRUE);
    return m_nServerDate;
}

CRequestQueue* CFeedConnection::GetQueue(int)
{
    return m_pDataQueue;
}

int CFeedConnection::OnThreadStart(int index)
{
    // Remembered per thread, as CoUninitialize must be paired with a successful initialization on
    // the same thread.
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
    return index >= 0 && index < PoolSize ? m_clients[index] : NULL;
}

int CFeedConnection::Fetch(CHttpPull* client, const CString& url, CPullReply* reply,
                           int timeoutMs)
{
    return client ? PullGet(client, url, reply, timeoutMs) : 0;
}
