#pragma once
// Small HTTP client over WinINet: one GET at a time, waited for on the caller's thread, a list of
// request headers added to every request, status and whole body kept in memory. Close, from any
// thread, ends a running request at once (its request and connection are closed).
#include <windows.h>
#include <wininet.h>

#include "InternetRequest.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CHttpClient
{
public:
    enum { InitialCapacity = 2048, ReadChunk = 4096, UrlBufferSize = 2048 };
    // Largest body kept; the rest of a longer body is dropped (the reply then fails to parse).
    static const int MaxBody = 8 * 1024 * 1024;

    CHttpClient();
    ~CHttpClient();
    CHttpClient(const CHttpClient&) = delete;
    CHttpClient& operator=(const CHttpClient&) = delete;

    int Open();
    // Any thread: a running request fails at once, and every Get fails until Open.
    void Close();

    void SetHeader(const char* name, const char* value);
    void ClearHeaders();
    std::vector<std::pair<std::string, std::string>> Headers() const;

    // Sends a GET; returns the HTTP status, 0 when no whole reply was received (error text set).
    int Get(const char* url, const char* user, const char* password, std::string* errorText,
            DWORD timeout);

    int Status() const { return m_status; }
    DWORD LastErrorCode() const { return m_errorCode; }   // system error of the last failed Get
    int Length() const { return m_length; }
    const BYTE* Data() const { return m_body.data(); }
    void ResetResponse();

    // Requests of one client are serialised; owners hold this around request and read.
    std::recursive_timed_mutex& RequestLock() { return m_requestLock; }

private:
    bool Append(const BYTE* data, int size);

    CInternetRequest m_request;
    BOOL m_bOpen;
    std::vector<BYTE> m_body;
    int m_length;
    int m_status;
    DWORD m_errorCode;
    std::vector<std::pair<std::string, std::string>> m_headers;
    mutable std::mutex m_headerLock;
    std::recursive_timed_mutex m_requestLock;
    std::mutex m_sessionLock;
};
