/*
 * Runs the service connection on a worker thread and gives the calling thread its own interface
 * pointer. Init starts the worker and waits; the worker creates the object, registers the sink,
 * marshals the interface into m_stream and signals. Init then unmarshals that stream into m_app,
 * while the worker sleeps until Fini asks it to stop and withdraws the sink on the same thread
 * that registered it. The members are shared without a lock, so the order of the event, the flag
 * and the join is what keeps the two threads apart.
 */
#include "Proxy.h"

#include "ProxyLog.h"

CProxy::~CProxy()
{
    // Joins the worker first, because the worker uses m_started and the other members.
    Fini();
    if (m_started) CloseHandle(m_started);
}

int CProxy::Init(HWND window, int inProc, const char* progId)
{
    m_window = window;
    m_inProc = inProc;
    m_progId = progId ? progId : "";
    if (!StartWorker()) {
        ProxyLog()(4).Write("CProxy::Init StartThread Fail\n");
        return 0;
    }
    IStream* stream = m_stream;
    // The unmarshalling call releases the stream even when it fails, so the member is cleared
    // first to keep Fini from releasing it again.
    m_stream = nullptr;
    // Null when marshalling failed: the worker still reports a start in that case.
    if (!stream) return 0;
    HRESULT hr = CoGetInterfaceAndReleaseStream(stream, IID_IOVSApp, reinterpret_cast<void**>(&m_app));
    if (FAILED(hr) || !m_app) {
        m_app = nullptr;
        ProxyLog()(4).Write("CProxy::Init CoGetInterfaceAndReleaseStream Error\n");
        return 0;
    }
    return 1;
}

bool CProxy::StartWorker()
{
    // One worker until Fini, also when it ended by itself.
    if (m_worker.GetThreadId() != 0) return false;
    if (!m_started) m_started = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!m_started) return false;
    ResetEvent(m_started);
    // Cleared before the thread starts, so a value left from an earlier run cannot pass for
    // success.
    m_startedFlag = 0;
    if (!m_worker.Start(&CProxy::ThreadProc, this)) return false;
    WaitForSingleObject(m_started, INFINITE);
    return m_startedFlag != 0;
}

unsigned __stdcall CProxy::ThreadProc(void* self)
{
    static_cast<CProxy*>(self)->OnThreadProc();
    return 0;
}

void CProxy::OnThreadProc()
{
    HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // CoUninitialize must balance only a successful initialisation; S_FALSE counts as one too.
    const bool comInit = SUCCEEDED(hr);
    CLSID clsid;
    std::wstring progId = ComAnsiToWide(m_progId.c_str());
    bool ok = false;
    if (FAILED(CLSIDFromProgID(progId.c_str(), &clsid))) {
        ProxyLog()(4).Write("CProxy::OnThreadProc CLSIDFromProgID OVSObj.OVSApp Fail\n");
    } else if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
                                       IID_IOVSApp, reinterpret_cast<void**>(&m_workerApp))) ||
               !m_workerApp) {
        m_workerApp = nullptr;
        ProxyLog()(4).Write("CProxy::OnThreadProc CoCreateInstance OVSObj.OVSApp Fail\n");
    } else if (FAILED(CComObject<CNotifyLayer>::CreateInstance(&m_sink)) || !m_sink) {
        m_sink = nullptr;
        ProxyLog()(4).Write("CProxy::OnThreadProc CComObject<CNotifyLayer>::CreateInstance Fail\n");
    } else {
        // CreateInstance hands out the object with no references, so this one belongs to the
        // client and is dropped in Fini or on the failure path below.
        m_sink->AddRef();
        if (m_sink->Start(m_window)) {
            ProxyLog()(8).Write("OVSProxy CNotifyLayer::Start OK\n");
        } else {
            ProxyLog()(4).Write("OVSProxy CNotifyLayer::Start Fail\n");
            ProxyLog()(4).Write("CNotifyLayer: Init Fail\n");
        }
        LONG cookie = -1;
        hr = m_inProc ? m_workerApp->AddNotifyInProc(m_sink, &cookie) : m_workerApp->AddNotify(m_sink, &cookie);
        if (FAILED(hr) || cookie == -1) {
            ProxyLog()(4).Write("CProxy::OnThreadProc AddNotify Fail\n");
        } else {
            m_cookie = cookie;
            ok = true;
        }
    }
    if (!ok) {
        // Interfaces are released before COM is closed on this thread, and the caller is woken
        // last, when the members are null again.
        if (m_sink) {
            m_sink->Release();
            m_sink = nullptr;
        }
        if (m_workerApp) {
            m_workerApp->Release();
            m_workerApp = nullptr;
        }
        if (comInit) CoUninitialize();
        SetEvent(m_started);
        return;
    }
    if (FAILED(CoMarshalInterThreadInterfaceInStream(IID_IOVSApp, m_workerApp, &m_stream))) {
        m_stream = nullptr;
        ProxyLog()(4).Write("CProxy::OnThreadProc CoMarshalInterThreadInterfaceInStream Fail\n");
    }
    // Set before the event, since StartWorker reads the flag as soon as it wakes.
    InterlockedExchange(&m_startedFlag, 1);
    SetEvent(m_started);

    WaitForSingleObject(m_worker.GetStopEvent(), INFINITE);
    ProxyLog()(8).Write("OVSProxy CNotifyLayer::Stop OK\n");
    if (m_workerApp) {
        if (m_inProc)
            m_workerApp->RemoveNotifyInProc(m_cookie);
        else
            m_workerApp->RemoveNotify(m_cookie);
    }
    m_cookie = -1;
    // The sink stays readable until the client is deleted; the worker's reference goes.
    if (m_workerApp) {
        m_workerApp->Release();
        m_workerApp = nullptr;
    }
    if (comInit) CoUninitialize();
}

void CProxy::Fini()
{
    // The worker withdraws the sink; it is joined, never terminated.
    if (!m_worker.Stop(10000)) {
        ProxyLog()(4).Write("CProxy::Fini waiting for the worker\n");
        m_worker.Stop(INFINITE);
    }
    if (m_stream) {
        m_stream->Release();
        m_stream = nullptr;
    }
    if (m_app) {
        m_app->Release();
        m_app = nullptr;
    }
    // Released after the join, when the worker no longer uses the sink.
    if (m_sink) {
        m_sink->Release();
        m_sink = nullptr;
    }
}
