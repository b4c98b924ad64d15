#pragma once
// The client of the login service object: a worker thread in the multithreaded apartment
// creates the object by ProgID and registers the sink; the caller's thread gets the object
// marshalled to it.
#include "NotifyLayer.h"
#include "StoppableThread.h"

#include <string>

class CProxy
{
public:
    CProxy() = default;
    ~CProxy();
    CProxy(const CProxy&) = delete;
    CProxy& operator=(const CProxy&) = delete;

    // 1 when the object was created, the sink registered and the interface unmarshalled.
    int Init(HWND window, int inProc, const char* progId);
    // Stops the worker (removing the sink) and releases the caller's interface.
    void Fini();

    IOVSApp* App() const { return m_app; }
    LONG Cookie() const { return m_cookie; }
    const CNotifyLayer* Sink() const { return m_sink; }

private:
    static unsigned __stdcall ThreadProc(void* self);
    void OnThreadProc();
    bool StartWorker();

    IOVSApp* m_app = nullptr;        // caller's thread
    IOVSApp* m_workerApp = nullptr;  // worker thread
    CComObject<CNotifyLayer>* m_sink = nullptr;
    LONG m_cookie = -1;
    int m_inProc = 0;
    HWND m_window = nullptr;
    CStoppableThread m_worker;
    HANDLE m_started = nullptr;
    volatile LONG m_startedFlag = 0;
    IStream* m_stream = nullptr;
    std::string m_progId;
};
