#pragma once
// Shared parts of the socket, worker, queue and frame tests: an owner that records what the
// provider would be told, a frame sink that records blocks, a loopback listener, a polling wait
// and pull-request helpers.
#include <afx.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/FeedOwner.h"
#include "frames/FrameProtocol.h"
#include "workers/PullRequest.h"

// Records every call of the decoder and the sockets as one readable line.
class CNetOwner : public CFeedOwner
{
public:
    CNetOwner();
    ~CNetOwner() override;

    const CFieldTable* GetFieldTable() const override { return NULL; }
    CString GetDataFolder() const override { return CString(); }
    int QueueBackupPull(LPCTSTR, int, const CStringArray&) override { return 0; }
    const CRTSettings& GetSettings() const override { return m_settings; }

    int OnSymbolData(int type, int exchange, int symbolType, LPCTSTR id, LPCTSTR text) override;
    int OnNewsData(int type, LPCTSTR code, LPCTSTR text) override;
    void OnStatus(int exchange, int symbolType) override;
    void OnLoginReply(LPCTSTR text, int code, int date, int time) override;
    void OnAliveReply(int date, int time) override;
    void AddActivity() override;
    void RaiseSystemStatus(int status) override;

    std::vector<std::string> Calls() const;
    std::vector<int> Statuses() const;
    int Activity() const { return (int)m_nActivity; }
    // Waits until at least n calls are recorded. 1, or 0 on time-out.
    int WaitCalls(size_t n, DWORD timeoutMs) const;
    int WaitStatus(int status, DWORD timeoutMs) const;

    CRTSettings m_settings;

private:
    void Record(const std::string& line);

    mutable CRITICAL_SECTION m_cs;
    std::vector<std::string> m_calls;
    std::vector<int> m_statuses;
    volatile LONG m_nActivity;
};

// Frame sink that keeps each block (checksum byte + payload).
class CFrameRecorder : public CFrameSink
{
public:
    CFrameRecorder();
    ~CFrameRecorder() override;
    int Receive(const BYTE* block, int length) override;
    std::vector<std::string> Blocks() const;
    // Payloads (blocks without the checksum byte).
    std::vector<std::string> Payloads() const;
    int WaitBlocks(size_t n, DWORD timeoutMs) const;

private:
    mutable CRITICAL_SECTION m_cs;
    std::vector<std::string> m_blocks;
};

// A frame written out by hand: start, 8-bit payload sum, payload, end.
std::string TestFrame(const std::string& payload);
// The same with a given checksum byte.
std::string TestFrameWithSum(const std::string& payload, unsigned char sum);
// The block a frame carries: the frame without its start and end bytes.
std::string TestBlock(const std::string& payload);

// Listening TCP socket on 127.0.0.1 with a port chosen by the system.
class CLoopbackListener
{
public:
    CLoopbackListener();
    ~CLoopbackListener();
    int Port() const { return m_port; }
    // Accepted connection (blocking socket), or INVALID_SOCKET after timeoutMs.
    SOCKET Accept(DWORD timeoutMs);
    void CloseListener();

private:
    SOCKET m_listen;
    int m_port;
    bool m_winsock;
};

int SendAllBytes(SOCKET s, const std::string& bytes);
// Reads until n bytes arrived, the peer closed or timeoutMs passed.
std::string ReceiveBytes(SOCKET s, size_t n, DWORD timeoutMs);
// A port on 127.0.0.1 that nobody listens on (bound, then closed).
int UnusedPort();

// Polls done every 2 ms until it holds or ms passed.
bool WaitFor(const std::function<bool()>& done, DWORD ms);

class CRequestQueue;
// A pull request of that name, kind and parameters.
CPullRequest* Req(const char* name, int kind, std::vector<const char*> params);
// "kind:param|param..." of a pull request; "?" for anything else.
std::string Describe(CObject* o);
// Takes and deletes every queued request, described in queue order.
std::vector<std::string> Drain(CRequestQueue& q);

// Counts live instances to show that the queue deletes what it drops.
class CCountedRequest : public CPullRequest
{
public:
    CCountedRequest(int kind, const char* param);
    ~CCountedRequest() override;
    static LONG s_live;
};
