#pragma once
// The process's connection to the market-data object: a worker thread in the multithreaded
// apartment creates the object by ProgID, loads it and registers the client's sink; the caller's
// thread gets the object marshalled to it and makes every data call through it.
#include "KNNotifyLayer.h"
#include "StoppableThread.h"

#include <map>
#include <string>

class CDailyLog;

class CProxyConnection
{
public:
    CProxyConnection();
    ~CProxyConnection();
    CProxyConnection(const CProxyConnection&) = delete;
    CProxyConnection& operator=(const CProxyConnection&) = delete;

    // 1 when the object was created and loaded, the sink registered (and, out of process, the
    // server reported ready within the wait) and the interface reached the calling thread.
    int Init(HWND window, int inProc, const char* appID, const char* progID);
    // Stops the worker (which withdraws the sink) and releases the caller's interface.
    void Fini();
    // Re-registers the sink when no event came since the previous check.
    void CheckConnect();

    IApplication* App() const { return m_app; }
    CComObject<CKNNotifyLayer>* Sink() const { return m_sink; }
    const std::string& AppID() const { return m_appID; }
    void WriteNotify(const char* line);

    // Blocks handed out inside news records, by id.
    DWORD AddBlock(void* block, int size);
    void* TakeBlock(DWORD id, int* size);

    // Longest wait for an out-of-process server to report ready (ms).
    static DWORD s_serverWaitMs;

private:
    static unsigned __stdcall ThreadProc(void* self);
    void Run();
    bool Register(IApplication* app, CComObject<CKNNotifyLayer>** sink, LONG* cookie);
    void Withdraw(IApplication* app);

    IApplication* m_app = nullptr;        // caller's thread
    IApplication* m_workerApp = nullptr;  // worker thread
    CComObject<CKNNotifyLayer>* m_sink = nullptr;
    LONG m_cookie = 0;
    int m_inProc = 0;
    HWND m_window = nullptr;
    std::string m_appID;
    CDailyLog* m_notifyLog = nullptr;
    CStoppableThread m_worker;
    HANDLE m_ready = nullptr;
    volatile LONG m_started = 0;
    IStream* m_stream = nullptr;
    std::string m_progID;

    CRITICAL_SECTION m_blockLock;
    std::map<DWORD, std::pair<void*, int>> m_blocks;
    DWORD m_nextBlock = 0;
};
