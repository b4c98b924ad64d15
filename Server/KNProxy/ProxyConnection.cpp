/*
 * Connects the process to the market-data object through a worker thread and hands the interface
 * over to the thread that called Init. The worker creates and loads the object, registers the sink
 * and marshals the interface into m_stream, then sets m_started and signals m_ready; Init waits
 * for that signal and unmarshals m_app. The worker then stays parked until Fini stops it, which
 * makes it withdraw the sink and release its own interface. The block table is independent of this
 * sequence and has its own lock.
 */
#include "ProxyConnection.h"

#include "DailyLog.h"
#include "KNProxyLog.h"

DWORD CProxyConnection::s_serverWaitMs = 60000;

CProxyConnection::CProxyConnection()
{
    InitializeCriticalSection(&m_blockLock);
    m_ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_notifyLog = new CDailyLog(KNProxyFolder() + "\\Log", "Notify", 10);
}

CProxyConnection::~CProxyConnection()
{
    // The worker signals m_ready and uses the sink, so it has to be gone before the handle is
    // closed.
    Fini();
    if (m_ready) CloseHandle(m_ready);
    for (auto& b : m_blocks) CoTaskMemFree(b.second.first);
    m_blocks.clear();
    DeleteCriticalSection(&m_blockLock);
}

void CProxyConnection::WriteNotify(const char* line)
{
    if (m_notifyLog) m_notifyLog->Write("%s", line);
}

int CProxyConnection::Init(HWND window, int inProc, const char* appID, const char* progID)
{
    m_window = window;
    m_inProc = inProc;
    m_appID = appID ? appID : "";
    m_progID = progID ? progID : "";
    // One worker until Fini, also when it ended by itself.
    if (m_worker.GetThreadId() != 0 || !m_ready) return 0;
    ResetEvent(m_ready);
    m_started = 0;
    if (!m_worker.Start(&CProxyConnection::ThreadProc, this)) return 0;
    // The worker sets the ready event on success and on failure; a worker that dies ends the wait too.
    while (WaitForSingleObject(m_ready, 20) == WAIT_TIMEOUT)
        if (!m_worker.IsRunning()) break;
    // The event fires on failure as well, so this flag is what tells the two outcomes apart.
    if (!m_started) return 0;
    IStream* stream = m_stream;
    m_stream = nullptr;
    if (!stream) return 0;
    IApplication* app = nullptr;
    // The stream is released here even when unmarshalling fails, which is why m_stream was cleared
    // first. On failure the worker keeps running until Fini.
    HRESULT hr = CoGetInterfaceAndReleaseStream(stream, IID_IApplication, reinterpret_cast<void**>(&app));
    if (FAILED(hr) || !app) return 0;
    m_app = app;
    return 1;
}

unsigned __stdcall CProxyConnection::ThreadProc(void* self)
{
    static_cast<CProxyConnection*>(self)->Run();
    return 0;
}

bool CProxyConnection::Register(IApplication* app, CComObject<CKNNotifyLayer>** sink, LONG* cookie)
{
    *sink = nullptr;
    *cookie = 0;
    CComObject<CKNNotifyLayer>* s = new (std::nothrow) CComObject<CKNNotifyLayer>();
    if (!s) return false;
    s->AddRef();
    // Bound before registration, so the sink has its window and connection by the time the object
    // can call it.
    s->Bind(m_window, this);
    LONG c = 0;
    HRESULT hr = m_inProc ? app->AddNotifyInProc(s, &c) : app->AddNotify(s, &c);
    if (FAILED(hr) || c == 0) {
        // The object refused the sink (cookie 0 is no registration).
        s->Unbind();
        s->Release();
        return false;
    }
    *sink = s;
    *cookie = c;
    return true;
}

void CProxyConnection::Withdraw(IApplication* app)
{
    // A second call does nothing, so failure paths may call this whether or not a sink was
    // registered.
    if (!m_sink) return;
    if (app) {
        if (m_inProc)
            app->RemoveNotifyInProc(m_cookie);
        else
            app->RemoveNotify(m_cookie);
    }
    // Unbind precedes Release because the object may still hold a reference of its own.
    m_sink->Unbind();
    m_sink->Release();
    m_sink = nullptr;
    m_cookie = 0;
}

void CProxyConnection::Run()
{
    HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const bool comInit = SUCCEEDED(hr);
    bool ok = false;
    CLSID clsid;
    std::wstring progID = ComAnsiToWide(m_progID.c_str());
    if (!comInit) {
    } else if (m_progID.empty() || FAILED(CLSIDFromProgID(progID.c_str(), &clsid))) {
    } else if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IApplication,
                                       reinterpret_cast<void**>(&m_workerApp))) ||
               !m_workerApp) {
        m_workerApp = nullptr;
    } else if (FAILED(m_workerApp->Load())) {
    } else if (!Register(m_workerApp, &m_sink, &m_cookie)) {
    } else if (FAILED(CoMarshalInterThreadInterfaceInStream(IID_IApplication, m_workerApp, &m_stream))) {
        m_stream = nullptr;
    } else if (!m_inProc) {
        // Out of process: wait (bounded) until the hosting program has started its services.
        const DWORD start = GetTickCount();
        for (;;) {
            LONG ready = 0;
            if (FAILED(m_workerApp->get_IsServerOK(&ready))) break;
            if (ready) {
                ok = true;
                break;
            }
            // Unsigned subtraction survives the tick counter's wrap: start 0xFFFFFF00 and now
            // 0x100 give 512 ms.
            if (GetTickCount() - start >= s_serverWaitMs) break;
            if (WaitForSingleObject(m_worker.GetStopEvent(), 10) == WAIT_OBJECT_0) break;
        }
    } else {
        ok = true;
    }
    if (!ok) {
        if (m_stream) {
            // Releasing the stream releases the marshalled reference.
            CoReleaseMarshalData(m_stream);
            m_stream->Release();
            m_stream = nullptr;
        }
        Withdraw(m_workerApp);
        if (m_workerApp) {
            m_workerApp->Release();
            m_workerApp = nullptr;
        }
        if (comInit) CoUninitialize();
        // Signalled after the cleanup, so Init wakes to a cleared m_stream and a zero m_started.
        SetEvent(m_ready);
        return;
    }
    InterlockedExchange(&m_started, 1);
    SetEvent(m_ready);

    WaitForSingleObject(m_worker.GetStopEvent(), INFINITE);
    // Fini clears m_app after the worker has ended, so a connected caller still shows here;
    // without one the sink is just unbound and released.
    Withdraw(m_app ? m_workerApp : nullptr);
    m_workerApp->Release();
    m_workerApp = nullptr;
    CoUninitialize();
}

void CProxyConnection::Fini()
{
    if (!m_worker.Stop(5000)) {
        KNProxyLog()(8).Write("%s\n", "KNSFini: waiting for the connection worker");
        m_worker.Stop(INFINITE);
    }
    delete m_notifyLog;
    m_notifyLog = nullptr;
    if (m_app) {
        m_app->Release();
        m_app = nullptr;
    }
}

void CProxyConnection::CheckConnect()
{
    if (!m_app) return;
    // One event covers one check: the flag is cleared, so a further check without a new event
    // registers a fresh sink. If that fails, m_sink stays null and the next check tries again.
    if (m_sink && m_sink->EventSeen()) {
        m_sink->ClearEventSeen();
        return;
    }
    Withdraw(m_app);
    Register(m_app, &m_sink, &m_cookie);
}

DWORD CProxyConnection::AddBlock(void* block, int size)
{
    EnterCriticalSection(&m_blockLock);
    DWORD id = ++m_nextBlock;
    // Skips 0 when the counter wraps: after 0xFFFFFFFF comes 1.
    if (id == 0) id = ++m_nextBlock;
    m_blocks[id] = std::make_pair(block, size);
    LeaveCriticalSection(&m_blockLock);
    return id;
}

void* CProxyConnection::TakeBlock(DWORD id, int* size)
{
    void* p = nullptr;
    EnterCriticalSection(&m_blockLock);
    auto it = m_blocks.find(id);
    if (it != m_blocks.end()) {
        p = it->second.first;
        if (size) *size = it->second.second;
        // The entry goes and the caller owns the block, so a second take of the same id gives null
        // and leaves *size untouched.
        m_blocks.erase(it);
    }
    LeaveCriticalSection(&m_blockLock);
    return p;
}
