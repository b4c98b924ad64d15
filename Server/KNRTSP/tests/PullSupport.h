#pragma once
// Shared parts of the pull and connection tests: an owner that records what the pull
// workers and connections tell the provider, and a loopback TCP server for the push socket.
#include <winsock2.h>
#include <windows.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "connection/FeedConnection.h"
#include "TestSupport.h"

class U0Mgr;
class Parser;
class ParserPull;

struct RecordedReply
{
    int kind;
    std::string text;
    bool background;
};

struct RecordedProgress
{
    int total;
    int processed;
    void* worker;
    int finished;
};

class CPullOwner : public CTestOwner
{
public:
    CPullOwner();
    ~CPullOwner() override;

    const CRTSettings& GetSettings() const override { return m_settings; }
    CString GetCookie() const override { return m_cookie; }
    CString GetHost() const override { return m_host; }
    CString GetHost2() const override { return m_host2; }
    int GetPort() const override { return m_port; }

    CSymbolObject* FindSymbol(int exchange, int symbolType, LPCTSTR id, BOOL load) override;
    U0Mgr* GetU0Mgr() override { return m_pU0; }
    Parser* GetParser() override { return m_pParser; }
    ParserPull* GetParserPull() override { return m_pParserPull; }

    int OnSymbolData(int type, int exchange, int symbolType, LPCTSTR id, LPCTSTR text) override;
    void OnLoginReply(LPCTSTR text, int code, int date, int time) override;
    void OnAliveReply(int date, int time) override;
    void AddActivity() override;
    int OnPullReply(int kind, LPCTSTR text) override;
    int OnBackProcReply(int kind, LPCTSTR text) override;
    int OnPullControl(int kind, const BYTE* data, int length) override;
    void OnLoginAccepted() override;
    void RaiseSystemStatus(int status) override;
    void RaiseBackProcStatus(int total, int processed, void* worker, int finished) override;

    // A started frame receiver and the two parsers.
    void StartReceiver();

    std::vector<int> Statuses();
    int StatusCount(int status);
    std::vector<RecordedReply> Replies();
    std::vector<RecordedProgress> Progress();
    std::vector<std::string> SymbolData();
    bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs);

    CRTSettings m_settings;
    CString m_cookie;
    CString m_host;
    CString m_host2;
    int m_port;
    CFeedConnection* m_pConn;
    U0Mgr* m_pU0;
    Parser* m_pParser;
    ParserPull* m_pParserPull;
    std::map<std::string, CSymbolObject*> m_symbols;     // "id,exchange"
    volatile LONG m_nLoginAccepted;
    volatile LONG m_nActivity;
    int m_nReplyResult;             // what OnPullReply / OnBackProcReply return
    std::mutex m_mutex;
    std::vector<int> m_statuses;
    std::vector<RecordedReply> m_replies;
    std::vector<RecordedProgress> m_progress;
    std::vector<std::string> m_symbolData;     // "type:exchange:id"
};

// Loopback TCP server: accepts connections one after another, records what arrives and
// sends scripted bytes to the current connection.
class CTcpStub
{
public:
    CTcpStub();
    ~CTcpStub();
    bool Start();
    void Stop();
    int Port() const { return m_port; }

    std::string Received();
    void ClearReceived();
    bool WaitReceived(const std::string& needle, DWORD timeoutMs);
    bool Send(const std::string& bytes);
    // Closes the current connection (the listener stays).
    void Drop();
    int Accepted() const { return (int)m_nAccepted; }
    bool WaitAccepted(int n, DWORD timeoutMs);

private:
    static unsigned __stdcall ThreadProc(void* arg);
    void Run();

    SOCKET m_listen;
    SOCKET m_client;
    HANDLE m_thread;
    int m_port;
    volatile LONG m_stop;
    volatile LONG m_nAccepted;
    std::mutex m_mutex;
    std::string m_received;
};

// Payload of a server message: two type digits and the rest.
std::string LoginReplyPayload(const char* code, const char* date, const char* time,
                              const std::string& text);
