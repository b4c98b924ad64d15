/*
 * Fetches one URL at a time into memory and reports a failure as a text plus a system error code.
 * Open must come first; Get then splits the address into host, port and object, sends it through
 * m_request and collects the body through Append. Get holds m_requestLock throughout but
 * m_sessionLock only for the open check, so Close on another thread can abort a running request.
 * The header list has its own lock, and Get sends a copy of it.
 */
#include "HttpClient.h"

#include <cstdio>
#include <cstring>

CHttpClient::CHttpClient() : m_bOpen(FALSE), m_length(0), m_status(0), m_errorCode(0) {}

CHttpClient::~CHttpClient()
{
    Close();
}

int CHttpClient::Open()
{
    std::lock_guard<std::mutex> lock(m_sessionLock);
    if (m_bOpen)
        return 1;
    // Undoes the Abort of an earlier Close, so it comes before the request is opened again.
    m_request.ResetAbort();
    if (!m_request.Open(INTERNET_FLAG_NO_CACHE_WRITE))
        return 0;
    m_bOpen = TRUE;
    m_body.assign(InitialCapacity, 0);
    m_length = 0;
    return 1;
}

void CHttpClient::Close()
{
    {
        // Closing the request makes a request running on another thread fail at once.
        std::lock_guard<std::mutex> lock(m_sessionLock);
        m_bOpen = FALSE;
        m_request.Abort();
    }
    // The body and the session go only when no request uses them (else with the next Open or
    // the client).
    if (m_requestLock.try_lock())
    {
        m_request.Close();
        // Swapping with an empty vector gives the memory back, which clear() does not promise.
        std::vector<BYTE>().swap(m_body);
        m_length = 0;
        m_requestLock.unlock();
    }
}

void CHttpClient::SetHeader(const char* name, const char* value)
{
    if (name == nullptr || *name == 0)
        return;
    std::lock_guard<std::mutex> lock(m_headerLock);
    for (auto& header : m_headers)
    {
        // Names are compared exactly, so "Accept" and "accept" are two entries.
        if (header.first == name)
        {
            header.second = value != nullptr ? value : "";
            return;
        }
    }
    m_headers.emplace_back(name, value != nullptr ? value : "");
}

void CHttpClient::ClearHeaders()
{
    std::lock_guard<std::mutex> lock(m_headerLock);
    m_headers.clear();
}

std::vector<std::pair<std::string, std::string>> CHttpClient::Headers() const
{
    std::lock_guard<std::mutex> lock(m_headerLock);
    // A copy, so the caller can walk the list while another thread changes it.
    return m_headers;
}

void CHttpClient::ResetResponse()
{
    m_length = 0;
    m_status = 0;
}

bool CHttpClient::Append(const BYTE* data, int size)
{
    if (size <= 0)
        return true;
    // Subtracting keeps the sum from overflowing an int. The limit is 8388608, so a chunk of 4096
    // still fits at a length of 8384512 and is refused whole at 8384513.
    if (m_length > MaxBody - size)
        return false;
    // The vector only grows here, so m_length and not its size tells how much of it is reply.
    if (size_t(m_length) + size > m_body.size())
        m_body.resize(size_t(m_length) + size);
    memcpy(m_body.data() + m_length, data, size);
    m_length += size;
    return true;
}

int CHttpClient::Get(const char* url, const char* user, const char* password, std::string* errorText,
                     DWORD timeout)
{
    std::lock_guard<std::recursive_timed_mutex> requestLock(m_requestLock);
    m_errorCode = 0;
    auto fail = [&](const std::string& text) {
        if (errorText != nullptr)
            *errorText = text;
    };
    m_status = 0;
    m_length = 0;
    if (url == nullptr)
    {
        m_errorCode = ERROR_INVALID_PARAMETER;
        fail("CrackUrl not http protocol");
        return 0;
    }
    // Zero-filled and copied one byte short, so the text stays terminated; an address over 2047
    // characters is cut.
    char buffer[UrlBufferSize] = {};
    strncpy(buffer, url, UrlBufferSize - 1);
    char canonical[UrlBufferSize] = {};
    DWORD canonicalLength = UrlBufferSize;
    if (InternetCanonicalizeUrlA(buffer, canonical, &canonicalLength, ICU_BROWSER_MODE))
        memcpy(buffer, canonical, sizeof(buffer));
    buffer[UrlBufferSize - 1] = 0;

    char host[257] = {};
    char path[UrlBufferSize] = {};
    char extra[UrlBufferSize] = {};
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof(parts);
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof(host);
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = sizeof(path);
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = sizeof(extra);
    if (!InternetCrackUrlA(buffer, 0, 0, &parts) ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS))
    {
        m_errorCode = ERROR_INTERNET_UNRECOGNIZED_SCHEME;
        fail("CrackUrl not http protocol");
        return 0;
    }
    // The query was split off above and is put back: "/a" and "?b=1" give "/a?b=1".
    std::string object = std::string(path) + extra;

    {
        std::lock_guard<std::mutex> lock(m_sessionLock);
        if (!m_bOpen)
        {
            m_errorCode = ERROR_INVALID_HANDLE;
            fail("client closed");
            return 0;
        }
    }
    char text[512];
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_NO_UI;
    // An https address is always encrypted, whatever its port.
    if (parts.nScheme == INTERNET_SCHEME_HTTPS)
        flags |= INTERNET_FLAG_SECURE;
    if (!m_request.Send(host, parts.nPort, user, password, object.c_str(), flags, Headers(),
                        HTTP_ADDREQ_FLAG_ADD, timeout, timeout))
    {
        m_errorCode = m_request.GetError();
        // The call that failed picks the wording; the path is cut to 400 characters to fit the
        // 512-byte text.
        if (strcmp(m_request.GetFailedCall(), "InternetConnect") == 0)
            snprintf(text, sizeof(text), "InternetConnect failed[%lu] %s %d", m_errorCode, host, int(parts.nPort));
        else if (strcmp(m_request.GetFailedCall(), "HttpOpenRequest") == 0)
            snprintf(text, sizeof(text), "HttpOpenRequest failed[%lu] %.400s", m_errorCode, path);
        else
            snprintf(text, sizeof(text), "HttpSendRequest failed[%lu]", m_errorCode);
        fail(text);
    }
    else if (DWORD status = m_request.GetStatus())
    {
        BYTE chunk[ReadChunk];
        for (;;)
        {
            DWORD got = 0;
            if (!m_request.Read(chunk, sizeof(chunk), &got))
            {
                // A body cut short is no reply.
                m_errorCode = m_request.GetError();
                snprintf(text, sizeof(text), "InternetReadFile failed[%lu]", m_errorCode);
                fail(text);
                status = 0;
                m_length = 0;
                break;
            }
            // Zero bytes mark the end. A chunk refused by Append also ends the loop, but the
            // status and the part already stored are kept.
            if (got == 0 || !Append(chunk, int(got)))
                break;
        }
        m_status = int(status);
    }
    else
    {
        m_errorCode = GetLastError();
        snprintf(text, sizeof(text), "HttpQueryInfo failed[%lu]", m_errorCode);
        fail(text);
    }
    m_request.CloseRequest();
    // A failed Get thus never reports error 0.
    if (m_status == 0 && m_errorCode == 0)
        m_errorCode = ERROR_INTERNET_CONNECTION_ABORTED;
    // Set last, since closing the request may change the thread's error value.
    SetLastError(m_errorCode);
    return m_status;
}
