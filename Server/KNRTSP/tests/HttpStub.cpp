/*
 * Answers HTTP requests on a loopback port with replies scripted by the test. Start opens the port
 * and a single thread running Run, which accepts one connection at a time: Serve reads and records
 * the request, picks the reply and sends it, then Run closes the socket and marks the record as
 * ended. Requests and their outcomes sit in two vectors that share an index, and m_mutex guards
 * them together with the handler and default reply, since tests read and change these from other
 * threads. Waits are cut into short slices so that m_stop is noticed soon after Stop sets it.
 */
#include "HttpStub.h"

#include <process.h>
#include <stdio.h>
#include <string.h>

#include <chrono>

// Changes ASCII letters only and so does not depend on the locale.
static std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    return s;
}

// The first matching line wins. A missing header and one with an empty value both give an empty
// string.
std::string StubRequest::Header(const char* name) const
{
    std::string want = Lower(name);
    size_t pos = 0;
    while (pos < headers.size()) {
        size_t eol = headers.find("\r\n", pos);
        // A last line without a line end is still read; pos then passes the end and stops the
        // loop.
        if (eol == std::string::npos)
            eol = headers.size();
        std::string line = headers.substr(pos, eol - pos);
        size_t colon = line.find(':');
        if (colon != std::string::npos && Lower(line.substr(0, colon)) == want) {
            size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ')
                ++v;
            return line.substr(v);
        }
        pos = eol + 2;
    }
    return std::string();
}

std::string StubRequest::Path() const
{
    size_t q = target.find('?');
    return q == std::string::npos ? target : target.substr(0, q);
}

// Matches the raw name exactly, including case, and takes the first hit. A parameter without "="
// is not found, and value is left as it was when the result is false.
static bool FindParam(const std::string& target, const char* name, std::string& value)
{
    size_t q = target.find('?');
    if (q == std::string::npos)
        return false;
    std::string query = target.substr(q + 1);
    size_t pos = 0;
    while (pos <= query.size()) {
        size_t amp = query.find('&', pos);
        if (amp == std::string::npos)
            amp = query.size();
        std::string pair = query.substr(pos, amp - pos);
        size_t eq = pair.find('=');
        if (eq != std::string::npos && pair.substr(0, eq) == name) {
            value = pair.substr(eq + 1);
            return true;
        }
        pos = amp + 1;
    }
    return false;
}

std::string StubRequest::Param(const char* name) const
{
    std::string v;
    // The result can be ignored because v stays empty on a miss; HasParam is the way to tell a
    // missing parameter from an empty one.
    FindParam(target, name, v);
    return v;
}

bool StubRequest::HasParam(const char* name) const
{
    std::string v;
    return FindParam(target, name, v);
}

// The invalid socket and null thread let Stop run on a stub that was never started.
CHttpStub::CHttpStub() : m_listen(INVALID_SOCKET), m_thread(NULL), m_port(0), m_stop(0)
{
    m_default.status = 200;
    m_default.body = "V10099";
}

CHttpStub::~CHttpStub()
{
    Stop();
}

bool CHttpStub::Start()
{
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        return false;
    m_listen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_listen == INVALID_SOCKET)
        return false;
    sockaddr_in addr;
    memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so stubs can run side by side; getsockname below
    // reads back which one it was.
    addr.sin_port = 0;
    if (bind(m_listen, (sockaddr*)&addr, sizeof addr) != 0 || listen(m_listen, 16) != 0)
        return false;
    int len = sizeof addr;
    getsockname(m_listen, (sockaddr*)&addr, &len);
    m_port = ntohs(addr.sin_port);
    // Cleared before the thread starts, or Run could see an old stop request and return at once.
    // The socket already listens, so clients can connect as soon as Start returns.
    m_stop = 0;
    m_thread = (HANDLE)_beginthreadex(NULL, 0, ThreadProc, this, 0, NULL);
    return m_thread != NULL;
}

// The thread is waited for before the listening socket is closed, because Run still uses that
// socket. Handles are reset afterwards, so the destructor can call this again after an explicit
// Stop.
void CHttpStub::Stop()
{
    if (m_thread) {
        InterlockedExchange(&m_stop, 1);
        WaitForSingleObject(m_thread, 10000);
        CloseHandle(m_thread);
        m_thread = NULL;
    }
    if (m_listen != INVALID_SOCKET) {
        closesocket(m_listen);
        m_listen = INVALID_SOCKET;
        WSACleanup();
    }
}

std::string CHttpStub::Host() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

// Serve copies the handler when it records a request, so a change applies to later requests and
// not to one being answered.
void CHttpStub::SetHandler(std::function<StubReply(const StubRequest&)> handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handler = handler;
}

void CHttpStub::SetDefault(const StubReply& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_default = reply;
}

std::vector<StubRequest> CHttpStub::Requests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

size_t CHttpStub::RequestCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

void CHttpStub::ClearRequests()
{
    // Both vectors are cleared under one lock to keep their indexes in step. A reply still under
    // way finds its index out of range and its outcome is dropped.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
    m_served.clear();
}

bool CHttpStub::WaitRequests(size_t n, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (RequestCount() < n) {
        // Unsigned subtraction stays right when the tick counter wraps. A request counts as soon
        // as its headers are read, possibly before its reply is sent.
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(10);
    }
    return true;
}

bool CHttpStub::WaitServed(size_t index, DWORD timeoutMs, StubServed* served)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The condition is checked before sleeping and after each wake-up, so a reply that has already
    // ended returns at once. An index not recorded yet just keeps waiting, and the lock is free
    // meanwhile for the server thread.
    if (!m_servedChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            return index < m_served.size() && m_served[index].ended;
        }))
        return false;
    if (served)
        *served = m_served[index];
    return true;
}

StubServed CHttpStub::Served(size_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return index < m_served.size() ? m_served[index] : StubServed();
}

// Ends when the event is set, the stub stops or HoldMs runs out, and reports pastHold in each
// case. The outcome is published here so that a test can see it while the reply is still being
// sent.
void CHttpStub::Hold(int index, HANDLE hold, StubServed& served)
{
    DWORD start = GetTickCount();
    while (!m_stop && GetTickCount() - start < HoldMs &&
           WaitForSingleObject(hold, 50) == WAIT_TIMEOUT) {
    }
    served.pastHold = true;
    std::lock_guard<std::mutex> lock(m_mutex);
    if ((size_t)index < m_served.size())
        m_served[index] = served;
}

unsigned __stdcall CHttpStub::ThreadProc(void* arg)
{
    static_cast<CHttpStub*>(arg)->Run();
    return 0;
}

void CHttpStub::Run()
{
    while (!m_stop) {
        // select overwrites the set, so it is rebuilt on each pass. The timeout is 50 ms, after
        // which m_stop is looked at again.
        fd_set set;
        FD_ZERO(&set);
        FD_SET(m_listen, &set);
        timeval tv = {0, 50000};
        if (select(0, &set, NULL, NULL, &tv) <= 0)
            continue;
        SOCKET s = accept(m_listen, NULL, NULL);
        if (s == INVALID_SOCKET)
            continue;
        StubServed served;
        int index = Serve(s, served);
        // The socket is closed before ended is set, because a waiting test takes ended to mean
        // that the connection is gone.
        closesocket(s);
        if (index >= 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if ((size_t)index < m_served.size()) {
                served.ended = true;
                m_served[index] = served;
            }
            m_servedChanged.notify_all();
        }
    }
}

// Returns -1, with nothing recorded, when the client leaves, five seconds pass or the stub stops
// before the blank line arrives. Otherwise it returns the request's index, even if the reply
// fails.
int CHttpStub::Serve(SOCKET s, StubServed& served)
{
    std::string data;
    char buf[4096];
    DWORD start = GetTickCount();
    while (data.find("\r\n\r\n") == std::string::npos) {
        if (m_stop || GetTickCount() - start > 5000)
            return -1;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(s, &set);
        timeval tv = {0, 50000};
        if (select(0, &set, NULL, NULL, &tv) <= 0)
            continue;
        int n = recv(s, buf, sizeof buf, 0);
        if (n <= 0)
            return -1;
        data.append(buf, n);
    }
    StubRequest req;
    size_t eol = data.find("\r\n");
    std::string line = data.substr(0, eol);
    size_t sp1 = line.find(' ');
    size_t sp2 = line.find(' ', sp1 + 1);
    req.method = line.substr(0, sp1);
    req.target = line.substr(sp1 + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp1 - 1);
    // The length keeps the last header's line end. With "GET / HTTP/1.0" the first line ends at
    // 14; a header "A: b" starts at 16 and the blank line is found at 20, so 6 characters are
    // taken, "A: b" and its line end.
    req.headers = data.substr(eol + 2, data.find("\r\n\r\n") - eol);

    std::function<StubReply(const StubRequest&)> handler;
    StubReply reply;
    int index;
    {
        // One lock covers both insertions and the copies, so the index fits both vectors.
        std::lock_guard<std::mutex> lock(m_mutex);
        index = (int)m_requests.size();
        m_requests.push_back(req);
        m_served.push_back(StubServed());
        handler = m_handler;
        reply = m_default;
    }
    // Called without the lock, so a handler may itself use the stub's methods; the mutex is not
    // recursive.
    if (handler)
        reply = handler(req);
    if (reply.status < 0)
        return index;   // drop the connection without a reply
    std::string out = (reply.chunked ? "HTTP/1.1 " : "HTTP/1.0 ") + std::to_string(reply.status) +
                      (reply.status == 200 ? " OK" : " Error") + "\r\n";
    // Chunked replies carry no length. Otherwise -2 leaves the header out, -1 gives the full body
    // size even if cutAt shortens what is sent, and other values are sent as they are.
    if (reply.chunked)
        out += "Transfer-Encoding: chunked\r\n";
    else if (reply.announced != -2)
        out += "Content-Length: " +
               std::to_string(reply.announced >= 0 ? (unsigned long long)reply.announced
                                                   : (unsigned long long)reply.body.size()) +
               "\r\n";
    out += reply.extraHeaders;
    out += "Connection: close\r\n\r\n";
    std::string piece = reply.cutAt >= 0 ? reply.body.substr(0, reply.cutAt) : reply.body;
    if (reply.chunked) {
        // Chunk sizes are hexadecimal: "abc" becomes 3, a line end, abc and another line end.
        char size[16];
        sprintf(size, "%x\r\n", (unsigned)piece.size());
        piece = size + piece + "\r\n";
    }
    // send may take only part of the bytes, so it is repeated until all are gone or the client has
    // left.
    auto sendAll = [&](const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            int n = send(s, bytes.data() + sent, (int)(bytes.size() - sent), 0);
            if (n <= 0) {
                served.clientLeft = true;
                return false;
            }
            sent += n;
            served.sent += n;
        }
        return true;
    };
    bool ok = sendAll(out + piece);
    long long total = (long long)piece.size();
    bool held = false;
    // The total counts body and chunk framing, not headers. With a piece of 1000 bytes and a limit
    // of 2500 three pieces go out, 3000 bytes in all. The test for an empty piece prevents an
    // endless loop, and without a repeat limit the hold is never reached.
    while (ok && !piece.empty() && total < reply.repeatUpTo && !m_stop) {
        if (reply.hold && !held && total >= reply.holdAfter) {
            Hold(index, reply.hold, served);
            held = true;
        }
        if (reply.pieceDelayMs > 0)
            Sleep(reply.pieceDelayMs);
        ok = sendAll(piece);
        total += (long long)piece.size();
    }
    // A repeated chunked reply gets no final chunk, so the client sees it break off when the
    // connection closes.
    if (ok && reply.chunked && reply.repeatUpTo == 0)
        sendAll("0\r\n\r\n");
    shutdown(s, SD_SEND);
    // Let the client read everything before the socket closes.
    DWORD t = GetTickCount();
    // Unread input at closing time can make the system reset the connection and lose data on its
    // way. Reading goes on until the client closes, but for 300 ms at most.
    while (GetTickCount() - t < 300) {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(s, &set);
        timeval tv = {0, 20000};
        if (select(0, &set, NULL, NULL, &tv) > 0 && recv(s, buf, sizeof buf, 0) <= 0)
            break;
    }
    return index;
}

// The checksum is the sum of the payload bytes modulo 256, without the start and end bytes: "AB"
// gives 0x41 + 0x42 = 0x83. The payload is not escaped, and the frame is three bytes longer than
// it.
std::string MakeFrame(const std::string& payload)
{
    unsigned char sum = 0;
    for (unsigned char c : payload)
        sum = (unsigned char)(sum + c);
    std::string f;
    f += '\x02';
    f += (char)sum;
    f += payload;
    f += '\x03';
    return f;
}
