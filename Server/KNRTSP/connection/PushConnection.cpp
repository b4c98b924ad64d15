// Push mode: a TCP session to the first server, framed commands, HTTP pulls from the second.
#include <winsock2.h>

#include "connection/PushConnection.h"

#include <new>

#include "base/FeedHelpers.h"
#include "frames/FrameProtocol.h"
#include "frames/U0Mgr.h"
#include "net/PushSocket.h"
#include "net/HttpPull.h"
#include "net/PullReply.h"
#include "pull/Parser.h"
#include "workers/RequestQueue.h"

static volatile LONG s_pushTick = 0;

// Returns the value from before the step, so callers see 0, 1, up to 9 and then 0 again. The
// exchange fails when another thread moved the counter first, and the loop then retries with the
// new value, so no two callers draw the same step.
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
    Shutdown();
}

int CPushConnection::Start(CFeedOwner* owner)
{
    // Set before the base class starts, so the first tick finds a full countdown; a setting of
    // zero or less counts as 1.
    if (owner) {
        int ticks = owner->GetSettings().nSilenceTicks;
        InterlockedExchange(&m_nCountdown, ticks > 0 ? ticks : 1);
    }
    InterlockedExchange(&m_nConnectFailures, 0);
    return CFeedConnection::Start(owner);
}

Parser* CPushConnection::OwnerParser()
{
    // The owner's parser has precedence. Without one, a parser is created on first need and kept
    // in m_pOwnParser, so later calls get the same object; the result is NULL when that allocation
    // fails.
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
    return m_pSocket->SetTarget(m_pOwner->GetHost(), m_pOwner->GetPort()) ? TRUE : FALSE;
}

void CPushConnection::Shutdown()
{
    // A connect in progress on the timer thread ends now rather than at its time-out.
    if (m_pSocket)
        m_pSocket->CancelConnect();
    // So do the pool's pulls.
    AbortPulls();
    // The timer goes before the socket, because OnTimerTick uses m_pSocket without a lock and
    // could otherwise reach a deleted object.
    StopTimer();
    if (m_pSocket) {
        m_pSocket->Close();
        delete m_pSocket;
        m_pSocket = NULL;
    }
    CFeedConnection::Shutdown();
}

int CPushConnection::Stop()
{
    if (!m_pSocket || !m_pSocket->IsConnected())
        return 0;
    return m_pSocket->SendLogout(m_strCookie) ? 1 : 0;
}

int CPushConnection::OnTimerTick()
{
    const CRTSettings& s = Settings();
    m_pTimer->SetPeriod((DWORD)(s.nPushTickMs > 0 ? s.nPushTickMs : 1));
    if (!m_pSocket)
        return -1;

    // Every tick draws from the shared counter, connected or not, and a disconnected socket tries
    // to connect only on a draw of 0. The draws of all push connections in the process count
    // together, which spreads their attempts.
    if (AdvanceTickCounter() == 0 && !m_pSocket->IsConnected()) {
        if (!m_pSocket->Connect()) {
            RTLog()(4).Write("Connect Fail\n");
            m_pSocket->Close();
            // Testing for exactly 3 reports a long outage once; a successful connect resets the
            // count, so the next outage can report again.
            if (InterlockedIncrement(&m_nConnectFailures) == 3)
                m_pOwner->RaiseSystemStatus(102);
        } else {
            RTLog()(7).Write("Connect Success\n");
            InterlockedExchange(&m_nConnectFailures, 0);
            if (!m_pSocket->SendLogin(m_strCookie))
                m_pSocket->Close();
        }
    }

    // The silence check runs once per nSilenceTicks ticks. Reading and clearing m_nActivity in one
    // exchange loses no activity that arrives in between, and each period is judged only by its
    // own.
    if (InterlockedDecrement(&m_nCountdown) <= 0) {
        InterlockedExchange(&m_nCountdown, s.nSilenceTicks > 0 ? s.nSilenceTicks : 1);
        if (InterlockedExchange(&m_nActivity, 0) == 0) {
            RTLog()(4).Write("Stock Alive Fail\n");
            m_pSocket->SetLoggedIn(FALSE);
            m_pSocket->Close();
        }
    }

    if (m_pSocket->IsLoggedIn()) {
        int alive = s.nAliveTicks > 0 ? s.nAliveTicks : 1;
        // The countdown also paces the alive frames. With nSilenceTicks 6 and nAliveTicks 3 it
        // reads 5, 4, 3, 2, 1, 6 on successive ticks, so the alive command goes out at 3 and 6 and
        // a space on the others.
        int sent = (m_nCountdown % alive) == 0 ? m_pSocket->SendAlive(m_strCookie)
                                               : m_pSocket->SendSpace();
        if (!sent)
            m_pSocket->Close();
    }
    return 0;
}

void CPushConnection::SendRef(LPCTSTR text)
{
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
    // A reply whose text differs from this connection's cookie is ignored.
    if (!text || m_strCookie != text || !m_pSocket)
        return;
    if (code == 0) {
        // The clock and the login flag are set before the owner is told, so a SendRef made from
        // OnLoginAccepted passes the login test.
        SetServerTime(date, time);
        m_pSocket->SetLoggedIn(TRUE);
        m_pOwner->OnLoginAccepted();
    } else if (code == 1 || code == 2 || code == 3 || code == 99) {
        m_pSocket->SetLoggedIn(FALSE);
        m_pSocket->Close();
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
    if (Fetch(client, url, &reply, request->m_nKind == 1 ? 30000 : 60000)) {
        RTLog()(8).Write("Pull Data: %s\n", (LPCTSTR)url);
        return m_pParser->Dispatch(&reply, FALSE);
    }
    RTLog()(4).Write("Pull Data Error: %s\n", (LPCTSTR)url);
    return -1;
}
