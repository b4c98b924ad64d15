#include "HttpClient.h"

#include <cstdio>
#include <cstring>

CHttpClient::CHttpClient() : m_session(NULL), m_connect(NULL), m_request(NULL), m_length(0), m_status(0), m_errorCode(0) {}

CHttpClient::~CHttpClient()
{
    Close();
}

int CHttpClient::Open()
{
    std::lock_guard<std::mutex> lock(m_sessionLock);
    if (m_session != NULL)
        return 1;
    m_session = InternetOpenA(NULL, INTERNET_OPEN_TYPE_PRECONFIG, NULL, NULL, INTERNET_FLAG_NO_CACHE_WRITE);
    if (m_session == NULL)
        return 0;
    m_body.assign(InitialCapacity, 0);
    m_length = 0;
    return 1;
}

void CHttpClient::Close()
{
    {
        // Closing the handles makes a request running on another thread fail.
        std::lock_guard<std::mutex> lock(m_sessionLock);
        if (m_request != NULL)
            InternetCloseHandle(m_request);
        m_request = NULL;
        if (m_connect != NULL)
            InternetCloseHandle(m_connect);
        m_connect = NULL;
        if (m_session != NULL)
            InternetCloseHandle(m_session);
        m_session = NULL;
    }
    // The body is freed only when no request uses it (else with the client).
    if (m_requestLock.try_lock())
    {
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
    if (m_length > MaxBody - size)
        return false;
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
    std::string object = std::string(path) + extra;

    HINTERNET session = NULL;
    HINTERNET connect = NULL;
    {
        std::lock_guard<std::mutex> lock(m_sessionLock);
        session = m_session;
        if (session != NULL)
            connect = InternetConnectA(session, host, parts.nPort, user, password, INTERNET_SERVICE_HTTP, 0, 0);
        m_connect = connect;
    }
    char text[512];
    if (connect == NULL)
    {
        m_errorCode = GetLastError();
        snprintf(text, sizeof(text), "InternetConnect failed[%lu] %s %d", m_errorCode, host, int(parts.nPort));
        fail(text);
        return 0;
    }
    if (timeout != 0)
    {
        InternetSetOptionA(connect, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof(timeout));
        InternetSetOptionA(connect, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof(timeout));
    }
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_NO_UI;
    if (parts.nPort == 443)
        flags |= INTERNET_FLAG_SECURE;
    HINTERNET request = HttpOpenRequestA(connect, "GET", object.c_str(), "HTTP/1.0", NULL, NULL, flags, 0);
    {
        std::lock_guard<std::mutex> lock(m_sessionLock);
        if (m_connect != connect && request != NULL)
        {
            // Closed meanwhile.
            InternetCloseHandle(request);
            request = NULL;
        }
        m_request = request;
    }
    if (request == NULL)
    {
        m_errorCode = GetLastError();
        snprintf(text, sizeof(text), "HttpOpenRequest failed[%lu] %.400s", m_errorCode, path);
        fail(text);
    }
    else
    {
        for (const auto& header : Headers())
        {
            std::string line = header.first + ": " + header.second;
            HttpAddRequestHeadersA(request, line.c_str(), DWORD(line.size()), HTTP_ADDREQ_FLAG_ADD);
        }
        if (!HttpSendRequestA(request, NULL, 0, NULL, 0))
        {
            m_errorCode = GetLastError();
            snprintf(text, sizeof(text), "HttpSendRequest failed[%lu]", m_errorCode);
            fail(text);
        }
        else
        {
            char code[64] = {};
            DWORD codeSize = sizeof(code) - 1;
            if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE, code, &codeSize, NULL))
            {
                m_errorCode = GetLastError();
                snprintf(text, sizeof(text), "HttpQueryInfo failed[%lu]", m_errorCode);
                fail(text);
            }
            else
            {
                m_status = atoi(code);
                BYTE chunk[ReadChunk];
                for (;;)
                {
                    DWORD got = 0;
                    if (!InternetReadFile(request, chunk, sizeof(chunk), &got) || got == 0)
                        break;
                    if (!Append(chunk, int(got)))
                        break;
                }
            }
        }
        std::lock_guard<std::mutex> lock(m_sessionLock);
        if (m_request == request)
        {
            InternetCloseHandle(request);
            m_request = NULL;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_sessionLock);
        if (m_connect == connect)
        {
            InternetCloseHandle(connect);
            m_connect = NULL;
        }
    }
    if (m_status == 0 && m_errorCode == 0)
        m_errorCode = ERROR_INTERNET_CONNECTION_ABORTED;
    SetLastError(m_errorCode);
    return m_status;
}
