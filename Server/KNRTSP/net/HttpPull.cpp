// HTTP client of the pulls, on WinINet.
#include "net/HttpPull.h"

#include <stdlib.h>
#include <string.h>

#include <new>

#include "base/RTSettings.h"
#include "net/PullReply.h"

// A request whose body was not read to its end is closed on a thread of its own: WinINet
// under Wine reads the rest of a chunked body when the handle goes, for as long as the server
// sends. The thread keeps this module loaded until it is done; past MaxClosers of them the
// request is closed in place.
static volatile LONG g_nClosers = 0;

struct RTCutRequest
{
    HINTERNET request;
    HINTERNET connect;
    HMODULE module;
};

static DWORD WINAPI CloseCutProc(void* arg)
{
    RTCutRequest cut = *(RTCutRequest*)arg;
    delete (RTCutRequest*)arg;
    InternetCloseHandle(cut.request);
    InternetCloseHandle(cut.connect);
    InterlockedDecrement(&g_nClosers);
    FreeLibraryAndExitThread(cut.module, 0);
    return 0;
}

static BOOL CloseInBackground(HINTERNET request, HINTERNET connect)
{
    if (InterlockedIncrement(&g_nClosers) > CHttpPull::MaxClosers) {
        InterlockedDecrement(&g_nClosers);
        return FALSE;
    }
    HMODULE module = NULL;
    RTCutRequest* cut = NULL;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, (LPCSTR)&g_nClosers, &module)) {
        cut = new (std::nothrow) RTCutRequest{request, connect, module};
        HANDLE thread = cut ? CreateThread(NULL, 64 * 1024, CloseCutProc, cut,
                                           STACK_SIZE_PARAM_IS_A_RESERVATION, NULL)
                            : NULL;
        if (thread) {
            CloseHandle(thread);
            return TRUE;
        }
        delete cut;
        FreeLibrary(module);
    }
    InterlockedDecrement(&g_nClosers);
    return FALSE;
}

int CHttpPull::GetClosers()
{
    return (int)InterlockedCompareExchange(&g_nClosers, 0, 0);
}

CHttpPull::CHttpPull()
    : m_hSession(NULL), m_pDecoder(NULL), m_pBody(NULL), m_nCapacity(0), m_nBodyLength(0),
      m_nMaxBody(CRTSettings().nPullMaxBody), m_nMaxTimeMs(CRTSettings().nPullMaxMs), m_nStatus(0)
{
}

CHttpPull::~CHttpPull()
{
    Close();
}

int CHttpPull::Open()
{
    if (m_hSession)
        return 1;
    m_hSession = InternetOpenA(NULL, INTERNET_OPEN_TYPE_PRECONFIG, NULL, NULL, 0);
    if (!m_hSession)
        return 0;
    m_pBody = (BYTE*)malloc(InitialBody);
    if (!m_pBody) {
        InternetCloseHandle(m_hSession);
        m_hSession = NULL;
        return 0;
    }
    m_nCapacity = InitialBody;
    m_nBodyLength = 0;
    return 1;
}

void CHttpPull::Close()
{
    if (m_hSession) {
        InternetCloseHandle(m_hSession);
        m_hSession = NULL;
    }
    free(m_pBody);
    m_pBody = NULL;
    m_nCapacity = 0;
    m_nBodyLength = 0;
}

void CHttpPull::SetMaxBody(int bytes)
{
    if (bytes <= 0)
        bytes = CRTSettings().nPullMaxBody;
    m_nMaxBody = bytes > MaxBody ? MaxBody : bytes;
}

static BOOL HasLineBreak(LPCTSTR text)
{
    return strchr(text, '\r') != NULL || strchr(text, '\n') != NULL;
}

void CHttpPull::AddHeader(LPCTSTR name, LPCTSTR value)
{
    if (!name || !*name)
        return;
    if (!value)
        value = "";
    // A line break would let a value add headers of its own.
    if (HasLineBreak(name) || HasLineBreak(value) || strchr(name, ':'))
        return;
    for (auto& h : m_requestHeaders) {
        if (h.first == name) {
            h.second = value;
            return;
        }
    }
    m_requestHeaders.emplace_back(CString(name), CString(value));
}

void CHttpPull::RemoveHeader(LPCTSTR name)
{
    if (!name)
        return;
    for (auto it = m_requestHeaders.begin(); it != m_requestHeaders.end(); ++it) {
        if (it->first == name) {
            m_requestHeaders.erase(it);
            return;
        }
    }
}

CString CHttpPull::GetHeader(LPCTSTR name) const
{
    for (const auto& h : m_requestHeaders)
        if (name && h.first == name)
            return h.second;
    return CString();
}

CString CHttpPull::GetResponseHeader(LPCTSTR name) const
{
    for (const auto& h : m_responseHeaders)
        if (name && h.first.CompareNoCase(name) == 0)
            return h.second;
    return CString();
}

BOOL CHttpPull::IsGzip() const
{
    CString enc = GetResponseHeader("Content-Encoding");
    enc.MakeLower();
    return enc.Find("gzip") >= 0;
}

void CHttpPull::Reset()
{
    m_nBodyLength = 0;
    m_nStatus = 0;
    m_responseHeaders.clear();
    ShrinkBody();
}

void CHttpPull::ShrinkBody()
{
    if (m_nCapacity <= KeptBody || m_nBodyLength > InitialBody)
        return;
    BYTE* block = (BYTE*)realloc(m_pBody, InitialBody);
    if (block) {
        m_pBody = block;
        m_nCapacity = InitialBody;
    }
}

int CHttpPull::AppendBody(const BYTE* data, int length)
{
    if (length <= 0)
        return 1;
    if (length > m_nMaxBody - m_nBodyLength)
        return 0;
    int needed = m_nBodyLength + length;
    if (needed > m_nCapacity) {
        int capacity = m_nCapacity > 0 ? m_nCapacity : InitialBody;
        while (capacity < needed)
            capacity = capacity > m_nMaxBody / 2 ? m_nMaxBody : capacity * 2;
        BYTE* block = (BYTE*)realloc(m_pBody, capacity);
        if (!block)
            return 0;
        m_pBody = block;
        m_nCapacity = capacity;
    }
    memcpy(m_pBody + m_nBodyLength, data, length);
    m_nBodyLength = needed;
    return 1;
}

void CHttpPull::ReadResponseHeaders(HINTERNET request)
{
    m_responseHeaders.clear();
    std::vector<char> raw(1024);
    DWORD size = (DWORD)raw.size();
    if (!HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, raw.data(), &size, NULL)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0 || size > MaxHeaders)
            return;
        raw.resize(size + 1);
        size = (DWORD)raw.size();
        if (!HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, raw.data(), &size, NULL))
            return;
    }
    size = size < raw.size() ? size : (DWORD)raw.size() - 1;
    raw[size] = 0;
    const char* p = raw.data();
    const char* end = p + size;
    while (p < end) {
        const char* eol = strstr(p, "\r\n");
        const char* lineEnd = eol ? eol : end;
        const char* colon = (const char*)memchr(p, ':', lineEnd - p);
        if (colon && colon != p && colon + 1 < lineEnd && colon[1] == ' ')
            m_responseHeaders.emplace_back(CString(p, (int)(colon - p)),
                                           CString(colon + 2, (int)(lineEnd - colon - 2)));
        if (!eol)
            break;
        p = eol + 2;
    }
}

int CHttpPull::Get(LPCTSTR url, LPCTSTR user, LPCTSTR password, int timeoutMs)
{
    DWORD began = GetTickCount();
    m_nStatus = 0;
    m_nBodyLength = 0;
    m_responseHeaders.clear();
    if (!m_hSession || !url || strlen(url) > MaxUrl)
        return 0;

    char copy[MaxUrl + 1];
    lstrcpynA(copy, url, sizeof copy);
    char canonical[INTERNET_MAX_URL_LENGTH + 1];
    DWORD canonicalLength = sizeof canonical;
    if (!InternetCanonicalizeUrlA(copy, canonical, &canonicalLength, ICU_BROWSER_MODE))
        return 0;

    // The query keeps its escapes as they are: decoding them would let a value add
    // parameters of its own.
    char host[INTERNET_MAX_HOST_NAME_LENGTH + 1];
    char path[INTERNET_MAX_URL_LENGTH + 1];
    char extra[INTERNET_MAX_URL_LENGTH + 1];
    URL_COMPONENTSA uc;
    memset(&uc, 0, sizeof uc);
    uc.dwStructSize = sizeof uc;
    uc.lpszHostName = host;
    uc.dwHostNameLength = sizeof host;
    uc.lpszUrlPath = path;
    uc.dwUrlPathLength = sizeof path;
    uc.lpszExtraInfo = extra;
    uc.dwExtraInfoLength = sizeof extra;
    if (!InternetCrackUrlA(canonical, 0, 0, &uc))
        return 0;
    if (uc.nScheme != INTERNET_SCHEME_HTTP && uc.nScheme != INTERNET_SCHEME_HTTPS)
        return 0;
    CString object = CString(path) + extra;
    if (object.IsEmpty())
        object = "/";

    HINTERNET hConnect = InternetConnectA(m_hSession, host, uc.nPort, user, password,
                                          INTERNET_SERVICE_HTTP, 0, 0);
    if (!hConnect)
        return 0;
    if (timeoutMs > 0) {
        DWORD t = (DWORD)timeoutMs;
        InternetSetOptionA(hConnect, INTERNET_OPTION_CONNECT_TIMEOUT, &t, sizeof t);
        InternetSetOptionA(hConnect, INTERNET_OPTION_RECEIVE_TIMEOUT, &t, sizeof t);
    }
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_NO_UI |
                  INTERNET_FLAG_NO_CACHE_WRITE;
    if (uc.nPort == 443)
        flags |= INTERNET_FLAG_SECURE;
    HINTERNET hRequest =
        HttpOpenRequestA(hConnect, "GET", object, "HTTP/1.0", NULL, NULL, flags, 0);
    if (!hRequest) {
        InternetCloseHandle(hConnect);
        return 0;
    }
    if (timeoutMs > 0) {
        // Set on the request too: not every WinINet passes the connection's values on.
        DWORD t = (DWORD)timeoutMs;
        InternetSetOptionA(hRequest, INTERNET_OPTION_CONNECT_TIMEOUT, &t, sizeof t);
        InternetSetOptionA(hRequest, INTERNET_OPTION_RECEIVE_TIMEOUT, &t, sizeof t);
    }
    for (const auto& h : m_requestHeaders) {
        CString line;
        line.Format("%s: %s", (LPCTSTR)h.first, (LPCTSTR)h.second);
        HttpAddRequestHeadersA(hRequest, line, (DWORD)-1,
                               HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE);
    }

    int result = 0;
    BOOL atEnd = FALSE;     // the body was read to its end (or the connection failed)
    if (HttpSendRequestA(hRequest, NULL, 0, NULL, 0)) {
        DWORD code = 0;
        DWORD size = sizeof code;
        BOOL ok = TRUE;
        if (HttpQueryInfoA(hRequest, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &code,
                           &size, NULL)) {
            if (code != 200)
                ok = FALSE;
            else
                m_nStatus = 200;
        }
        if (ok) {
            ReadResponseHeaders(hRequest);
            // An announced body over the limit is not read at all.
            DWORD announced = 0;
            DWORD size2 = sizeof announced;
            if (HttpQueryInfoA(hRequest, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER,
                               &announced, &size2, NULL) &&
                announced > (DWORD)m_nMaxBody)
                ok = FALSE;
        }
        if (ok) {
            BYTE chunk[ChunkSize];
            for (;;) {
                if (m_nMaxTimeMs > 0 && GetTickCount() - began > (DWORD)m_nMaxTimeMs) {
                    ok = FALSE;     // too slow: cut like a body over the limit
                    break;
                }
                // with a time bound only what has arrived is read, so that a slow sender
                // cannot keep one read waiting for a whole chunk
                DWORD want = sizeof chunk;
                DWORD available = 0;
                if (m_nMaxTimeMs > 0 && InternetQueryDataAvailable(hRequest, &available, 0, 0) &&
                    available > 0 && available < want)
                    want = available;
                DWORD read = 0;
                if (!InternetReadFile(hRequest, chunk, want, &read)) {
                    ok = FALSE;     // a cut body is not a reply
                    atEnd = TRUE;
                    break;
                }
                if (read == 0) {
                    atEnd = TRUE;
                    break;
                }
                if (!AppendBody(chunk, (int)read)) {
                    ok = FALSE;
                    break;
                }
            }
        }
        if (ok) {
            // A body cut short of its announced length is not a reply.
            DWORD announced = 0;
            DWORD size2 = sizeof announced;
            if (HttpQueryInfoA(hRequest, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER,
                               &announced, &size2, NULL) &&
                (DWORD)m_nBodyLength < announced)
                ok = FALSE;
        }
        if (ok) {
            result = m_nStatus;
        } else {
            m_nStatus = 0;
            m_nBodyLength = 0;
            ShrinkBody();
        }
    } else {
        atEnd = TRUE;       // nothing was received
    }
    if (atEnd || !CloseInBackground(hRequest, hConnect)) {
        InternetCloseHandle(hRequest);
        InternetCloseHandle(hConnect);
    }
    return result;
}

int PullGet(CHttpPull* client, LPCTSTR url, CPullReply* reply, int timeoutMs)
{
    if (!client || !reply)
        return 0;
    int result = 0;
    if (client->Get(url, NULL, NULL, timeoutMs) == 200 && !client->IsGzip()) {
        int length = client->GetBodyLength();
        char* buffer = new (std::nothrow) char[(size_t)length + 1];
        if (buffer) {
            if (length > 0)
                memcpy(buffer, client->GetBody(), length);
            buffer[length] = 0;
            if (!reply->Set(buffer, length))
                delete[] buffer;
            result = 1;
        }
    }
    client->Reset();
    return result;
}

CString EncodePullValue(LPCTSTR value)
{
    static const char hex[] = "0123456789ABCDEF";
    CString out;
    if (!value)
        return out;
    for (const unsigned char* p = (const unsigned char*)value; *p; ++p) {
        unsigned char c = *p;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            strchr("_~,;:|-.", c)) {
            out += (char)c;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

CString BuildPullUrl(LPCTSTR host, LPCTSTR name, int kind, const CStringArray& params)
{
    CString url;
    url.Format("http://%s/%s%s?x=%d", host ? host : "", name ? name : "", ".knrt", kind);
    INT_PTR count = params.GetSize();
    if (count > 26)
        count = 26;
    for (INT_PTR i = 0; i < count; ++i) {
        CString part;
        part.Format("&%c=%s", (char)('a' + i), (LPCTSTR)EncodePullValue(params[i]));
        url += part;
    }
    return url;
}

CString MaskSecret(LPCTSTR secret)
{
    CString text(secret ? secret : "");
    int n = text.GetLength();
    CString out;
    if (n >= 8)
        out.Format("%s***(%d)", (LPCTSTR)text.Left(2), n);
    else
        out.Format("***(%d)", n);
    return out;
}

CHttpPull* NewPullClient(LPCTSTR cookie, int maxBody, int maxTimeMs)
{
    CHttpPull* client = new (std::nothrow) CHttpPull;
    if (!client)
        return NULL;
    if (!client->Open()) {
        delete client;
        return NULL;
    }
    client->AddHeader("KN-COOKIE", cookie ? cookie : "");
    client->SetMaxBody(maxBody);
    if (maxTimeMs > 0)
        client->SetMaxTime(maxTimeMs);
    return client;
}
