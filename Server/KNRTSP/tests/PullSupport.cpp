/*
 * These are the helpers the pull and connection tests share. The owner receives callbacks from
 * worker threads, stores the replies, statuses and progress in vectors under m_mutex, and hands
 * tests copies they can poll; login, alive, activity and control calls are passed on to m_pConn
 * when one is set. The TCP server runs a select loop on its own thread and shares m_client and
 * m_received with the test thread under a second mutex. Start it before reading Port(), and Stop
 * it to join the thread before its listener is closed.
 */
#include "PullSupport.h"

#include <process.h>
#include <string.h>

#include "NetSupport.h"
#include "frames/U0Mgr.h"
#include "pull/Parser.h"

CPullOwner::CPullOwner()
    : m_cookie("c1:c2:c3:c4"), m_port(0), m_pConn(nullptr), m_pU0(nullptr), m_pParser(nullptr),
      m_pParserPull(nullptr), m_nLoginAccepted(0), m_nActivity(0), m_nReplyResult(0)
{
    m_settings.nStopGraceMs = 2000;
}

CPullOwner::~CPullOwner()
{
    // The receiver is created after both parsers and goes before them, so the parsers outlive it.
    // All three pointers are null if StartReceiver was not called, and deleting null does nothing.
    delete m_pU0;
    delete m_pParser;
    delete m_pParserPull;
}

void CPullOwner::StartReceiver()
{
    m_pParser = new Parser(this);
    m_pParserPull = new ParserPull(this);
    m_pU0 = new U0Mgr(this);
    EXPECT_EQ(1, m_pU0->Start());
}

CSymbolObject* CPullOwner::FindSymbol(int exchange, int symbolType, LPCTSTR id, BOOL)
{
    EXPECT_EQ(-1, symbolType);
    CString key;
    // Id "2330" on exchange 1 becomes the key "2330,1"; a test has to fill m_symbols with the same
    // shape.
    key.Format("%s,%d", id, exchange);
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_symbols.find((LPCTSTR)key);
    // The lock covers the lookup, not the use of the symbol. The map holds plain pointers which
    // this class does not delete, so a test must keep its symbols alive while workers run.
    return it == m_symbols.end() ? nullptr : it->second;
}

int CPullOwner::OnSymbolData(int type, int exchange, int, LPCTSTR id, LPCTSTR)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_symbolData.push_back(std::to_string(type) + ":" + std::to_string(exchange) + ":" + id);
    return 1;
}

std::vector<std::string> CPullOwner::SymbolData()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_symbolData;
}

void CPullOwner::OnLoginReply(LPCTSTR text, int code, int date, int time)
{
    if (m_pConn)
        m_pConn->OnLoginReply(text, code, date, time);
}

void CPullOwner::OnAliveReply(int date, int time)
{
    if (m_pConn)
        m_pConn->OnAliveReply(date, time);
}

void CPullOwner::AddActivity()
{
    InterlockedIncrement(&m_nActivity);
    // The activity is counted above even without a connection, so a test can check the counter on
    // its own.
    if (m_pConn)
        m_pConn->AddActivity();
}

int CPullOwner::OnPullReply(int kind, LPCTSTR text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A null text is stored as an empty string, because building a std::string from a null pointer
    // is undefined.
    m_replies.push_back({kind, text ? text : "", false});
    return m_nReplyResult;
}

int CPullOwner::OnBackProcReply(int kind, LPCTSTR text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies.push_back({kind, text ? text : "", true});
    return m_nReplyResult;
}

int CPullOwner::OnPullControl(int kind, const BYTE* data, int length)
{
    // Without a connection the result is -1, so a control message nobody could take counts as
    // failed.
    return m_pConn ? m_pConn->HandlePullControl(kind, data, length) : -1;
}

void CPullOwner::OnLoginAccepted()
{
    InterlockedIncrement(&m_nLoginAccepted);
}

void CPullOwner::RaiseSystemStatus(int status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_statuses.push_back(status);
}

void CPullOwner::RaiseBackProcStatus(int total, int processed, void* worker, int finished)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_progress.push_back({total, processed, worker, finished});
}

std::vector<int> CPullOwner::Statuses()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_statuses;
}

int CPullOwner::StatusCount(int status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (int s : m_statuses)
        n += s == status;
    return n;
}

std::vector<RecordedReply> CPullOwner::Replies()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_replies;
}

std::vector<RecordedProgress> CPullOwner::Progress()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_progress;
}

bool CPullOwner::WaitFor(const std::function<bool()>& done, DWORD timeoutMs)
{
    // The leading :: picks the free function. Without it the name would resolve to this member,
    // which would call itself without end.
    return ::WaitFor(done, timeoutMs);
}

// ---------------------------------------------------------------------------------------------

CTcpStub::CTcpStub()
    : m_listen(INVALID_SOCKET), m_client(INVALID_SOCKET), m_thread(NULL), m_port(0), m_stop(0),
      m_nAccepted(0)
{
}

CTcpStub::~CTcpStub()
{
    Stop();
}

bool CTcpStub::Start()
{
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        return false;
    m_listen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr;
    memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    // The port stays 0 from the memset, so the system picks a free one and getsockname below reads
    // it back. Binding to loopback keeps the server off the network.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_listen == INVALID_SOCKET || bind(m_listen, (sockaddr*)&addr, sizeof addr) != 0 ||
        listen(m_listen, 4) != 0)
        return false;
    int len = sizeof addr;
    getsockname(m_listen, (sockaddr*)&addr, &len);
    m_port = ntohs(addr.sin_port);
    m_thread = (HANDLE)_beginthreadex(NULL, 0, ThreadProc, this, 0, NULL);
    return m_thread != NULL;
}

void CTcpStub::Stop()
{
    if (m_thread) {
        InterlockedExchange(&m_stop, 1);
        // Run uses m_listen without the lock, so the thread is joined before the listener is
        // closed. Its select wakes at least every 20 ms and sees m_stop soon.
        WaitForSingleObject(m_thread, 10000);
        CloseHandle(m_thread);
        m_thread = NULL;
    }
    Drop();
    if (m_listen != INVALID_SOCKET) {
        closesocket(m_listen);
        m_listen = INVALID_SOCKET;
        // The cleanup is tied to the listener, so a second Stop, such as the one from the
        // destructor, does not run it again.
        WSACleanup();
    }
}

unsigned __stdcall CTcpStub::ThreadProc(void* arg)
{
    static_cast<CTcpStub*>(arg)->Run();
    return 0;
}

void CTcpStub::Run()
{
    char buf[4096];
    while (!m_stop) {
        SOCKET client;
        {
            // The loop works on a copy of the socket taken under the lock, so select and recv do
            // not hold up Send, Drop or Received on the test thread.
            std::lock_guard<std::mutex> lock(m_mutex);
            client = m_client;
        }
        fd_set set;
        FD_ZERO(&set);
        FD_SET(m_listen, &set);
        if (client != INVALID_SOCKET)
            FD_SET(client, &set);
        timeval tv = {0, 20000};
        // This covers the 20 ms time-out and also an error, as when Drop closed the copied socket
        // meanwhile. The next round takes a fresh copy.
        if (select(0, &set, NULL, NULL, &tv) <= 0)
            continue;
        if (FD_ISSET(m_listen, &set)) {
            SOCKET s = accept(m_listen, NULL, NULL);
            if (s != INVALID_SOCKET) {
                std::lock_guard<std::mutex> lock(m_mutex);
                // One client is kept at a time: a new connection closes the one before it.
                if (m_client != INVALID_SOCKET)
                    closesocket(m_client);
                m_client = s;
                InterlockedIncrement(&m_nAccepted);
            }
        }
        if (client != INVALID_SOCKET && FD_ISSET(client, &set)) {
            int n = recv(client, buf, sizeof buf, 0);
            std::lock_guard<std::mutex> lock(m_mutex);
            // A result of 0 means the peer closed and a negative one an error. The socket is
            // closed here only if it is still the current one; the accept above or a Drop may
            // already have closed it and put another in its place.
            if (n > 0) {
                m_received.append(buf, n);
            } else if (m_client == client) {
                closesocket(m_client);
                m_client = INVALID_SOCKET;
            }
        }
    }
}

std::string CTcpStub::Received()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

void CTcpStub::ClearReceived()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.clear();
}

bool CTcpStub::WaitReceived(const std::string& needle, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (Received().find(needle) == std::string::npos) {
        // The unsigned difference stays right when the tick counter wraps round to 0.
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(10);
    }
    return true;
}

bool CTcpStub::WaitAccepted(int n, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (Accepted() < n) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(10);
    }
    return true;
}

bool CTcpStub::Send(const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_client == INVALID_SOCKET)
        return false;
    // A partial send counts as a failure; the rest is not sent later.
    return send(m_client, bytes.data(), (int)bytes.size(), 0) == (int)bytes.size();
}

void CTcpStub::Drop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_client != INVALID_SOCKET) {
        shutdown(m_client, SD_BOTH);
        closesocket(m_client);
        m_client = INVALID_SOCKET;
    }
}

std::string LoginReplyPayload(const char* code, const char* date, const char* time,
                              const std::string& text)
{
    std::string p = "91";
    p += code;
    p += date;
    p += time;
    p += text;
    // Appending a C string leaves out its terminator, so the NUL that ends the payload is added by
    // hand.
    p += '\0';
    return p;
}
