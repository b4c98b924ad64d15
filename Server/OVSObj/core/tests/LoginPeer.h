#pragma once
// The login web-service peer for tests: start/stop, scripting and its request record.
#include "PeerProcess.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

typedef std::map<std::string, std::string> CPeerRequest;

class CLoginPeer
{
public:
    bool Start(const char* sharedKey = nullptr);
    void Stop() { m_process.Stop(); }
    std::string Host() const { return m_process.HostPort(); }

    // GET /_peer/<command>?<query> (query values escaped here); true on "ok".
    bool Control(const char* command, const std::vector<std::pair<std::string, std::string>>& query);
    // Queues a reply for the next request of a page.
    bool Queue(const char* page, const std::string& body, int status = 200, double delay = 0, int repeat = 1);
    bool QueueCode(const char* page, int code);
    std::vector<CPeerRequest> Requests();
    std::vector<CPeerRequest> RequestsOf(const char* page);
    // Waits until the peer has recorded at least count requests of the page.
    bool WaitForRequests(const char* page, size_t count, DWORD waitMs);
    bool Clear() { return Control("clear", {}); }

private:
    bool Get(const std::string& url, std::string& body);
    CPeerProcess m_process;
};

// A message-only window that collects the service's WM_OVS_NOTIFY messages.
class CMessageSink
{
public:
    CMessageSink();
    ~CMessageSink();
    HWND Window() const { return m_hwnd; }
    // Pumps messages until a message of the kind arrives (or the time-out); its lParam.
    bool WaitFor(WPARAM kind, LPARAM* lParam, DWORD waitMs);
    // Pumps for a while and gives every (kind, lParam) received.
    std::vector<std::pair<WPARAM, LPARAM>> Collect(DWORD waitMs);

private:
    void Pump();
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
    HWND m_hwnd;
    std::vector<std::pair<WPARAM, LPARAM>> m_received;
};

// A registry key under HKLM of the test prefix, deleted at the end.
class CTestRegKey
{
public:
    explicit CTestRegKey(const char* path);
    ~CTestRegKey();
    void SetString(const char* name, const char* value);
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Test suites that talk to one login peer: started once per suite, its record and queues
// cleared before each test.
class CLoginPeerTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_peer = new CLoginPeer();
        ASSERT_TRUE(s_peer->Start());
    }
    static void TearDownTestSuite()
    {
        delete s_peer;
        s_peer = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(nullptr, s_peer);
        ASSERT_TRUE(s_peer->Clear());
    }

    static CLoginPeer* s_peer;
};
