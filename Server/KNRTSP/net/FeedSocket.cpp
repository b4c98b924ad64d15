/*
 * Runs a TCP connection whose socket events are served by a thread of its own. Connect closes what
 * is left of the last connection, resolves the target, waits for the answer and starts the thread,
 * which passes read, write and close events to virtual handlers. Outgoing bytes enter a ring
 * through Enqueue, and Flush sends them either at once or on a later write event. SetTarget has to
 * come first, since it creates the ring and names the host. One lock covers connecting and
 * closing, another the ring; where both are held, the connection lock is taken first.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include "net/FeedSocket.h"

#include <objbase.h>
#include <string.h>

#include "base/FeedOwner.h"
#include "workers/WorkerStop.h"

// ---------------------------------------------------------------------------------------
// CFeedSocket

CFeedSocket::CFeedSocket()
    : m_hNetEvent(WSA_INVALID_EVENT),
      m_hSocket(INVALID_SOCKET), m_bConnected(0), m_nPort(0), m_nLastError(0),
      m_pSendRing(NULL), m_nEventThreadId(0), m_nConnectTimeoutMs(CRTSettings().nConnectTimeoutMs),
      m_nGraceMs(-1), m_bComInit(FALSE), m_bWinsock(FALSE)
{
    m_hCancel = CreateEventA(NULL, TRUE, FALSE, NULL);
    memset(&m_addr, 0, sizeof(m_addr));
    memset(m_sendChunk, 0, sizeof(m_sendChunk));
    WSADATA data;
    // Winsock counts its starts, so the destructor calls WSACleanup only if this one succeeded.
    m_bWinsock = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

CFeedSocket::~CFeedSocket()
{
    Close();
    {
        CSingleLock lock(&m_stateLock, TRUE);
        CloseLocked();  // also what a close on the event thread left
    }
    delete m_pSendRing;
    if (m_hCancel)
        CloseHandle(m_hCancel);
    if (m_bWinsock)
        WSACleanup();
}

int CFeedSocket::Recv(char* buffer, int size, int flags)
{
    return recv(m_hSocket, buffer, size, flags);
}

int CFeedSocket::Send(const char* data, int size, int flags)
{
    return send(m_hSocket, data, size, flags);
}

// Reads nothing. Winsock does not signal FD_READ again until a receive call is made, so an
// override has to call Recv to keep data coming.
void CFeedSocket::OnReceive(int, BOOL& stop)
{
    stop = FALSE;
}

void CFeedSocket::OnSend(int, BOOL& stop)
{
    stop = FALSE;
    if (!Flush())
        stop = TRUE;
}

void CFeedSocket::OnAccept(int, BOOL& stop)
{
    stop = FALSE;
}

void CFeedSocket::OnConnect(int, BOOL& stop)
{
    stop = FALSE;
}

void CFeedSocket::OnClose(int, BOOL& stop)
{
    stop = FALSE;
}

// A thread that already has COM gets S_FALSE, which counts as success and still needs its
// CoUninitialize. m_bComInit records that for OnThreadEnd.
int CFeedSocket::OnThreadStart()
{
    HRESULT hr = CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    m_bComInit = SUCCEEDED(hr);
    return m_bComInit ? 1 : 0;
}

void CFeedSocket::OnThreadEnd()
{
    if (m_bComInit)
        CoUninitialize();
    m_bComInit = FALSE;
}

int CFeedSocket::SetTarget(LPCTSTR host, int port)
{
    CSingleLock lock(&m_sendLock, TRUE);
    // The ring is created once and kept for later targets. If Init fails, m_pSendRing stays NULL
    // and the next call tries again.
    if (!m_pSendRing) {
        CByteRing* ring = new (std::nothrow) CByteRing;
        if (!ring || !ring->Init(SendRingSize, TRUE)) {
            delete ring;
            return 0;
        }
        m_pSendRing = ring;
    }
    m_strHost = host ? host : "";
    m_nPort = port;
    return 1;
}

int CFeedSocket::Resolve()
{
    memset(&m_addr, 0, sizeof(m_addr));
    m_addr.sin_family = AF_INET;
    m_addr.sin_port = htons((u_short)m_nPort);
    if (m_strHost.IsEmpty() || m_nPort <= 0 || m_nPort > 65535)
        return 0;
    unsigned long address = inet_addr(m_strHost);
    if (address != INADDR_NONE || m_strHost == "255.255.255.255") {
        m_addr.sin_addr.s_addr = address;
        return 1;
    }
    addrinfo hints;
    memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = NULL;
    if (getaddrinfo(m_strHost, NULL, &hints, &found) != 0 || !found)
        return 0;
    // The hints ask for IPv4 alone, which makes the cast to sockaddr_in valid. The first address
    // found is used.
    m_addr.sin_addr = ((sockaddr_in*)found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return 1;
}

void CFeedSocket::CancelConnect()
{
    if (m_hCancel)
        SetEvent(m_hCancel);
}

int CFeedSocket::Connect()
{
    // The lock is held through the whole wait for the answer, so a Close from another thread
    // blocks until then. CancelConnect takes no lock and can therefore end the wait.
    CSingleLock lock(&m_stateLock, TRUE);
    CloseLocked();
    if (m_thread.IsRunning()) {
        m_nLastError = -1;      // the event thread of the last connection has not left yet
        return 0;
    }
    OnConnecting();
    if (!Resolve()) {
        m_nLastError = WSAEADDRNOTAVAIL;    // 10049
        return 0;
    }
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        m_nLastError = WSAGetLastError();
        return 0;
    }
    // Set before connecting, because the scaling of the receive window is agreed during the TCP
    // handshake.
    int size = SystemReceiveBuffer;
    setsockopt(s, SOL_SOCKET, SO_RCVBUF, (const char*)&size, sizeof(size));

    WSAEVENT temp = WSACreateEvent();
    int error = 0;
    // WSAEventSelect makes the socket non-blocking, so connect normally fails with WSAEWOULDBLOCK
    // and the real outcome arrives as FD_CONNECT.
    if (temp == WSA_INVALID_EVENT || WSAEventSelect(s, temp, FD_CONNECT) == SOCKET_ERROR) {
        error = WSAGetLastError();
    } else if (connect(s, (const sockaddr*)&m_addr, sizeof(m_addr)) == SOCKET_ERROR &&
               WSAGetLastError() != WSAEWOULDBLOCK) {
        error = WSAGetLastError();
    } else {
        // If both events are set, the wait reports the lower index, so a finished connect wins
        // over a cancel.
        WSAEVENT waits[2] = {temp, m_hCancel};
        DWORD wait = WSAWaitForMultipleEvents(m_hCancel ? 2 : 1, waits, FALSE,
                                              (DWORD)m_nConnectTimeoutMs, FALSE);
        if (wait == WSA_WAIT_TIMEOUT) {
            error = WSAETIMEDOUT;   // 10060
        } else if (wait == WSA_WAIT_EVENT_0 + 1) {
            error = WSAEINTR;       // cancelled
        } else if (wait != WSA_WAIT_EVENT_0) {
            error = -3;
        } else {
            WSANETWORKEVENTS events;
            if (WSAEnumNetworkEvents(s, temp, &events) == SOCKET_ERROR) {
                error = WSAGetLastError();
            } else if (events.lNetworkEvents & FD_CONNECT) {
                error = events.iErrorCode[FD_CONNECT_BIT];
                if (error)
                    WSASetLastError(error);
            } else {
                error = -2;
            }
        }
    }
    if (temp != WSA_INVALID_EVENT) {
        // Detaches the temporary event before it is closed. The socket stays non-blocking.
        WSAEventSelect(s, temp, 0);
        WSACloseEvent(temp);
    }
    if (!error) {
        m_hNetEvent = WSACreateEvent();
        if (m_hNetEvent == WSA_INVALID_EVENT ||
            WSAEventSelect(s, m_hNetEvent, FD_READ | FD_WRITE | FD_CLOSE) == SOCKET_ERROR)
            error = WSAGetLastError() ? WSAGetLastError() : -1;
    }
    if (error) {
        m_nLastError = error;
        closesocket(s);
        if (m_hNetEvent != WSA_INVALID_EVENT)
            WSACloseEvent(m_hNetEvent);
        m_hNetEvent = WSA_INVALID_EVENT;
        return 0;
    }
    m_hSocket = s;
    m_nLastError = 0;
    // Set before the thread starts: a thread that ends at once clears the flag, and setting it
    // afterwards would hide that.
    InterlockedExchange(&m_bConnected, 1);
    if (!m_thread.Start(ThreadProc, this)) {
        m_nLastError = -1;
        CloseLocked();
        return 0;
    }
    return 1;
}

BOOL CFeedSocket::OnEventThread() const
{
    return m_thread.IsCurrentThread() || (DWORD)m_nEventThreadId == GetCurrentThreadId();
}

void CFeedSocket::Close()
{
    // No lock is taken here. Another thread may hold the state lock while it waits for this very
    // thread to end.
    if (OnEventThread()) {
        // Cannot join itself: end the loop and let the next Close or Connect finish.
        m_thread.RequestStop();
        if (m_hSocket != INVALID_SOCKET)
            shutdown(m_hSocket, SD_BOTH);
        InterlockedExchange(&m_bConnected, 0);
        return;
    }
    CSingleLock lock(&m_stateLock, TRUE);
    CloseLocked();
}

void CFeedSocket::CloseLocked()
{
    // The caller holds m_stateLock. The thread is stopped before the send lock is taken, because
    // it may need that lock in Flush to finish its current handler.
    if (!OnEventThread())
        RTStopWorker(m_thread, m_nGraceMs);
    {
        // Keeps the handle from being closed while Flush is sending on it.
        CSingleLock send(&m_sendLock, TRUE);
        if (m_hSocket != INVALID_SOCKET) {
            shutdown(m_hSocket, SD_BOTH);
            closesocket(m_hSocket);
            m_hSocket = INVALID_SOCKET;
        }
        // Bytes of the old connection never go out on a new one.
        if (m_pSendRing)
            m_pSendRing->Reset();
    }
    // A thread still running (left to be joined later) keeps waiting on the event.
    if (!m_thread.IsRunning()) {
        if (m_hNetEvent != WSA_INVALID_EVENT)
            WSACloseEvent(m_hNetEvent);
        m_hNetEvent = WSA_INVALID_EVENT;
    }
    InterlockedExchange(&m_bConnected, 0);
}

int CFeedSocket::Enqueue(const void* data, int n)
{
    CSingleLock lock(&m_sendLock, TRUE);
    if (!IsConnected()) {
        m_nLastError = WSAENOTCONN;
        return 0;
    }
    // All or nothing: with 100 bytes free, a block of 120 is refused and nothing is written.
    if (!m_pSendRing || !data || n <= 0 || m_pSendRing->Free() < n)
        return 0;
    if (m_pSendRing->Write(data, n) != n)
        return 0;
    // Flush takes the same lock again, which a critical section allows on one thread. If it fails,
    // the unsent bytes stay in the ring until a later flush or a close.
    return Flush();
}

int CFeedSocket::Flush()
{
    CSingleLock lock(&m_sendLock, TRUE);
    if (!m_pSendRing)
        return 0;
    while (m_pSendRing->Count() > 0) {
        if (m_hSocket == INVALID_SOCKET) {
            m_nLastError = WSAENOTSOCK;
            return 0;
        }
        // Peek leaves the bytes in the ring, and Skip removes just what was sent. With 2500 bytes
        // waiting, sends of 1024 and 600 leave 876, and the next chunk starts exactly there.
        int n = m_pSendRing->Peek(m_sendChunk, SendChunk, FALSE);
        int sent = Send(m_sendChunk, n, 0);
        if (sent == SOCKET_ERROR) {
            int error = WSAGetLastError();
            // The rest stays in the ring. Winsock signals FD_WRITE once there is room again, and
            // OnSend then resumes the flush.
            if (error == WSAEWOULDBLOCK) {
                RTLog()(8).Write("Send WBlock %d\n", n);
                return 1;
            }
            m_nLastError = error;
            return 0;
        }
        // Without this exit a send that takes nothing would repeat forever.
        if (sent <= 0)
            return 0;
        m_pSendRing->Skip(sent);
    }
    return 1;
}

int CFeedSocket::GetPendingSend() const
{
    CSingleLock lock(&m_sendLock, TRUE);
    return m_pSendRing ? m_pSendRing->Count() : 0;
}

int CFeedSocket::GetSendFree() const
{
    CSingleLock lock(&m_sendLock, TRUE);
    return m_pSendRing ? m_pSendRing->Free() : 0;
}

unsigned __stdcall CFeedSocket::ThreadProc(void* argument)
{
    CFeedSocket* self = static_cast<CFeedSocket*>(argument);
    // Stored before any handler runs, so a Close called from a handler is recognised as coming
    // from this thread.
    InterlockedExchange(&self->m_nEventThreadId, (LONG)GetCurrentThreadId());
    self->RunEvents();
    InterlockedExchange(&self->m_nEventThreadId, 0);
    return 0;
}

void CFeedSocket::RunEvents()
{
    if (!OnThreadStart()) {
        InterlockedExchange(&m_bConnected, 0);
        return;
    }
    // The stop event comes first, so it wins when both are set. The handles are copied once, which
    // is why CloseLocked leaves m_hNetEvent open while the thread runs.
    WSAEVENT handles[2] = { m_thread.GetStopEvent(), m_hNetEvent };
    for (;;) {
        DWORD wait = WSAWaitForMultipleEvents(2, handles, FALSE, WSA_INFINITE, TRUE);
        if (wait == WSA_WAIT_IO_COMPLETION)
            continue;
        if (wait != WSA_WAIT_EVENT_0 + 1)
            break;
        WSANETWORKEVENTS events;
        // Success also clears the event and the recorded network events. After a failure the event
        // is reset by hand, or the loop would spin on it.
        if (WSAEnumNetworkEvents(m_hSocket, m_hNetEvent, &events) == SOCKET_ERROR) {
            WSAResetEvent(m_hNetEvent);
            continue;
        }
        BOOL stop = FALSE;
        long what = events.lNetworkEvents;
        // One wake-up can report several events. Reading comes before closing, so data that
        // arrived with the close reaches OnReceive first.
        if (what & FD_READ) {
            OnReceive(events.iErrorCode[FD_READ_BIT], stop);
            if (stop)
                break;
        }
        if (what & FD_WRITE) {
            OnSend(events.iErrorCode[FD_WRITE_BIT], stop);
            if (stop)
                break;
        }
        if (what & FD_CLOSE) {
            OnClose(events.iErrorCode[FD_CLOSE_BIT], stop);
            if (stop)
                break;
        }
        if (what & FD_CONNECT) {
            OnConnect(events.iErrorCode[FD_CONNECT_BIT], stop);
            if (stop)
                break;
        }
        if (what & FD_ACCEPT) {
            OnAccept(events.iErrorCode[FD_ACCEPT_BIT], stop);
            if (stop)
                break;
        }
    }
    OnThreadEnd();
    InterlockedExchange(&m_bConnected, 0);
}
