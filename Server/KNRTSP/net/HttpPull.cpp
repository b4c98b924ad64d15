// HTTP client of the pulls, on WinINet.
#include "net/HttpPull.h"

#include <stdlib.h>
#include <string.h>

#include <new>

#include "base/RTSettings.h"
#include "net/PullReply.h"

CHttpPull::CHttpPull()
    : m_pBody(NULL), m_nCapacity(0), m_nBodyLength(0), m_nMaxBody(CRTSettings().nPullMaxBody),
      m_nMaxTimeMs(CRTSettings().nPullMaxMs), m_nStatus(0)
{
}

CHttpPull::~CHttpPull()
{
    Close();
}

// Does nothing when already open. If the buffer cannot be allocated the request is closed again,
// so an open request implies that a body buffer exists.
int CHttpPull::Open()
{
    if (m_request.IsOpen())
        return 1;
    if (!m_request.Open(0))
        return 0;
    m_pBody = (BYTE*)malloc(InitialBody);
    if (!m_pBody) {
        m_request.Close();
        return 0;
    }
    m_nCapacity = InitialBody;
    m_nBodyLength = 0;
    return 1;
}

void CHttpPull::Close()
{
    // Request headers and limits are kept, so a client opened again sends the same headers.
    m_request.Close();
    free(m_pBody);
    m_pBody = NULL;
    m_nCapacity = 0;
    m_nBodyLength = 0;
}

void CHttpPull::SetMaxBody(int bytes)
{
    // Zero or less selects the configured limit, and anything above MaxBody is cut to it.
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
    // Names are matched with case here, unlike in GetResponseHeader. A repeated name replaces the
    // value and keeps its place in the list.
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
        // AddHeader keeps one entry per name, so the search can stop here. It also must, since
        // erase invalidates the iterator.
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
    // HTTP header names ignore case. The first match wins when a name is repeated.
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
    // The length has to be cleared before ShrinkBody, which leaves a buffer alone while it holds
    // more than InitialBody bytes. Request headers stay for the next pull.
    m_nBodyLength = 0;
    m_nStatus = 0;
    m_responseHeaders.clear();
    ShrinkBody();
}

void CHttpPull::ShrinkBody()
{
    if (m_nCapacity <= KeptBody || m_nBodyLength > InitialBody)
        return;
    // If realloc fails the old block remains valid, so the larger buffer simply stays in use.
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
    // Written as a subtraction because adding the two lengths first could overflow an int.
    if (length > m_nMaxBody - m_nBodyLength)
        return 0;
    int needed = m_nBodyLength + length;
    if (needed > m_nCapacity) {
        int capacity = m_nCapacity > 0 ? m_nCapacity : InitialBody;
        // Doubles up to the limit. With a limit of 1000, a capacity of 300 and 700 bytes needed,
        // it goes to 600 and then straight to 1000. The check above guarantees that the limit is
        // enough.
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

// Returns 200 with the whole body in the buffer, or 0 with status and body length cleared.
// Response headers may remain after a failure, so go by the result.
int CHttpPull::Get(LPCTSTR url, LPCTSTR user, LPCTSTR password, int timeoutMs)
{
    DWORD began = GetTickCount();
    m_nStatus = 0;
    m_nBodyLength = 0;
    m_responseHeaders.clear();
    if (!m_request.IsOpen() || !url || strlen(url) > MaxUrl)
        return 0;

    // The length check above ensures that the copy is not cut off.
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
    // Giving InternetCrackUrl buffers and their sizes makes it copy the parts out as terminated
    // strings, instead of returning pointers into the address.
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
    // Path and query come back separately but are sent as one object name. An address without
    // either asks for the root.
    CString object = CString(path) + extra;
    if (object.IsEmpty())
        object = "/";

    CInternetRequest::HeaderList headers;
    for (const auto& h : m_requestHeaders)
        headers.emplace_back((LPCTSTR)h.first, (LPCTSTR)h.second);
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_NO_UI |
                  INTERNET_FLAG_NO_CACHE_WRITE;
    // An https address is always encrypted, whatever its port.
    if (uc.nScheme == INTERNET_SCHEME_HTTPS)
        flags |= INTERNET_FLAG_SECURE;
    const DWORD timeout = timeoutMs > 0 ? (DWORD)timeoutMs : 0;
    BOOL ok = m_request.Send(host, uc.nPort, user, password, object, flags, headers,
                             HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE, timeout, timeout);
    BOOL atEnd = !ok;   // the body was read to its end (or nothing or a failure came)
    DWORD announced = 0;
    const BOOL hasLength =
        ok && m_request.QueryNumber(HTTP_QUERY_CONTENT_LENGTH, announced);
    if (ok) {
        DWORD code = 0;
        if (m_request.QueryNumber(HTTP_QUERY_STATUS_CODE, code) && code != 200)
            ok = FALSE;
        else
            m_nStatus = 200;
    }
    if (ok) {
        // Copied now because the request is closed before the caller looks at them, for instance
        // through IsGzip.
        for (const auto& h : m_request.QueryHeaders())
            m_responseHeaders.emplace_back(CString(h.first.c_str()), CString(h.second.c_str()));
        // An announced body over the limit is not read at all.
        if (hasLength && announced > (DWORD)m_nMaxBody)
            ok = FALSE;
    }
    if (ok) {
        BYTE chunk[ChunkSize];
        for (;;) {
            // With a time bound no wait goes past it, and only what has arrived is read: a
            // slow sender cannot keep a read waiting for a whole chunk.
            DWORD wait = 0;     // else WinINet's receive time-out
            DWORD want = sizeof chunk;
            if (m_nMaxTimeMs > 0) {
                // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to
                // 0x00000100 is 512 ms. The clock started on entry, so time spent connecting
                // counts too.
                DWORD spent = GetTickCount() - began;
                if (spent >= (DWORD)m_nMaxTimeMs) {
                    ok = FALSE;     // too slow: cut like a body over the limit
                    break;
                }
                // What is left of the limit: with 5000 ms allowed and 1200 spent, the next wait
                // may take 3800.
                wait = (DWORD)m_nMaxTimeMs - spent;
                m_request.SetReadTimeout(wait);
                DWORD available = 0;
                if (!m_request.QueryDataAvailable(&available)) {
                    ok = FALSE;
                    atEnd = TRUE;
                    break;
                }
                // Zero available means the end of the body. The read below then asks for a full
                // chunk, gets nothing and ends the loop.
                if (available > 0 && available < want)
                    want = available;
            }
            m_request.SetReadTimeout(wait);
            DWORD read = 0;
            if (!m_request.Read(chunk, want, &read)) {
                ok = FALSE;     // a cut body is not a reply
                atEnd = TRUE;
                break;
            }
            if (read == 0) {
                atEnd = TRUE;
                break;
            }
            // Fails at the body limit or when memory runs out. atEnd stays false, since bytes may
            // still be waiting.
            if (!AppendBody(chunk, (int)read)) {
                ok = FALSE;
                break;
            }
        }
    }
    // A body cut short of its announced length is not a reply.
    if (ok && hasLength && (DWORD)m_nBodyLength < announced)
        ok = FALSE;
    // Stopping at a limit can leave part of the body unread on the connection, so that case is
    // closed differently from a body read to its end.
    if (atEnd)
        m_request.CloseRequest();
    else
        m_request.CloseUnreadRequest();
    if (ok)
        return m_nStatus;
    m_nStatus = 0;
    m_nBodyLength = 0;
    ShrinkBody();
    return 0;
}

int PullGet(CHttpPull* client, LPCTSTR url, CPullReply* reply, int timeoutMs)
{
    if (!client || !reply)
        return 0;
    int result = 0;
    // Nothing here unpacks gzip, so such a reply is refused like a failed pull.
    if (client->Get(url, NULL, NULL, timeoutMs) == 200 && !client->IsGzip()) {
        int length = client->GetBodyLength();
        // One extra byte for the closing zero, which lets the body be read as text. The size is
        // widened first so that adding 1 cannot overflow.
        char* buffer = new (std::nothrow) char[(size_t)length + 1];
        if (buffer) {
            if (length > 0)
                memcpy(buffer, client->GetBody(), length);
            buffer[length] = 0;
            // The reply owns the buffer once Set succeeds; otherwise it is freed here. The result
            // of 1 says that a body arrived and was copied, not that Set accepted it.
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
    // Works on bytes, so the two halves of a Big5 character are judged separately. Unsigned values
    // keep the hex index in range: 0xA4 becomes %A4. Characters such as & and = are escaped, so
    // "A&B" gives A%26B and cannot start a new parameter.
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
    // Parameters are named by the letters a to z, so values past the 26th are dropped.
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
    // Shows two characters only when at least six stay hidden: "abcdefghij" becomes ab***(10),
    // while "abc" becomes ***(3).
    if (n >= 8)
        out.Format("%s***(%d)", (LPCTSTR)text.Left(2), n);
    else
        out.Format("***(%d)", n);
    return out;
}

// Returns an open client that the caller deletes, or NULL when memory or the request fails.
CHttpPull* NewPullClient(LPCTSTR cookie, int maxBody, int maxTimeMs)
{
    CHttpPull* client = new (std::nothrow) CHttpPull;
    if (!client)
        return NULL;
    if (!client->Open()) {
        delete client;
        return NULL;
    }
    // AddHeader silently drops a value with a line break, so such a cookie would not be sent at
    // all.
    client->AddHeader("KN-COOKIE", cookie ? cookie : "");
    client->SetMaxBody(maxBody);
    // Zero or less keeps the configured time limit that the constructor has set.
    if (maxTimeMs > 0)
        client->SetMaxTime(maxTimeMs);
    return client;
}
