#pragma once
// A loopback HTTP server for the pull tests: listens on 127.0.0.1 (port chosen by the system),
// records every request and answers with scripted replies (HTTP/1.0, connection closed after
// each reply).
#include <winsock2.h>
#include <windows.h>

#include <condition_variable>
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
    HANDLE hold = NULL;         // once holdAfter bytes of body (and chunk framing) are sent, no
    long long holdAfter = 0;    // more until this event is set (or CHttpStub::HoldMs passed)
};

// How the reply to one request went.
struct StubServed
{
    bool ended = false;         // the connection is closed: the stub is done with the request
    bool clientLeft = false;    // a send failed: the client went away before the reply was sent
    long long sent = 0;         // bytes the socket took (status line and headers included)
    bool pastHold = false;      // sent on after the reply's hold
};

class CHttpStub
{
public:
    // Longest wait for a reply's hold event: a bound only a client that needs the held bytes
    // reaches.
    static const DWORD HoldMs = 120000;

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
    // Waits until the reply to request "index" (as in Requests()) has ended and gives how it
    // went; false on time-out.
    bool WaitServed(size_t index, DWORD timeoutMs, StubServed* served);
    // How the reply to request "index" has gone: updated when it passes its hold and when it
    // ends.
    StubServed Served(size_t index);

private:
    static unsigned __stdcall ThreadProc(void* arg);
    void Run();
    // The index of the request read (-1: none) and how its reply went.
    int Serve(SOCKET s, StubServed& served);
    void Hold(int index, HANDLE hold, StubServed& served);

    SOCKET m_listen;
    HANDLE m_thread;
    int m_port;
    volatile LONG m_stop;
    std::mutex m_mutex;
    std::vector<StubRequest> m_requests;
    std::vector<StubServed> m_served;   // one per request
    std::condition_variable m_servedChanged;
    std::function<StubReply(const StubRequest&)> m_handler;
    StubReply m_default;
};

// 8-bit sum framing of a payload (start byte, checksum, payload, end byte).
std::string MakeFrame(const std::string& payload);
