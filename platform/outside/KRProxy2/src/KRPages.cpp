/*
 * Posts forms over WinINet and takes the tab-separated replies apart. KRFormBody builds the body,
 * KRPostForm sends it and collects status and reply text, and KRParseReply turns that text into
 * KRReplyLine objects that are asked by key. The functions keep no state between calls; the caller
 * carries the text from one to the next. KRPostForm succeeds for any HTTP status once the reply is
 * read, so the caller has to check the status before parsing.
 */
#include "KRPages.h"

#include <UrlEncoder.h>

#include <windows.h>
#include <wininet.h>

#include <cstdlib>
#include <cstring>

namespace {

// Takes digits of either case; -1 marks any other character, which Unescape uses to recognise a
// broken escape.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Decodes %XX into single bytes and copies everything else, broken escapes and '+' included:
// "%41%zz+" becomes "A%zz+".
std::string Unescape(const std::string& strIn)
{
    std::string strOut;
    strOut.reserve(strIn.size());
    for (size_t i = 0; i < strIn.size(); i++)
    {
        // The length test comes first, so that both digits exist before they are read; a '%' among
        // the last two characters is copied as it is.
        if (strIn[i] == '%' && i + 2 < strIn.size() && HexValue(strIn[i + 1]) >= 0 && HexValue(strIn[i + 2]) >= 0)
        {
            strOut += (char)(HexValue(strIn[i + 1]) * 16 + HexValue(strIn[i + 2]));
            i += 2;
        }
        else
            strOut += strIn[i];
    }
    return strOut;
}

// An Internet handle closed when it goes out of scope.
struct CNetHandle
{
    // NULL when the open call failed; the destructor then closes nothing. Do not copy the struct,
    // since each copy would close the same handle.
    HINTERNET h;
    explicit CNetHandle(HINTERNET hIn) : h(hIn) {}
    ~CNetHandle()
    {
        if (h != NULL)
            ::InternetCloseHandle(h);
    }
};

} // namespace

// Uses find, as operator[] would insert the missing key and is not available on a const map.
std::string KRReplyLine::Get(const char* pszKey) const
{
    const auto it = values.find(pszKey);
    return it == values.end() ? std::string() : it->second;
}

// A missing key and a text that is no number both give 0, the same as a real "0".
int KRReplyLine::GetInt(const char* pszKey) const
{
    return atoi(Get(pszKey).c_str());
}

// For example, "ok<TAB>id=7<TAB>name=a%09b" gives the kind "ok", id "7" and a name with a tab
// inside. Lines may end in LF or CRLF, and the last one needs no ending.
std::vector<KRReplyLine> KRParseReply(const std::string& strReply, size_t nMaxLines)
{
    std::vector<KRReplyLine> lines;
    size_t nPos = 0;
    while (nPos < strReply.size() && lines.size() < nMaxLines)
    {
        size_t nEnd = strReply.find('\n', nPos);
        if (nEnd == std::string::npos)
            nEnd = strReply.size();
        std::string strLine = strReply.substr(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.pop_back();
        if (strLine.empty())
            continue;
        KRReplyLine line;
        size_t nField = 0;
        bool bFirst = true;
        // With <= a line ending in a tab yields one last empty field, which is skipped below.
        // After the final field nField is size + 1, which ends the loop.
        while (nField <= strLine.size())
        {
            size_t nTab = strLine.find('\t', nField);
            if (nTab == std::string::npos)
                nTab = strLine.size();
            const std::string strField = strLine.substr(nField, nTab - nField);
            nField = nTab + 1;
            if (bFirst)
            {
                line.strKind = strField;
                bFirst = false;
                continue;
            }
            const size_t nEq = strField.find('=');
            if (nEq == std::string::npos || nEq == 0)
                continue;
            // Split first and unescape afterwards, so an escaped tab or line break stays part of
            // its value. Only the first '=' separates: "q=a=b" gives "a=b". A repeated key keeps
            // its last value.
            line.values[strField.substr(0, nEq)] = Unescape(strField.substr(nEq + 1));
        }
        lines.push_back(line);
    }
    return lines;
}

// Only the values are escaped; field names go out as given and must need no escaping.
std::string KRFormBody(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string strBody;
    for (const auto& field : fields)
    {
        // The encoder's buffer is wiped before it is freed, as it holds a copy of the value. A
        // NULL result sends the field with an empty value.
        char* pszValue = CUrlEncoder::Encode(field.second.c_str());
        if (!strBody.empty())
            strBody += '&';
        strBody += field.first + '=' + (pszValue != NULL ? pszValue : "");
        if (pszValue != NULL)
        {
            ::SecureZeroMemory(pszValue, strlen(pszValue));
            CUrlEncoder::Free(pszValue);
        }
    }
    return strBody;
}

// On false, nStatus and strReply may already hold part of an answer, so use them only after true.
bool KRPostForm(const std::string& strBase, const char* pszPage, const std::string& strBody, int& nStatus,
                std::string& strReply)
{
    nStatus = 0;
    strReply.clear();
    const std::string strUrl = strBase + pszPage;
    char szHost[256] = "";
    char szPath[2048] = "";
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof(parts);
    // With buffers and their sizes given, InternetCrackUrlA copies host and path into them, and
    // fails when one does not fit.
    parts.lpszHostName = szHost;
    parts.dwHostNameLength = sizeof(szHost);
    parts.lpszUrlPath = szPath;
    parts.dwUrlPathLength = sizeof(szPath);
    if (!::InternetCrackUrlA(strUrl.c_str(), 0, 0, &parts))
        return false;
    // The handles are closed in reverse order of creation: request, connection, session.
    CNetHandle session(::InternetOpenA("KRProxy2", INTERNET_OPEN_TYPE_DIRECT, NULL, NULL, 0));
    if (session.h == NULL)
        return false;
    CNetHandle connection(
        ::InternetConnectA(session.h, szHost, parts.nPort, NULL, NULL, INTERNET_SERVICE_HTTP, 0, 0));
    if (connection.h == NULL)
        return false;
    DWORD dwFlags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_COOKIES;
    if (parts.nScheme == INTERNET_SCHEME_HTTPS)
        dwFlags |= INTERNET_FLAG_SECURE;
    CNetHandle request(::HttpOpenRequestA(connection.h, "POST", szPath, NULL, NULL, NULL, dwFlags, 0));
    if (request.h == NULL)
        return false;
    static const char kHeaders[] = "Content-Type: application/x-www-form-urlencoded\r\n";
    if (!::HttpSendRequestA(request.h, kHeaders, (DWORD)strlen(kHeaders), (LPVOID)strBody.data(),
                            (DWORD)strBody.size()))
        return false;
    DWORD dwStatus = 0;
    DWORD dwSize = sizeof(dwStatus);
    // The number flag makes WinINet write a DWORD instead of text, hence the size passed along.
    if (!::HttpQueryInfoA(request.h, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatus, &dwSize, NULL))
        return false;
    nStatus = (int)dwStatus;
    // A reply of the trading layer is small; more than 4 MiB is no reply of it.
    const size_t kMaxReply = 4u << 20;
    char buffer[4096];
    for (;;)
    {
        DWORD dwRead = 0;
        if (!::InternetReadFile(request.h, buffer, sizeof(buffer), &dwRead))
            return false;
        // A successful read of 0 bytes marks the end of the reply.
        if (dwRead == 0)
            break;
        // Tested before appending, so the reply text never grows beyond the limit.
        if (strReply.size() + dwRead > kMaxReply)
            return false;
        strReply.append(buffer, dwRead);
    }
    return true;
}
