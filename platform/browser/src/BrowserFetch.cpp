/*
 * Fetches one page over HTTP or HTTPS with WinINet and hands it back as UTF-16 text, and builds
 * the HTML shown when that fails. BrowserFetch runs in one pass: split the address, connect, send,
 * check the sizes, read the body, then decode it with the code page that CodePageOf picks. Each
 * failure leaves a short reason in the result, which the caller can put into BrowserErrorPage. The
 * session belongs to the caller and is not closed here.
 */
#include "BrowserFetch.h"
#include "BrowserDocument.h"

#include <cwchar>

namespace
{
// Closes its handle on leaving scope, so the early returns in BrowserFetch need no cleanup. The
// request is declared after the connection and is therefore closed before it. Copying is deleted
// because two owners would close one handle twice.
class CHandle
{
public:
    explicit CHandle(HINTERNET h) : m_h(h) {}
    ~CHandle()
    {
        if (m_h) InternetCloseHandle(m_h);
    }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    HINTERNET Get() const { return m_h; }

private:
    HINTERNET m_h;
};

std::wstring LowerAscii(std::wstring text)
{
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z') c = (wchar_t)(c - L'A' + L'a');
    return text;
}

std::wstring ErrorText(DWORD code)
{
    wchar_t buf[64];
    swprintf(buf, 64, L"error %lu", (unsigned long)code);
    return buf;
}

// The charset in the Content-Type header wins over one in the page. With charset="UTF-8" in the
// header, the text after the 8 characters of "charset=" is "utf-8" in quotes; the leading quote is
// stripped and the first 5 characters match, giving CP_UTF8. Prefix comparison lets trailing
// quotes or parameters pass. An unknown or absent charset falls back to the system's ANSI code
// page.
UINT CodePageOf(const std::wstring& contentType, const std::string& body)
{
    std::wstring type = LowerAscii(contentType);
    size_t at = type.find(L"charset=");
    std::wstring charset;
    if (at != std::wstring::npos) {
        charset = type.substr(at + 8);
    } else {
        // A <meta charset> within the page's first bytes.
        std::string head = body.substr(0, 2048);
        for (char& c : head)
            if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        const size_t m = head.find("charset=");
        if (m != std::string::npos)
            for (size_t i = m + 8; i < head.size() && head[i] != '"' && head[i] != '\'' && head[i] != '>' &&
                                   head[i] != ';' && head[i] != ' ';
                 ++i)
                charset += (wchar_t)(unsigned char)head[i];
    }
    while (!charset.empty() && (charset[0] == L'"' || charset[0] == L' ')) charset.erase(0, 1);
    if (charset.compare(0, 5, L"utf-8") == 0 || charset.compare(0, 4, L"utf8") == 0) return CP_UTF8;
    if (charset.compare(0, 4, L"big5") == 0) return 950;
    return CP_ACP;
}
} // namespace

const wchar_t* BrowserErrorTitle()
{
    return L"無法顯示網頁";
}

std::wstring BrowserErrorPage(const std::wstring& url, const std::wstring& reason)
{
    return std::wstring(L"<html><head><title>") + BrowserErrorTitle() + L"</title></head><body><h1>" +
           BrowserErrorTitle() + L"</h1><p>" + CBrowserDocument::Escape(url, false) + L"</p><p>" +
           CBrowserDocument::Escape(reason, false) + L"</p></body></html>";
}

// Resets the result first, so nothing survives from an earlier use. The status is filled in even
// when the server's answer counts as a failure; the text is set only on success. A non-empty post
// turns the request into a POST.
bool BrowserFetch(HINTERNET session, const std::wstring& url, const std::wstring& headers,
                  const std::vector<BYTE>& post, BrowserFetchResult* out, size_t maxBytes)
{
    *out = BrowserFetchResult();
    if (!session) {
        out->error = L"no Internet session";
        return false;
    }
    URL_COMPONENTSW parts = {};
    parts.dwStructSize = sizeof(parts);
    wchar_t host[256] = L"", path[4096] = L"", extra[4096] = L"";
    parts.lpszHostName = host;
    parts.dwHostNameLength = 256;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = 4096;
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = 4096;
    // Refusing 4096 characters or more keeps the path and the extra part, each no longer than the
    // address, within their buffers with the terminator.
    if (url.size() >= 4096 || !InternetCrackUrlW(url.c_str(), (DWORD)url.size(), 0, &parts) ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) || host[0] == 0) {
        out->error = L"not an http or https address";
        return false;
    }
    CHandle connection(InternetConnectW(session, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection.Get()) {
        out->error = ErrorText(GetLastError());
        return false;
    }
    // The extra part carries the query, so an empty path with "?q=1" asks for "/?q=1".
    std::wstring object = std::wstring(path[0] ? path : L"/") + extra;
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI;
    if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
    CHandle request(HttpOpenRequestW(connection.Get(), post.empty() ? L"GET" : L"POST", object.c_str(), nullptr,
                                     nullptr, nullptr, flags, 0));
    if (!request.Get()) {
        out->error = ErrorText(GetLastError());
        return false;
    }
    // The default type is appended directly after the caller's headers, so those must end with a
    // line break when there is post data without a type.
    std::wstring allHeaders = headers;
    if (!post.empty() && LowerAscii(headers).find(L"content-type:") == std::wstring::npos)
        allHeaders += L"Content-Type: application/x-www-form-urlencoded\r\n";
    if (!HttpSendRequestW(request.Get(), allHeaders.empty() ? nullptr : allHeaders.c_str(), (DWORD)allHeaders.size(),
                          post.empty() ? nullptr : const_cast<BYTE*>(post.data()), (DWORD)post.size())) {
        out->error = ErrorText(GetLastError());
        return false;
    }
    DWORD status = 0, cb = sizeof(status);
    HttpQueryInfoW(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &cb, nullptr);
    out->status = status;
    wchar_t type[256] = L"";
    cb = sizeof(type);
    if (!HttpQueryInfoW(request.Get(), HTTP_QUERY_CONTENT_TYPE, type, &cb, nullptr)) type[0] = 0;
    // A declared length over the bound is refused before anything is read.
    DWORD length = 0;
    cb = sizeof(length);
    if (HttpQueryInfoW(request.Get(), HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &cb, nullptr) &&
        length > maxBytes) {
        out->error = L"the page is larger than the browser takes";
        return false;
    }
    std::string body;
    char buf[16384];
    for (;;) {
        DWORD got = 0;
        if (!InternetReadFile(request.Get(), buf, sizeof(buf), &got)) {
            out->error = ErrorText(GetLastError());
            return false;
        }
        if (got == 0) break;
        // Checked before appending, so the body never grows past maxBytes even when no length was
        // declared.
        if (body.size() + got > maxBytes) {
            out->error = L"the page is larger than the browser takes";
            return false;
        }
        body.append(buf, got);
    }
    if (status < 200 || status >= 300) {
        out->error = L"the server answered " + std::to_wstring(status);
        return false;
    }
    const UINT cp = CodePageOf(type, body);
    if (!body.empty()) {
        // The first call only measures. The explicit length means no terminator is counted, so the
        // text gets exactly n characters.
        int n = MultiByteToWideChar(cp, 0, body.data(), (int)body.size(), nullptr, 0);
        if (n > 0) {
            out->text.resize(n);
            MultiByteToWideChar(cp, 0, body.data(), (int)body.size(), &out->text[0], n);
        }
    }
    out->ok = true;
    return true;
}
