#pragma once
// Tests that fetch from the download peer: its control pages and the times of the files made.
#include <windows.h>
#include <wininet.h>

#include <ctime>
#include <string>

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
