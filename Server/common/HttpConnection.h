#pragma once
// One plain-HTTP GET at a time over a Winsock connection of its own, read on the caller's thread.
// Every wait (connect, send, read) also waits for the abort: Abort, from any thread, shuts the
// running connection down, and the call waiting on it fails at once; calls made after it fail
// at once too, until ResetAbort. (No TLS: https is not served.)
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

class CHttpConnection
{
public:
    // Largest response-header block read.
    enum { MaxHeaderBytes = 64 * 1024 };
    typedef std::vector<std::pair<std::string, std::string>> HeaderList;

    CHttpConnection();
    ~CHttpConnection();
    CHttpConnection(const CHttpConnection&) = delete;
    CHttpConnection& operator=(const CHttpConnection&) = delete;

    // Closes the last connection, connects to host:port, sends "GET <object> HTTP/1.0" with a
    // Host line and the headers (in order), and reads the status line and the header block (a
    // 100 answer is skipped). The status, or 0 with GetError set. Each wait is bounded by the
    // time-out (ms; 0: none).
    int Get(const char* host, int port, const std::string& object, const HeaderList& headers, DWORD timeoutMs);

    // Body bytes of the answer (chunked coding removed) into buffer: as many as have arrived, at
    // least one, waiting for them within the time-out; 0 at the body's end; -1 on an error (a
    // body that ends short of its announced length, or of its last chunk, is one).
    int Read(void* buffer, int size);
    // The time-out of the waits of the next reads.
    void SetTimeout(DWORD timeoutMs) { m_timeoutMs = timeoutMs; }

    int GetStatus() const { return m_status; }
    // The announced body length; -1 when the answer announced none (chunked, or up to the close).
    LONGLONG GetContentLength() const { return m_contentLength; }
    // The first response header of that name (case ignored); FALSE without one.
    BOOL GetHeader(const char* name, std::string& value) const;
    const HeaderList& GetHeaders() const { return m_responseHeaders; }
    // Winsock error of the last failure: WSAECONNABORTED after an abort, WSAETIMEDOUT after a
    // time-out, WSAECONNRESET for a reply cut short, WSAEINVAL for a malformed reply.
    int GetError() const { return m_error; }

    // Any thread: the running connection is shut down and the waiting call fails; so does every
    // call until ResetAbort.
    void Abort();
    BOOL IsAborted() const;
    void ResetAbort();
    // Closes the connection (the caller's thread; not while a call runs).
    void Close();

private:
    BOOL Connect(const char* host, int port);
    BOOL SendAll(const char* data, int size);
    // Receives into the input buffer what has arrived (waiting for some): the count, 0 at the
    // peer's close, -1 on an error.
    int Fill();
    // Waits for the socket's events or the abort; FALSE (error set) on abort or time-out.
    BOOL WaitSocket();
    BOOL ReadHeaderBlock(std::string& block);
    BOOL ParseHeaders(const std::string& block);
    // A line of the body's chunk framing, without its line end.
    BOOL ReadLine(std::string& line);
    int TakeBuffered(void* buffer, int size);
    int Fail(int error);

    UINT_PTR m_socket;              // SOCKET; INVALID_SOCKET without a connection
    HANDLE m_hNetEvent;             // the socket's network events
    HANDLE m_hAbort;                // manual-reset: set by Abort
    CRITICAL_SECTION m_lock;        // the socket handle against Abort
    DWORD m_timeoutMs;
    int m_status;
    int m_error;
    LONGLONG m_contentLength;
    LONGLONG m_bodyLeft;            // announced bytes still to come
    BOOL m_bChunked;
    LONGLONG m_chunkLeft;           // bytes of the current chunk still to come
    BOOL m_bChunkStarted;           // a chunk was read: its line end comes before the next size
    BOOL m_bBodyDone;
    std::vector<char> m_in;         // received, not yet taken
    size_t m_inPos;
    HeaderList m_responseHeaders;
    BOOL m_bWinsock;
};
