#pragma once
// One WinINet request (a GET, or a POST with its body) at a time in asynchronous mode, waited for
// on the caller's thread. The session takes the system's proxy configuration or a proxy of its
// own. Every call that goes pending waits for its completion
// and for the abort: Abort, from any thread, closes the running request and its connection, and
// the waiting call fails at once; calls made after it fail at once too, until ResetAbort.
#include <windows.h>
#include <wininet.h>

#include <string>
#include <utility>
#include <vector>

class CInternetRequest
{
public:
    typedef std::vector<std::pair<std::string, std::string>> HeaderList;
    // Largest read and largest response-header text taken.
    enum { MaxRead = 64 * 1024, MaxHeaderText = 64 * 1024 };

    CInternetRequest();
    ~CInternetRequest();
    CInternetRequest(const CInternetRequest&) = delete;
    CInternetRequest& operator=(const CInternetRequest&) = delete;

    // Opens the session (asynchronous, with the given flags added); TRUE when open.
    BOOL Open(DWORD sessionFlags);
    // The same through the given proxy (with its bypass list, which may be NULL) when proxy is
    // not empty; the system's configuration otherwise.
    BOOL Open(DWORD sessionFlags, const char* proxy, const char* proxyBypass);
    BOOL IsOpen() const { return m_hSession != NULL; }
    // Closes the request and the session (the caller's thread; not while a call runs).
    void Close();

    // Closes the last request, connects to host:port (user and password may be NULL), opens
    // "GET <object> HTTP/1.0" with the flags (INTERNET_FLAG_SECURE added on port 443), sets the
    // connect and the receive time-out (ms) on the connection and the request when not 0, adds
    // each header with addFlags and sends. TRUE when the reply's headers arrived; else FALSE
    // with GetError set. With both time-outs set a pending send waits at most their sum.
    BOOL Send(const char* host, INTERNET_PORT port, const char* user, const char* password,
              const char* object, DWORD flags, const HeaderList& headers, DWORD addFlags,
              DWORD connectTimeoutMs, DWORD receiveTimeoutMs);
    // The same with the verb ("GET", "POST") and the body sent as the request's optional data
    // (size bytes; kept by the request until its handles are gone).
    BOOL Send(const char* verb, const char* host, INTERNET_PORT port, const char* user,
              const char* password, const char* object, DWORD flags, const HeaderList& headers,
              DWORD addFlags, DWORD connectTimeoutMs, DWORD receiveTimeoutMs, const void* body,
              DWORD size);

    // The reply's status; 0 without one.
    DWORD GetStatus();
    // A reply header or query (HttpQueryInfo) as text or as a number; FALSE without it.
    BOOL QueryText(DWORD query, std::string& text);
    BOOL QueryNumber(DWORD query, DWORD& value);
    // The raw header block split into name/value pairs ("Name: value" lines).
    HeaderList QueryHeaders();

    // Reads up to size bytes (at most MaxRead) of the body as InternetReadFile does: TRUE with
    // 0 at its end. A pending read waits at most the read time-out (0: no bound of its own).
    BOOL Read(void* buffer, DWORD size, DWORD* read);
    // Bytes that can be read without waiting for the network (waiting for some when none).
    BOOL QueryDataAvailable(DWORD* available);
    void SetReadTimeout(DWORD timeoutMs) { m_readTimeoutMs = timeoutMs; }

    // Closes the request and its connection (the caller's thread; not while a call runs).
    void CloseRequest();
    // The same for a reply not read to its end, without waiting: WinINet under Wine reads the
    // rest of the body when the handle goes, for as long as the server sends, so the handles
    // are closed on a thread of their own (which keeps this module loaded until done); past
    // MaxClosers of them they are closed in place. The session stays open until that thread
    // is done with them, even when Close came first (closing a session frees its children's
    // handles, whose values the thread would then close in someone else's hands).
    void CloseUnreadRequest();
    enum { MaxClosers = 4 };
    // Requests still being closed in the background (all clients).
    static int GetClosers();
    // Connections and requests of this module that have not sent their closing notice yet
    // (all clients). While there are any the module keeps itself loaded: the library may still
    // call back after Close, until the blocked send or read of a closed handle ends.
    static int GetOpenHandles();

    // Any thread: the running request and its connection are closed and the waiting call fails
    // (ERROR_INTERNET_OPERATION_CANCELLED); so does every call until ResetAbort.
    void Abort();
    BOOL IsAborted() const;
    void ResetAbort();

    // Error of the last failure (WinINet or system code; ERROR_INTERNET_TIMEOUT when a pending
    // call ran past its bound).
    DWORD GetError() const { return m_error; }
    // The WinINet call of the last failure ("InternetConnect", "HttpOpenRequest",
    // "HttpSendRequest", "InternetReadFile", ...).
    const char* GetFailedCall() const { return m_failedCall; }

    struct Context;
    struct SessionRef;

private:
    // Waits for the pending call: TRUE when it completed well.
    BOOL WaitPending(DWORD boundMs);
    // Starts a call on the request; TRUE when it completed at once.
    typedef BOOL (*StartFn)(HINTERNET request, Context& context, DWORD size);
    // Runs a call on the running request and waits for it when it goes pending (at most the
    // read time-out; waited tells). TRUE when it completed well, the context holding its result.
    BOOL RunOnRequest(const char* call, StartFn start, DWORD size, BOOL& waited);
    BOOL Fail(DWORD error);
    // Takes the request's handles from the object (NULL when none).
    void TakeHandles(HINTERNET& request, HINTERNET& connect);
    // Closes the taken request and connection (an unread reply's on a background thread when
    // asked and possible) and lets the request's context go.
    void CloseTakenHandles(bool bInBackground);

    HINTERNET m_hSession;
    SessionRef* m_pSessionRef;      // the session's handle, shared with background closers
    HINTERNET m_hConnect;
    HINTERNET m_hRequest;
    Context* m_pContext;            // of the running request; shared with its handles
    HANDLE m_hAbort;                // manual-reset: set by Abort
    CRITICAL_SECTION m_lock;        // the request handles against Abort
    DWORD m_readTimeoutMs;
    DWORD m_error;
    const char* m_failedCall;
};
