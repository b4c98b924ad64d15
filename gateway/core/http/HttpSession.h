#pragma once
// One WinINet session that posts URL-encoded forms (HTTP/1.0) and collects the reply, on the
// project's abortable request. http and https URLs only; https is requested encrypted, as is
// port 443. A URL longer than UrlBufferSize - 1 bytes fails; a reply longer than the settings'
// cap fails.
#include <windows.h>
#include <wininet.h>

#include <string>
#include <utility>
#include <vector>

#include "InternetRequest.h"

class CHttpSession
{
public:
    typedef std::vector<std::pair<std::string, std::string>> HeaderList;
    enum { UrlBufferSize = 2048, HostBufferSize = 256, ReadChunk = 4096 };

    CHttpSession();
    ~CHttpSession();
    CHttpSession(const CHttpSession&) = delete;
    CHttpSession& operator=(const CHttpSession&) = delete;

    // Preconfigured access, no cache write. 1 or 0.
    int OpenDirect();
    // Through the proxy (bypass list as WinINet reads it) when proxy is non-empty, else direct.
    int OpenWithProxy(const char* proxy, const char* bypass);
    void Close();
    bool IsOpen() const { return m_request.IsOpen(); }

    // An empty name is ignored; a header of exactly that name gets the new value.
    void AddHeader(const char* name, const char* value);
    const HeaderList& GetRequestHeaders() const { return m_requestHeaders; }

    // One POST of body (user, password may be NULL; time-out 0: none) with the request headers.
    // The status 200 when the whole reply arrived, else 0 (GetError tells why).
    int Post(const char* url, const char* body, const char* user, const char* password,
             DWORD timeoutMs);
    // Reply length, status and reply headers to 0; request headers stay.
    void Reset();

    // Any thread: the running POST fails at once.
    void Abort() { m_request.Abort(); }

    int GetStatus() const { return m_nStatus; }
    size_t GetReplyLength() const { return m_reply.size(); }
    const std::string& GetReply() const { return m_reply; }
    // Moves the reply into out (the session's reply is then empty).
    void TakeReply(std::string& out);
    const HeaderList& GetReplyHeaders() const { return m_replyHeaders; }
    // Why the last POST failed: a WinINet or system code, ERROR_INTERNET_INVALID_URL,
    // ERROR_INTERNET_UNRECOGNIZED_SCHEME, ERROR_INSUFFICIENT_BUFFER (reply past the cap), or
    // ERROR_HTTP_INVALID_SERVER_RESPONSE for a status other than 200.
    DWORD GetError() const { return m_dwError; }
    // The secure flag that the last POST's request was opened with.
    bool WasSecure() const { return m_bSecure; }

private:
    int Fail(DWORD error);

    CInternetRequest m_request;
    std::string m_reply;
    int m_nStatus;
    HeaderList m_replyHeaders;
    HeaderList m_requestHeaders;
    DWORD m_dwError;
    bool m_bSecure;
};

// One form POST: sets "Content-Type: application/x-www-form-urlencoded" and the body's
// "Content-Length", posts with the time-out and takes the reply. 1 with reply set; 0 with
// error set ("Request error! Timeout=%d") for a failure; a null session gives 0. The session is
// reset before returning.
int HttpPost(CHttpSession* session, const char* url, const char* body, std::string& reply,
             std::string& error, DWORD timeoutMs);
