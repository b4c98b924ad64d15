/*
 * Fixtures that play the feed's surroundings for the network tests. The owner writes data
 * callbacks down as text lines and system statuses as numbers, and the frame recorder keeps
 * blocks; both append and copy out under their own critical section, so a test thread can poll
 * while other threads deliver. The waits take such copies until a count, a status or the time-out
 * is reached. Frame builders and blocking loopback helpers act as the peer, and the request
 * helpers turn pull requests into text that tests compare.
 */
#include <winsock2.h>

#include "NetSupport.h"
#include "workers/RequestQueue.h"

#include <stdio.h>

CNetOwner::CNetOwner() : m_nActivity(0)
{
    InitializeCriticalSection(&m_cs);
    m_settings.nStopGraceMs = 2000;
    m_settings.nConnectTimeoutMs = 3000;
}

CNetOwner::~CNetOwner()
{
    DeleteCriticalSection(&m_cs);
}

void CNetOwner::Record(const std::string& line)
{
    EnterCriticalSection(&m_cs);
    m_calls.push_back(line);
    LeaveCriticalSection(&m_cs);
}

// Text past 8191 characters is cut by vsnprintf, so a line recorded from a very long symbol or
// news text holds only its beginning.
static std::string Format(const char* format, ...)
{
    char buffer[8192];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
}

int CNetOwner::OnSymbolData(int type, int exchange, int symbolType, LPCTSTR id, LPCTSTR text)
{
    // The brackets keep empty strings visible: 1, 2, 3, "2330" and "" become "symbol 1 2 3 [2330]
    // []".
    Record(Format("symbol %d %d %d [%s] [%s]", type, exchange, symbolType, id, text));
    return 0;
}

int CNetOwner::OnNewsData(int type, LPCTSTR code, LPCTSTR text)
{
    Record(Format("news %d [%s] [%s]", type, code, text));
    return 0;
}

void CNetOwner::OnStatus(int exchange, int symbolType)
{
    Record(Format("status %d %d", exchange, symbolType));
}

void CNetOwner::OnLoginReply(LPCTSTR text, int code, int date, int time)
{
    Record(Format("login [%s] %d %d %d", text, code, date, time));
}

void CNetOwner::OnAliveReply(int date, int time)
{
    Record(Format("alive %d %d", date, time));
}

void CNetOwner::AddActivity()
{
    // This counter bypasses m_cs, so the increment itself has to be atomic.
    InterlockedIncrement(&m_nActivity);
}

void CNetOwner::RaiseSystemStatus(int status)
{
    EnterCriticalSection(&m_cs);
    m_statuses.push_back(status);
    LeaveCriticalSection(&m_cs);
}

std::vector<std::string> CNetOwner::Calls() const
{
    EnterCriticalSection(&m_cs);
    // Copying inside the lock lets the caller iterate while other threads go on recording.
    std::vector<std::string> copy = m_calls;
    LeaveCriticalSection(&m_cs);
    return copy;
}

std::vector<int> CNetOwner::Statuses() const
{
    EnterCriticalSection(&m_cs);
    std::vector<int> copy = m_statuses;
    LeaveCriticalSection(&m_cs);
    return copy;
}

int CNetOwner::WaitCalls(size_t n, DWORD timeoutMs) const
{
    DWORD begin = GetTickCount();
    while (Calls().size() < n) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms. The count is tested before the clock, so a time-out of 0 still succeeds if
        // the calls are already there.
        if (GetTickCount() - begin > timeoutMs)
            return 0;
        Sleep(5);
    }
    return 1;
}

int CNetOwner::WaitStatus(int status, DWORD timeoutMs) const
{
    DWORD begin = GetTickCount();
    for (;;) {
        // Searches the whole history, so a status raised before this call also ends the wait.
        for (int s : Statuses()) {
            if (s == status)
                return 1;
        }
        if (GetTickCount() - begin > timeoutMs)
            return 0;
        Sleep(5);
    }
}

CFrameRecorder::CFrameRecorder()
{
    InitializeCriticalSection(&m_cs);
}

CFrameRecorder::~CFrameRecorder()
{
    DeleteCriticalSection(&m_cs);
}

int CFrameRecorder::Receive(const BYTE* block, int length)
{
    EnterCriticalSection(&m_cs);
    // The explicit length keeps zero bytes, which a checksum or payload may contain. length must
    // not be negative, as the cast would make it huge.
    m_blocks.push_back(std::string((const char*)block, (size_t)length));
    LeaveCriticalSection(&m_cs);
    return 1;
}

std::vector<std::string> CFrameRecorder::Blocks() const
{
    EnterCriticalSection(&m_cs);
    std::vector<std::string> copy = m_blocks;
    LeaveCriticalSection(&m_cs);
    return copy;
}

std::vector<std::string> CFrameRecorder::Payloads() const
{
    std::vector<std::string> payloads;
    // substr(1) throws on an empty string, hence the test; a block of one byte gives an empty
    // payload.
    for (const std::string& b : Blocks())
        payloads.push_back(b.empty() ? b : b.substr(1));
    return payloads;
}

int CFrameRecorder::WaitBlocks(size_t n, DWORD timeoutMs) const
{
    DWORD begin = GetTickCount();
    while (Blocks().size() < n) {
        if (GetTickCount() - begin > timeoutMs)
            return 0;
        Sleep(5);
    }
    return 1;
}

std::string TestFrameWithSum(const std::string& payload, unsigned char sum)
{
    std::string frame;
    frame += '\x02';
    frame += (char)sum;
    frame += payload;
    frame += '\x03';
    return frame;
}

std::string TestFrame(const std::string& payload)
{
    // Summing as unsigned char keeps bytes from 0x80 up positive. "first" adds up to 552, and 552
    // & 0xFF leaves 40 as the checksum byte.
    unsigned sum = 0;
    for (unsigned char c : payload)
        sum += c;
    return TestFrameWithSum(payload, (unsigned char)(sum & 0xFF));
}

std::string TestBlock(const std::string& payload)
{
    std::string frame = TestFrame(payload);
    return frame.substr(1, frame.size() - 2);
}

CLoopbackListener::CLoopbackListener() : m_listen(INVALID_SOCKET), m_port(0), m_winsock(false)
{
    WSADATA data;
    m_winsock = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    m_listen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = inet_addr("127.0.0.1");
    // Port 0 lets the system choose; getsockname then reads the real number back. If bind or
    // listen fails, m_port stays 0.
    addr.sin_port = 0;
    if (bind(m_listen, (sockaddr*)&addr, sizeof(addr)) == 0 && listen(m_listen, 4) == 0) {
        int len = sizeof(addr);
        getsockname(m_listen, (sockaddr*)&addr, &len);
        m_port = ntohs(addr.sin_port);
    }
}

CLoopbackListener::~CLoopbackListener()
{
    // The socket has to be closed while Winsock is still started.
    CloseListener();
    if (m_winsock)
        WSACleanup();
}

void CLoopbackListener::CloseListener()
{
    if (m_listen != INVALID_SOCKET)
        closesocket(m_listen);
    // Resetting the handle turns the destructor's later call into a no-op after a test closed the
    // listener itself.
    m_listen = INVALID_SOCKET;
}

SOCKET CLoopbackListener::Accept(DWORD timeoutMs)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(m_listen, &set);
    timeval tv = { (long)(timeoutMs / 1000), (long)((timeoutMs % 1000) * 1000) };
    if (select(0, &set, NULL, NULL, &tv) != 1)
        return INVALID_SOCKET;
    return accept(m_listen, NULL, NULL);
}

int SendAllBytes(SOCKET s, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // send may take only part of the bytes, so the loop resumes at done. A failure returns 0
        // although a first part may already be on its way.
        int n = send(s, bytes.data() + done, (int)(bytes.size() - done), 0);
        if (n <= 0)
            return 0;
        done += (size_t)n;
    }
    return 1;
}

std::string ReceiveBytes(SOCKET s, size_t n, DWORD timeoutMs)
{
    std::string out;
    DWORD begin = GetTickCount();
    char buffer[65536];
    while (out.size() < n) {
        // The time-out covers the whole call, not each read: after 300 of 1000 ms the next select
        // waits at most 700.
        DWORD spent = GetTickCount() - begin;
        if (spent >= timeoutMs)
            break;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(s, &set);
        DWORD left = timeoutMs - spent;
        timeval tv = { (long)(left / 1000), (long)((left % 1000) * 1000) };
        if (select(0, &set, NULL, NULL, &tv) != 1)
            break;
        // Asking for no more than is missing leaves later bytes in the socket for the next call.
        size_t want = n - out.size();
        int got = recv(s, buffer, (int)(want < sizeof(buffer) ? want : sizeof(buffer)), 0);
        if (got <= 0)
            break;
        out.append(buffer, (size_t)got);
    }
    return out;
}

int UnusedPort()
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = inet_addr("127.0.0.1");
    int port = 0;
    if (bind(s, (sockaddr*)&addr, sizeof(addr)) == 0) {
        int len = sizeof(addr);
        getsockname(s, (sockaddr*)&addr, &len);
        port = ntohs(addr.sin_port);
    }
    closesocket(s);
    WSACleanup();
    return port;
}

bool WaitFor(const std::function<bool()>& done, DWORD ms)
{
    DWORD begin = GetTickCount();
    while (!done()) {
        if (GetTickCount() - begin > ms)
            return false;
        Sleep(2);
    }
    return true;
}

CPullRequest* Req(const char* name, int kind, std::vector<const char*> params)
{
    CStringArray a;
    for (const char* p : params)
        a.Add(p);
    return new CPullRequest(name, kind, a);
}

std::string Describe(CObject* o)
{
    // A null pointer also fails the cast and gives "?". The name is left out: kind 2 with "a" and
    // "b" reads "2:a|b".
    CPullRequest* r = dynamic_cast<CPullRequest*>(o);
    if (!r)
        return "?";
    std::string s = std::to_string(r->m_nKind) + ":";
    for (INT_PTR i = 0; i < r->m_params.GetSize(); ++i)
        s += std::string(i ? "|" : "") + (LPCTSTR)r->m_params[i];
    return s;
}

std::vector<std::string> Drain(CRequestQueue& q)
{
    std::vector<std::string> out;
    while (CObject* o = q.Take()) {
        out.push_back(Describe(o));
        delete o;
    }
    return out;
}

LONG CCountedRequest::s_live = 0;

CCountedRequest::CCountedRequest(int kind, const char* param) : CPullRequest()
{
    // With the name fixed, two instances differ only in kind and parameter.
    m_strName = "v1";
    m_nKind = kind;
    m_params.Add(param);
    InterlockedIncrement(&s_live);
}

CCountedRequest::~CCountedRequest()
{
    InterlockedDecrement(&s_live);
}
