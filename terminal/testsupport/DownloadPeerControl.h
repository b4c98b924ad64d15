#pragma once
// Tests that fetch from the download peer: its control pages and the times of the files made.
#include <windows.h>
#include <wininet.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <PeerProcess.h>

// GET of /_peer/<command> on the peer; the answer's body (empty when none).
inline std::string DownloadPeerControl(const CPeerProcess& peer, const std::string& command)
{
    std::string body;
    HINTERNET session = InternetOpenA("ovkterm_tests", INTERNET_OPEN_TYPE_DIRECT, NULL, NULL, 0);
    if (session == NULL)
        return body;
    std::string url = "http://" + peer.HostPort() + "/_peer/" + command;
    HINTERNET request =
        InternetOpenUrlA(session, url.c_str(), NULL, 0, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0);
    if (request != NULL) {
        char buffer[4096];
        DWORD read = 0;
        while (InternetReadFile(request, buffer, sizeof(buffer), &read) && read > 0)
            body.append(buffer, read);
        InternetCloseHandle(request);
    }
    InternetCloseHandle(session);
    return body;
}

// A query value %-escaped for the peers' control pages.
inline std::string PeerQueryEscape(const std::string& text)
{
    std::string out;
    char hex[4];
    for (unsigned char c : text)
    {
        if (isalnum(c) || c == '-' || c == '_' || c == '.')
            out += (char)c;
        else
        {
            snprintf(hex, sizeof(hex), "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// The login peer's recorded requests of a page, each line "\tkey=value\t...\t".
inline std::vector<std::string> PeerRequestsOf(const CPeerProcess& peer, const char* pszPage)
{
    std::vector<std::string> lines;
    const std::string all = DownloadPeerControl(peer, "requests");
    size_t pos = 0;
    while (pos < all.size())
    {
        size_t end = all.find('\n', pos);
        if (end == std::string::npos)
            end = all.size();
        const std::string line = "\t" + all.substr(pos, end - pos) + "\t";
        if (line.find(std::string("\tpage=") + pszPage + "\t") != std::string::npos)
            lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

// Last-modified time of a file in seconds since 1970; -1 when it cannot be read.
inline time_t FileWriteTime(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    ULARGE_INTEGER v;
    v.LowPart = data.ftLastWriteTime.dwLowDateTime;
    v.HighPart = data.ftLastWriteTime.dwHighDateTime;
    return static_cast<time_t>((v.QuadPart - 116444736000000000ULL) / 10000000ULL);
}
