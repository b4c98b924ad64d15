/*
 * Posts a form over WinINet and collects the reply in memory. A session is opened first, then Post
 * checks and splits the URL, sends the request, and reads the reply in chunks up to the settings'
 * cap. Failures inside Post go through Fail, which records the error and drops a partial reply.
 * HttpPost wraps this for form bodies: it sets the headers, posts, moves the reply out and resets
 * the session.
 */
#include "HttpSession.h"

#include <string.h>

#include <new>

#include "TSLog.h"
#include "TSSettings.h"
#include "TSText.h"

namespace {

// The URL for the log, without a user name or password it may carry.
std::string UrlForLog(const char* url)
{
    std::string text = url;
    const size_t scheme = text.find("://");
    const size_t host = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t path = text.find_first_of("/?#", host);
    const size_t at = text.rfind('@', path == std::string::npos ? std::string::npos : path);
    if (at != std::string::npos && at >= host && (path == std::string::npos || at < path))
        text.erase(host, at + 1 - host);
    return text;
}

} // namespace

CHttpSession::CHttpSession() : m_nStatus(0), m_dwError(0), m_bSecure(false) {}

CHttpSession::~CHttpSession()
{
    Close();
}

int CHttpSession::OpenDirect()
{
    return OpenWithProxy(NULL, NULL);
}

int CHttpSession::OpenWithProxy(const char* proxy, const char* bypass)
{
    // Opening an open session again starts over: the old request is closed and an earlier abort is
    // taken back.
    m_request.Close();
    m_request.ResetAbort();
    if (!m_request.Open(INTERNET_FLAG_NO_CACHE_WRITE, proxy, bypass)) {
        m_dwError = m_request.GetError();
        return 0;
    }
    return 1;
}

void CHttpSession::Close()
{
    m_request.Close();
    m_reply.clear();
    // clear alone may keep the buffer; this asks for the memory of a large reply to be given back.
    m_reply.shrink_to_fit();
}

void CHttpSession::AddHeader(const char* name, const char* value)
{
    if (name == NULL || *name == 0)
        return;
    const char* text = value != NULL ? value : "";
    for (auto& header : m_requestHeaders) {
        // The comparison is case-sensitive. Replacing the value lets HttpPost set Content-Length
        // on each call without piling up duplicates.
        if (header.first == name) {
            header.second = text;
            return;
        }
    }
    m_requestHeaders.emplace_back(name, text);
}

void CHttpSession::Reset()
{
    // The error code and the secure flag are left alone, so GetError still explains a failure
    // after HttpPost has reset the session.
    m_reply.clear();
    m_nStatus = 0;
    m_replyHeaders.clear();
}

void CHttpSession::TakeReply(std::string& out)
{
    out.clear();
    out.swap(m_reply);
}

int CHttpSession::Fail(DWORD error)
{
    // A zero code is replaced, so a failed POST never reports error 0. The return value lets Post
    // leave with "return Fail(...)".
    m_dwError = error != 0 ? error : DWORD(ERROR_INTERNET_INTERNAL_ERROR);
    m_nStatus = 0;
    m_reply.clear();
    return 0;
}

int CHttpSession::Post(const char* url, const char* body, const char* user, const char* password,
                       DWORD timeoutMs)
{
    Reset();
    m_dwError = 0;
    m_bSecure = false;
    if (url == NULL)
        return Fail(ERROR_INTERNET_INVALID_URL);
    if (!m_request.IsOpen())
        return Fail(ERROR_INVALID_HANDLE);
    // A URL that does not fit is refused, not cut.
    if (strlen(url) >= UrlBufferSize)
        return Fail(ERROR_INTERNET_INVALID_URL);
    char canonical[UrlBufferSize];
    DWORD size = sizeof(canonical);
    // Canonicalizing can lengthen the URL, for example a space becomes "%20". One that passed the
    // length test may therefore still not fit, and it is reported as an invalid URL too.
    if (!InternetCanonicalizeUrlA(url, canonical, &size, ICU_BROWSER_MODE))
        return Fail(GetLastError() == ERROR_INSUFFICIENT_BUFFER ? DWORD(ERROR_INTERNET_INVALID_URL)
                                                                : GetLastError());
    char host[HostBufferSize];
    char path[UrlBufferSize];
    char extra[UrlBufferSize];
    URL_COMPONENTSA parts;
    // Components left null with length 0 are not returned by InternetCrackUrl. A user name in the
    // URL is thus not picked up; only the user and password arguments reach Send.
    memset(&parts, 0, sizeof(parts));
    parts.dwStructSize = sizeof(parts);
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof(host);
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = sizeof(path);
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = sizeof(extra);
    if (!InternetCrackUrlA(canonical, 0, 0, &parts))
        return Fail(ERROR_INTERNET_INVALID_URL);
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
        return Fail(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    if (host[0] == 0)
        return Fail(ERROR_INTERNET_INVALID_URL);
    // A request needs a path: host "h" with the query "?a=1" and no path becomes "/?a=1".
    std::string object = path[0] != 0 ? path : "/";
    object += extra;

    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_NO_UI;
    if (parts.nScheme == INTERNET_SCHEME_HTTPS || parts.nPort == INTERNET_DEFAULT_HTTPS_PORT)
        flags |= INTERNET_FLAG_SECURE;
    m_bSecure = (flags & INTERNET_FLAG_SECURE) != 0;
    const char* data = body != NULL ? body : "";
    const size_t length = strlen(data);
    // Up to this limit the length fits a positive int as well as the DWORD given to Send.
    if (length > 0x7FFFFFFF)
        return Fail(ERROR_INVALID_PARAMETER);

    if (!m_request.Send("POST", host, parts.nPort, user, password, object.c_str(), flags,
                        m_requestHeaders, HTTP_ADDREQ_FLAG_ADD, timeoutMs, timeoutMs, data,
                        DWORD(length))) {
        const DWORD error = m_request.GetError();
        // Failures of the other calls are not logged here; they show only in the error code.
        if (strcmp(m_request.GetFailedCall(), "HttpSendRequest") == 0)
            TSLog()(4).Write("HttpSendRequest Error: code= %d URL=%s\n", int(error),
                             UrlForLog(url).c_str());
        m_request.CloseRequest();
        return Fail(error);
    }
    const DWORD status = m_request.GetStatus();
    if (status != 200) {
        // An abort between the send and the reading of the status leaves no status: the
        // failure is the abort's.
        const bool aborted = m_request.IsAborted() != FALSE;
        m_request.CloseUnreadRequest();
        return Fail(aborted ? DWORD(ERROR_INTERNET_OPERATION_CANCELLED) : DWORD(ERROR_HTTP_INVALID_SERVER_RESPONSE));
    }
    const DWORD cap = CTSSettings::Instance().ReplyCap();
    DWORD announced = 0;
    // An announced length past the cap fails before any of the body is read. The header may be
    // absent or too small, so the loop below checks the cap again.
    if (m_request.QueryNumber(HTTP_QUERY_CONTENT_LENGTH, announced) && announced > cap) {
        m_request.CloseUnreadRequest();
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    m_replyHeaders = m_request.QueryHeaders();

    m_request.SetReadTimeout(timeoutMs);
    char chunk[ReadChunk];
    for (;;) {
        DWORD read = 0;
        if (!m_request.Read(chunk, sizeof(chunk), &read)) {
            const DWORD error = m_request.GetError();
            m_request.CloseRequest();
            return Fail(error);
        }
        if (read == 0)
            break;
        // The reply never exceeds the cap, so the subtraction cannot wrap. With a cap of 10000 and
        // 8192 bytes held, a chunk of 1808 still fits and one of 1809 fails.
        if (read > cap - m_reply.size()) {
            m_request.CloseUnreadRequest();
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        }
        try {
            m_reply.append(chunk, read);
        } catch (const std::bad_alloc&) {
            m_request.CloseUnreadRequest();
            return Fail(ERROR_NOT_ENOUGH_MEMORY);
        }
    }
    m_request.CloseRequest();
    // The status is set only once the whole reply is in, so 200 also means complete.
    m_nStatus = 200;
    return 200;
}

int HttpPost(CHttpSession* session, const char* url, const char* body, std::string& reply,
             std::string& error, DWORD timeoutMs)
{
    reply.clear();
    if (session == NULL)
        return 0;
    const char* data = body != NULL ? body : "";
    session->AddHeader("Content-Type", "application/x-www-form-urlencoded");
    session->AddHeader("Content-Length", TSFormat("%d", int(strlen(data))).c_str());
    int result = 0;
    if (session->Post(url, data, NULL, NULL, timeoutMs) == 0) {
        error = TSFormat("Request error! Timeout=%d", int(timeoutMs));
    } else {
        session->TakeReply(reply);
        result = 1;
    }
    // The reply has been moved out by now. The reset also clears the status, so callers must go by
    // the return value.
    session->Reset();
    return result;
}
