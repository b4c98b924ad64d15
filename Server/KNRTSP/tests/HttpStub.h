#pragma once
// A loopback HTTP server for the pull tests: listens on 127.0.0.1 (port chosen by the system),
// records every request and answers with scripted replies (HTTP/1.0, connection closed after
// each reply).
#include <winsock2.h>
#include <windows.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct StubRequest
{
    std::string method;
    std::string target;     // path and query as sent
    std::string headers;    // raw header lines
    std::string Header(const char* name) const;     // value of a header, ignoring case
    std::string Path() const;
    // Value of query parameter "name" as sent (still escaped); empty when missing.
    std::string Param(const char* name) const;
    bool HasParam(const char* name) const;
};

struct StubReply
{
    int status = 200;
    std::string body;
    std::string extraHeaders;   // lines ending with "\r\n"
    int cutAt = -1;             // send only this many body bytes (the length stays announced)
    long long announced = -1;   // Content-Length sent instead of the body's (-2: none at all)
    bool chunked = false;       // chunked transfer coding (no Content-Length)
    long long repeatUpTo = 0;   // the body sent again and again up to this many bytes, or
                                // until the client goes away
    int pieceDelayMs = 0;       // pause before each repeated body
};

class CHttpStub
{
public:
    CHttpStub();
    ~CHttpStub();

    bool Start();
    void Stop();
    int Port() const { return m_port; }
    std::string Host() const;       // "127.0.0.1:<port>"

    // Replies: the handler decides (default: 200 with the default body).
    void SetHandler(std::function<StubReply(const StubRequest&)> handler);
    void SetDefault(const StubReply& reply);

    std::vector<StubRequest> Requests();
    size_t RequestCount();
    void ClearRequests();
    // Waits until at least n requests arrived; false on time-out.
    bool WaitRequests(size_t n, DWORD timeoutMs);

private:
    static unsigned __stdcall ThreadProc(void* arg);
    void Run();
    void Serve(SOCKET s);

    SOCKET m_listen;
    HANDLE m_thread;
    int m_port;
    volatile LONG m_stop;
    std::mutex m_mutex;
    std::vector<StubRequest> m_requests;
    std::function<StubReply(const StubRequest&)> m_handler;
    StubReply m_default;
};

// 8-bit sum framing of a payload (start byte, checksum, payload, end byte).
std::string MakeFrame(const std::string& payload);
