/*
 * Fetches one HTTP reply at a time over a non-blocking IPv4 socket. Get drops the previous
 * connection, connects, sends the request and parses the header block; Read then hands out the
 * body according to the framing found there. Both draw on one input buffer that Fill extends, so
 * body bytes that arrive together with the headers are kept for the first Read. Blocking happens
 * in waits on two events, the socket's and the abort's. The lock covers just the socket handle,
 * since Abort is the call meant for other threads.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include "HttpConnection.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {
const size_t kReceiveChunk = 16 * 1024;

BOOL SameText(const std::string& a, const char* b)
{
    return _stricmp(a.c_str(), b) == 0;
}
} // namespace

CHttpConnection::CHttpConnection()
    : m_socket(INVALID_SOCKET), m_hNetEvent(NULL), m_hAbort(CreateEventA(NULL, TRUE, FALSE, NULL)),
      m_timeoutMs(0), m_status(0), m_error(0), m_contentLength(-1), m_bodyLeft(0), m_bChunked(FALSE),
      m_chunkLeft(0), m_bChunkStarted(FALSE), m_bBodyDone(TRUE), m_inPos(0)
{
    // The lock is set up even when Winsock fails to start, because Close and the destructor use it
    // regardless; Get checks the start result and both events before connecting.
    InitializeCriticalSection(&m_lock);
    WSADATA data;
    m_bWinsock = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    if (m_bWinsock)
        m_hNetEvent = WSACreateEvent();
}

CHttpConnection::~CHttpConnection()
{
    Close();
    if (m_hNetEvent != NULL && m_hNetEvent != WSA_INVALID_EVENT)
        WSACloseEvent(m_hNetEvent);
    if (m_hAbort != NULL)
        CloseHandle(m_hAbort);
    DeleteCriticalSection(&m_lock);
    if (m_bWinsock)
        WSACleanup();
}

void CHttpConnection::Abort()
{
    // Setting the event and shutting the socket down under one lock pairs with Connect, which
    // tests the event and publishes its socket under the same lock. Whichever runs second sees the
    // other's work, so no connection slips past an abort.
    EnterCriticalSection(&m_lock);
    SetEvent(m_hAbort);
    // The connection ends here; the socket itself goes with the owner's next call.
    if (m_socket != INVALID_SOCKET)
        shutdown((SOCKET)m_socket, SD_BOTH);
    LeaveCriticalSection(&m_lock);
}

BOOL CHttpConnection::IsAborted() const
{
    // A zero wait just polls. The event is manual-reset, so testing it doesn't clear it and later
    // calls still see the abort.
    return WaitForSingleObject(m_hAbort, 0) == WAIT_OBJECT_0;
}

void CHttpConnection::ResetAbort()
{
    ResetEvent(m_hAbort);
}

void CHttpConnection::Close()
{
    // The handle is taken out of m_socket and closed inside the lock; otherwise Abort could shut
    // down a handle that was already closed and perhaps reused by the system.
    EnterCriticalSection(&m_lock);
    SOCKET s = (SOCKET)m_socket;
    m_socket = INVALID_SOCKET;
    if (s != INVALID_SOCKET)
    {
        shutdown(s, SD_BOTH);
        closesocket(s);
    }
    LeaveCriticalSection(&m_lock);
    m_in.clear();
    m_inPos = 0;
    m_bBodyDone = TRUE;
}

// Returns -1 so that int callers can pass it straight on. BOOL callers write "Fail(...), FALSE"
// because -1 would count as true.
int CHttpConnection::Fail(int error)
{
    // An abort is what ended the call, whatever the socket said.
    m_error = IsAborted() ? WSAECONNABORTED : error;
    return -1;
}

BOOL CHttpConnection::WaitSocket()
{
    // The abort comes first in the array: when both events are signalled, WaitForMultipleObjects
    // reports the lowest index, so an abort wins over arriving data.
    HANDLE handles[2] = {m_hAbort, m_hNetEvent};
    DWORD wait = WaitForMultipleObjects(2, handles, FALSE, m_timeoutMs != 0 ? m_timeoutMs : INFINITE);
    if (wait == WAIT_OBJECT_0 + 1)
    {
        WSANETWORKEVENTS events;
        // Fetching the events also resets m_hNetEvent, so the next wait needs fresh activity. The
        // kind of event is ignored: callers simply retry send or recv and come back here if it
        // would still block.
        WSAEnumNetworkEvents((SOCKET)m_socket, m_hNetEvent, &events);
        return TRUE;
    }
    Fail(wait == WAIT_TIMEOUT ? WSAETIMEDOUT : WSAECONNABORTED);
    return FALSE;
}

BOOL CHttpConnection::Connect(const char* host, int port)
{
    // On failure after the socket is stored, it stays in m_socket until the next Close, which Get
    // and the destructor both call.
    if (host == NULL || *host == 0 || port <= 0 || port > 65535)
        return Fail(WSAEINVAL), FALSE;
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    char service[16];
    snprintf(service, sizeof(service), "%d", port);
    addrinfo* found = NULL;
    if (getaddrinfo(host, service, &hints, &found) != 0 || found == NULL)
        return Fail(WSAHOST_NOT_FOUND), FALSE;
    // The first address found is the one tried. It is copied out so the list can be freed before
    // any of the later returns.
    sockaddr_in address;
    memcpy(&address, found->ai_addr, sizeof(address));
    freeaddrinfo(found);

    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return Fail(WSAGetLastError()), FALSE;
    EnterCriticalSection(&m_lock);
    const BOOL aborted = IsAborted();
    if (!aborted)
        m_socket = s;
    LeaveCriticalSection(&m_lock);
    if (aborted)
    {
        closesocket(s);
        return Fail(WSAECONNABORTED), FALSE;
    }
    // Non-blocking from here on: every wait is one on the socket's events and the abort.
    WSAResetEvent(m_hNetEvent);
    if (WSAEventSelect(s, m_hNetEvent, FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE) != 0)
        return Fail(WSAGetLastError()), FALSE;
    if (connect(s, (const sockaddr*)&address, sizeof(address)) == 0)
        return TRUE;
    // On a non-blocking socket WSAEWOULDBLOCK means the connect is under way; other errors are
    // final.
    if (WSAGetLastError() != WSAEWOULDBLOCK)
        return Fail(WSAGetLastError()), FALSE;
    HANDLE handles[2] = {m_hAbort, m_hNetEvent};
    for (;;)
    {
        DWORD wait = WaitForMultipleObjects(2, handles, FALSE, m_timeoutMs != 0 ? m_timeoutMs : INFINITE);
        if (wait != WAIT_OBJECT_0 + 1)
            return Fail(wait == WAIT_TIMEOUT ? WSAETIMEDOUT : WSAECONNABORTED), FALSE;
        WSANETWORKEVENTS events;
        if (WSAEnumNetworkEvents(s, m_hNetEvent, &events) != 0)
            return Fail(WSAGetLastError()), FALSE;
        // The outcome of the connect arrives as an error code with FD_CONNECT; other events lead
        // to another wait, each with the full time-out.
        if (events.lNetworkEvents & FD_CONNECT)
        {
            if (events.iErrorCode[FD_CONNECT_BIT] != 0)
                return Fail(events.iErrorCode[FD_CONNECT_BIT]), FALSE;
            return TRUE;
        }
    }
}

BOOL CHttpConnection::SendAll(const char* data, int size)
{
    while (size > 0)
    {
        int sent = send((SOCKET)m_socket, data, size, 0);
        if (sent > 0)
        {
            // send may accept just part of the data, so the loop moves on by the count it took.
            data += sent;
            size -= sent;
            continue;
        }
        if (sent == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK)
        {
            if (!WaitSocket())
                return FALSE;
            continue;
        }
        return Fail(WSAGetLastError()), FALSE;
    }
    return TRUE;
}

int CHttpConnection::Fill()
{
    // Bytes already taken are dropped before more are added, which keeps the buffer from growing
    // over a long body. This moves the data, so callers must work out their pointers into m_in
    // again after each call.
    if (m_inPos > 0)
    {
        m_in.erase(m_in.begin(), m_in.begin() + m_inPos);
        m_inPos = 0;
    }
    char chunk[kReceiveChunk];
    for (;;)
    {
        // Tested on every pass because recv could otherwise keep succeeding on data that had
        // already arrived, without ever reaching the wait that notices an abort.
        if (IsAborted())
            return Fail(WSAECONNABORTED);
        int got = recv((SOCKET)m_socket, chunk, sizeof(chunk), 0);
        if (got > 0)
        {
            m_in.insert(m_in.end(), chunk, chunk + got);
            return got;
        }
        if (got == 0)
            return 0;
        if (WSAGetLastError() != WSAEWOULDBLOCK)
            return Fail(WSAGetLastError());
        if (!WaitSocket())
            return -1;
    }
}

BOOL CHttpConnection::ReadHeaderBlock(std::string& block)
{
    for (;;)
    {
        const char* begin = m_in.data() + m_inPos;
        const size_t have = m_in.size() - m_inPos;
        for (size_t i = 0; i + 3 < have; ++i)
        {
            if (memcmp(begin + i, "\r\n\r\n", 4) == 0)
            {
                // The block keeps the line end of its last header but not the empty line, so
                // ParseHeaders always finds a "\r\n" after the status line. The position moves
                // past all four bytes, to the first body byte.
                block.assign(begin, i + 2);
                m_inPos += i + 4;
                return TRUE;
            }
        }
        // The limit is tested after the search, so it applies to what is buffered without an end
        // of headers.
        if (have > MaxHeaderBytes)
            return Fail(WSAEINVAL), FALSE;
        int got = Fill();
        if (got == 0)
            return Fail(WSAECONNRESET), FALSE;
        if (got < 0)
            return FALSE;
    }
}

BOOL CHttpConnection::ParseHeaders(const std::string& block)
{
    m_responseHeaders.clear();
    size_t end = block.find("\r\n");
    const std::string statusLine = block.substr(0, end);
    int major = 0, minor = 0, status = 0;
    // All three numbers must be read: "HTTP/1.1 200 OK" gives 1, 1 and 200, and the reason text is
    // ignored.
    if (sscanf(statusLine.c_str(), "HTTP/%d.%d %d", &major, &minor, &status) != 3 || status < 100 || status > 999)
        return Fail(WSAEINVAL), FALSE;
    size_t at = end + 2;
    while (at < block.size())
    {
        size_t lineEnd = block.find("\r\n", at);
        if (lineEnd == std::string::npos)
            lineEnd = block.size();
        const std::string line = block.substr(at, lineEnd - at);
        at = lineEnd + 2;
        size_t colon = line.find(':');
        // Lines without a colon or with an empty name are skipped rather than failing the reply.
        if (colon == std::string::npos || colon == 0)
            continue;
        size_t valueAt = line.find_first_not_of(" \t", colon + 1);
        std::string value = valueAt == std::string::npos ? std::string() : line.substr(valueAt);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
            value.pop_back();
        m_responseHeaders.emplace_back(line.substr(0, colon), value);
    }
    m_status = status;
    m_contentLength = -1;
    m_bChunked = FALSE;
    std::string value;
    // Chunked framing takes precedence: with a Transfer-Encoding other than "identity",
    // Content-Length is not looked at and the length stays -1.
    if (GetHeader("Transfer-Encoding", value) && _stricmp(value.c_str(), "identity") != 0)
        m_bChunked = TRUE;
    else if (GetHeader("Content-Length", value))
    {
        char* stop = NULL;
        const long long n = strtoll(value.c_str(), &stop, 10);
        // The whole value must be a number: "120" passes, "120x" stops at the x and fails.
        if (value.empty() || stop == NULL || *stop != 0 || n < 0)
            return Fail(WSAEINVAL), FALSE;
        m_contentLength = n;
    }
    return TRUE;
}

int CHttpConnection::Get(const char* host, int port, const std::string& object, const HeaderList& headers,
                         DWORD timeoutMs)
{
    Close();
    m_status = 0;
    m_error = 0;
    m_contentLength = -1;
    m_responseHeaders.clear();
    m_timeoutMs = timeoutMs;
    // Tested after the old state is cleared, so a call refused for an abort doesn't leave the
    // previous reply's status or headers behind.
    if (IsAborted())
        return Fail(WSAECONNABORTED), 0;
    if (!m_bWinsock || m_hNetEvent == NULL || m_hNetEvent == WSA_INVALID_EVENT || m_hAbort == NULL)
        return Fail(WSANOTINITIALISED), 0;
    if (!Connect(host, port))
        return 0;
    std::string request = "GET " + (object.empty() ? std::string("/") : object) + " HTTP/1.0\r\nHost: " + host;
    // The Host line names the port only when it differs from the HTTP default, 80.
    if (port != 80)
        request += ":" + std::to_string(port);
    request += "\r\n";
    for (const auto& header : headers)
    {
        // A line break would let a value add lines of its own.
        if (header.first.empty() || header.first.find_first_of(":\r\n") != std::string::npos ||
            header.second.find_first_of("\r\n") != std::string::npos)
            continue;
        request += header.first + ": " + header.second + "\r\n";
    }
    request += "\r\n";
    if (!SendAll(request.data(), int(request.size())))
        return 0;
    std::string block;
    // An interim 100 reply has its own header block; the final reply follows it, possibly already
    // in the buffer.
    do
    {
        if (!ReadHeaderBlock(block) || !ParseHeaders(block))
        {
            // ParseHeaders can fail after storing the status, for instance on a bad
            // Content-Length, so it is cleared to match the 0 returned.
            m_status = 0;
            return 0;
        }
    } while (m_status == 100);
    m_bodyLeft = m_contentLength;
    m_chunkLeft = 0;
    m_bChunkStarted = FALSE;
    // Only an announced length of 0 ends the body here; -1, for chunked or read-to-close replies,
    // leaves it open.
    m_bBodyDone = m_contentLength == 0;
    return m_status;
}

BOOL CHttpConnection::GetHeader(const char* name, std::string& value) const
{
    for (const auto& header : m_responseHeaders)
    {
        if (name != NULL && SameText(header.first, name))
        {
            value = header.second;
            return TRUE;
        }
    }
    value.clear();
    return FALSE;
}

int CHttpConnection::TakeBuffered(void* buffer, int size)
{
    const size_t have = m_in.size() - m_inPos;
    const size_t take = have < size_t(size) ? have : size_t(size);
    memcpy(buffer, m_in.data() + m_inPos, take);
    m_inPos += take;
    return int(take);
}

BOOL CHttpConnection::ReadLine(std::string& line)
{
    for (;;)
    {
        const char* begin = m_in.data() + m_inPos;
        const size_t have = m_in.size() - m_inPos;
        // The pointers are taken anew on each pass because Fill may move the buffer.
        const char* lf = (const char*)memchr(begin, '\n', have);
        if (lf != NULL)
        {
            line.assign(begin, lf - begin);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            m_inPos += (lf - begin) + 1;
            return TRUE;
        }
        if (have > 4096)
            return Fail(WSAEINVAL), FALSE;
        int got = Fill();
        if (got == 0)
            return Fail(WSAECONNRESET), FALSE;
        if (got < 0)
            return FALSE;
    }
}

int CHttpConnection::Read(void* buffer, int size)
{
    if (buffer == NULL || size <= 0)
        return Fail(WSAEINVAL);
    if (m_bBodyDone || m_socket == INVALID_SOCKET)
        return IsAborted() ? Fail(WSAECONNABORTED) : 0;
    if (m_bChunked)
    {
        if (m_chunkLeft == 0)
        {
            std::string line;
            // From the second chunk on, the line end after the previous chunk's data must be an
            // empty line. If ReadLine fails, line is still empty and the error it set is kept; a
            // non-empty line is malformed framing.
            if (m_bChunkStarted && (!ReadLine(line) || !line.empty()))
                return line.empty() ? -1 : Fail(WSAEINVAL);
            if (!ReadLine(line))
                return -1;
            char* stop = NULL;
            // The size is hexadecimal and may be followed by an extension: "1A;x=1" gives 26, with
            // stop at the semicolon.
            const long long n = strtoll(line.c_str(), &stop, 16);
            if (line.empty() || stop == line.c_str() || (*stop != 0 && *stop != ';' && *stop != ' ') || n < 0)
                return Fail(WSAEINVAL);
            m_bChunkStarted = TRUE;
            if (n == 0)
            {
                // The trailer, up to its empty line.
                do
                {
                    if (!ReadLine(line))
                        return -1;
                } while (!line.empty());
                m_bBodyDone = TRUE;
                return 0;
            }
            m_chunkLeft = n;
        }
        // The socket is read only when the buffer is empty, so a call returns what is there
        // instead of waiting to fill the caller's buffer.
        if (m_inPos == m_in.size())
        {
            int got = Fill();
            if (got == 0)
                return Fail(WSAECONNRESET);
            if (got < 0)
                return -1;
        }
        // Never reads past the chunk: with 10 bytes left and size 4096 it takes 10, and the next
        // call starts with the framing.
        const int want = m_chunkLeft < size ? int(m_chunkLeft) : size;
        const int taken = TakeBuffered(buffer, want);
        m_chunkLeft -= taken;
        return taken;
    }
    if (m_inPos == m_in.size())
    {
        int got = Fill();
        if (got < 0)
            return -1;
        if (got == 0)
        {
            m_bBodyDone = TRUE;
            // Up to the close is the whole body only when no length was announced.
            return m_contentLength < 0 ? 0 : Fail(WSAECONNRESET);
        }
    }
    int want = size;
    // Bytes beyond the announced length stay in the buffer, and Close discards them.
    if (m_contentLength >= 0 && m_bodyLeft < want)
        want = int(m_bodyLeft);
    const int taken = TakeBuffered(buffer, want);
    if (m_contentLength >= 0)
    {
        m_bodyLeft -= taken;
        if (m_bodyLeft == 0)
            m_bBodyDone = TRUE;
    }
    return taken;
}
