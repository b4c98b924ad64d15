/*
 * Sends text commands as frames and cuts the received byte stream back into frames for a receiver.
 * Bytes collect in one buffer; after each read RTScanFrames reports how many it used, and the rest
 * waits at the front for the next read. Both the receive and the close event drain the socket this
 * way, and either may find that the peer has closed, which the owner hears once per connection. A
 * command that cannot be queued closes the socket.
 */
#include <winsock2.h>

#include "net/PushSocket.h"

#include <string.h>

#include "base/FeedOwner.h"
#include "base/StageClock.h"
#include "frames/FrameProtocol.h"
#include "frames/U0Mgr.h"

PushSocket::PushSocket(CFeedOwner* owner, CFrameSink* receiver)
    : m_pOwner(owner), m_pReceiver(receiver), m_nReceived(0), m_bLoggedIn(0), m_bCloseReported(0)
{
    if (!m_pReceiver && owner)
        m_pReceiver = owner->GetU0Mgr();
    if (owner) {
        SetConnectTimeout(owner->GetSettings().nConnectTimeoutMs);
        SetStopGrace(owner->GetSettings().nStopGraceMs);
    }
    memset(m_receive, 0, sizeof(m_receive));
}

PushSocket::~PushSocket()
{
    Close();
}

void PushSocket::OnConnecting()
{
    // A partial frame left from the former connection must not be joined to the first bytes of the
    // new one. Clearing the report flag lets the next close reach the owner again.
    m_nReceived = 0;
    InterlockedExchange(&m_bLoggedIn, 0);
    InterlockedExchange(&m_bCloseReported, 0);
}

int PushSocket::ReceiveAll()
{
    for (;;) {
        int room = ReceiveSize - m_nReceived;
        if (room <= 0) {
            // The scan never leaves this much behind; start over rather than stall.
            m_nReceived = 0;
            room = ReceiveSize;
        }
        RT_STAGE_START(Wait);
        if (m_pReceiver && !m_pReceiver->WaitForRoom(GetStopEvent()))
            return 1;   // closing
        RT_STAGE_STOP(Wait);
        RT_STAGE_START(Recv);
        int n = Recv((char*)m_receive + m_nReceived, room, 0);
        RT_STAGE_STOP(Recv);
        if (n == 0)
            return 0;
        // A negative result ends this pass but does not count as a close by the peer, so OnReceive
        // keeps the socket running.
        if (n < 0)
            return 1;
        m_nReceived += n;
        int used = 0;
        RT_STAGE_START(Scan);
        RTScanFrames(m_receive, m_nReceived, m_pReceiver, &used);
        RT_STAGE_STOP(Scan);
        RT_STAGE_START(Move);
        // Keeps an incomplete frame for the next read: with 100 bytes held and 80 used, the last
        // 20 move to the front and the next Recv writes at offset 20. The ranges may overlap,
        // hence memmove.
        if (used > 0) {
            if (used < m_nReceived)
                memmove(m_receive, m_receive + used, (size_t)(m_nReceived - used));
            m_nReceived -= used;
        }
        RT_STAGE_STOP(Move);
    }
}

void PushSocket::PeerClosed()
{
    InterlockedExchange(&m_bLoggedIn, 0);
    // The exchange returns the old value, so only the first caller raises status 101 when both
    // OnReceive and OnClose meet the same close.
    if (InterlockedExchange(&m_bCloseReported, 1) == 0 && m_pOwner)
        m_pOwner->RaiseSystemStatus(101);
}

void PushSocket::OnReceive(int, BOOL& stop)
{
    stop = FALSE;
    if (!ReceiveAll()) {
        // The server closed the connection; its close event may not be handled any more.
        PeerClosed();
        stop = TRUE;
    }
}

void PushSocket::OnClose(int, BOOL& stop)
{
    ReceiveAll();   // what arrived before the close still counts
    PeerClosed();
    stop = TRUE;
}

void PushSocket::OnThreadEnd()
{
    InterlockedExchange(&m_bLoggedIn, 0);
    CFeedSocket::OnThreadEnd();
}

int PushSocket::SendFramed(LPCTSTR payload)
{
    BYTE frame[RT_FRAME_MAX];
    // A result of 0 or less means there is no frame to send; SendCommand and SendRef then close
    // the socket just as for a failed Enqueue.
    int n = BuildFrame(frame, payload);
    if (n <= 0)
        return 0;
    return Enqueue(frame, n);
}

int PushSocket::SendCommand(LPCTSTR payload)
{
    if (SendFramed(payload))
        return 1;
    Close();
    return 0;
}

int PushSocket::SendLogin(LPCTSTR cookie)
{
    CString payload;
    payload.Format("login{%s,%s}", "V1", cookie ? cookie : "");
    return SendCommand(payload);
}

int PushSocket::SendLogout(LPCTSTR cookie)
{
    CString payload;
    payload.Format("logout{%s}", cookie ? cookie : "");
    return SendCommand(payload);
}

int PushSocket::SendAlive(LPCTSTR cookie)
{
    CString payload;
    payload.Format("alive{%s}", cookie ? cookie : "");
    return SendCommand(payload);
}

int PushSocket::SendRef(LPCTSTR text)
{
    CString payload;
    payload.Format("ref{%s}", text ? text : "");
    if (SendFramed(payload))
        return 1;
    RTLog()(4).Write("PushSocket Ref Error: Last error=%d ID=%s\n", GetLastError(), text ? text : "");
    Close();
    return 0;
}

int PushSocket::SendRefNews(LPCTSTR text)
{
    CString payload;
    payload.Format("refnews{%s}", text ? text : "");
    return SendCommand(payload);
}

int PushSocket::SendSpace()
{
    // Goes straight to Enqueue because SendFramed would wrap the byte in a frame.
    if (Enqueue(" ", 1))
        return 1;
    Close();
    return 0;
}
