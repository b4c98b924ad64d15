#pragma once
// HTTP client of the pulls (WinINet), the pull URL and the pull call.
#include <afx.h>
#include <afxcoll.h>
#include <wininet.h>

#include "InternetRequest.h"

#include <string>
#include <utility>
#include <vector>

class CPullReply;

class CHttpPull
{
public:
    enum { InitialBody = 2048, ChunkSize = 4096, MaxUrl = 2047 };
    // Largest body limit that can be set (the response-header block taken is bounded by
    // CInternetRequest::MaxHeaderText).
    enum { MaxBody = 64 * 1024 * 1024 };
    // A body buffer grown past this is given back after the request.
    enum { KeptBody = 64 * 1024 };

    CHttpPull();
    ~CHttpPull();

    // Internet session (system proxy configuration) and the body buffer.
    int Open();
    void Close();
    BOOL IsOpen() const { return m_request.IsOpen(); }
    // Any thread, while the client lives: a running request fails at once (its request and
    // connection are closed), and so does every later request; its owner then lets the client
    // go.
    void Abort() { m_request.Abort(); }

    // Body limit (the settings' default until set; kept within 1..MaxBody). A longer body,
    // announced or read (chunked or without end), fails the request at the limit.
    void SetMaxBody(int bytes);
    int GetMaxBody() const { return m_nMaxBody; }
    // Longest time a request may take in ms (the settings' default until set; 0 or less: no
    // bound); a reply still arriving then fails the request as one over the limit does.
    void SetMaxTime(int ms) { m_nMaxTimeMs = ms; }
    int GetMaxTime() const { return m_nMaxTimeMs; }

    // Sent with every request. An empty name, or a name or value with a line break, is
    // ignored; the value of a header of the same name (case-sensitive) is replaced.
    void AddHeader(LPCTSTR name, LPCTSTR value);
    void RemoveHeader(LPCTSTR name);
    CString GetHeader(LPCTSTR name) const;

    // GET of an http or https URL of at most MaxUrl characters; the status (200) or 0.
    // Time-out in ms (0: the system's). A reply not read to its end (another status, a body
    // over the limit) ends the call at once: its request is closed in the background.
    int Get(LPCTSTR url, LPCTSTR user, LPCTSTR password, int timeoutMs);

    int GetStatus() const { return m_nStatus; }
    int GetBodyLength() const { return m_nBodyLength; }
    const BYTE* GetBody() const { return m_pBody; }
    // First response header whose name matches ignoring case; empty when none.
    CString GetResponseHeader(LPCTSTR name) const;
    BOOL IsGzip() const;
    // Body length and status to 0, response headers emptied; the body buffer is kept.
    void Reset();
    int GetBodyCapacity() const { return m_nCapacity; }

private:
    int AppendBody(const BYTE* data, int length);
    void ShrinkBody();

    CInternetRequest m_request;
    BYTE* m_pBody;
    int m_nCapacity;
    int m_nBodyLength;
    int m_nMaxBody;
    int m_nMaxTimeMs;
    int m_nStatus;
    std::vector<std::pair<CString, CString>> m_responseHeaders;
    std::vector<std::pair<CString, CString>> m_requestHeaders;

    CHttpPull(const CHttpPull&) = delete;
    CHttpPull& operator=(const CHttpPull&) = delete;
};

// Fetches the URL into the reply: 0 unless the status is 200 and the body is plain (a gzip
// body cannot be decoded); otherwise 1, whether or not the envelope was accepted. The client
// is reset afterwards.
int PullGet(CHttpPull* client, LPCTSTR url, CPullReply* reply, int timeoutMs);

// Query value with everything but letters, digits, "_~" and the protocol's separators
// ",;:|-." percent-encoded.
CString EncodePullValue(LPCTSTR value);

// "http://<host>/<name>.knrt?x=<kind>" and "&a=..." per parameter, at most 26 ('a'..'z').
CString BuildPullUrl(LPCTSTR host, LPCTSTR name, int kind, const CStringArray& params);

// A secret as it may appear in a log: its length and at most its first two characters.
CString MaskSecret(LPCTSTR secret);

// An opened client with the "KN-COOKIE" header, the body limit (0: the default) and the time
// bound (0: the default); null when it cannot be opened.
CHttpPull* NewPullClient(LPCTSTR cookie, int maxBody = 0, int maxTimeMs = 0);
