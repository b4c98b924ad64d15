/*
 * Runs an out-of-process COM server's class objects on a thread of their own and carries out the
 * registration switches of its command line. Start creates the thread and blocks until Run has
 * stored m_result and set m_ready; Run then holds the registrations until Stop sets m_stop and
 * joins. The free functions report registration failures, read a class id and supply the
 * registration script's replacement values.
 */
#include "ComServerHost.h"

#include "ComText.h"

#include <process.h>
#include <string>

unsigned __stdcall CComClassObjectThread::Run(void* self)
{
    CComClassObjectThread* t = static_cast<CComClassObjectThread*>(self);
    HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(hr)) {
        CComModule& module = ComModule();
        // Suspended registration keeps activations out until the classes are all in place; the
        // resume below then admits them together.
        hr = module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED);
        if (SUCCEEDED(hr)) {
            hr = module.ResumeClassObjects();
            if (FAILED(hr)) module.RevokeClassObjects();
        }
    }
    // Must be stored before the event is set, because Start reads it as soon as its wait ends.
    t->m_result = hr;
    SetEvent(t->m_ready);
    if (SUCCEEDED(hr)) {
        WaitForSingleObject(t->m_stop, INFINITE);
        ComModule().RevokeClassObjects();
    }
    CoUninitialize();
    return 0;
}

HRESULT CComClassObjectThread::Start()
{
    if (m_thread) return S_OK;
    m_result = E_FAIL;
    m_stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (m_stop && m_ready)
        m_thread = (HANDLE)_beginthreadex(nullptr, 0, &Run, this, 0, nullptr);
    if (!m_thread) {
        CloseEvents();
        return E_FAIL;
    }
    WaitForSingleObject(m_ready, INFINITE);
    HRESULT hr = m_result;
    // Joins the finished thread and closes its handle, so a later Start does not take it for a
    // running one.
    if (FAILED(hr)) Stop();
    return hr;
}

void CComClassObjectThread::Stop()
{
    if (m_thread) {
        SetEvent(m_stop);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
        m_thread = nullptr;
    }
    CloseEvents();
}

void CComClassObjectThread::CloseEvents()
{
    for (HANDLE* h : {&m_stop, &m_ready}) {
        if (*h) CloseHandle(*h);
        *h = nullptr;
    }
}

ComServerStart ComRunServerCommandLine(CComModule& module, const char* commandLine, UINT scriptId)
{
    ComServerStart start = {1, 0, nullptr};
    switch (ComParseServerCommandLine(commandLine ? commandLine : "")) {
    case ComSwitchUnregServer:
        if (FAILED(module.UnregisterServer(scriptId, false))) start.failure = "UnregServer";
        start.run = 0;
        break;
    case ComSwitchRegServer:
        if (FAILED(module.RegisterServer(scriptId, true))) start.failure = "RegServer";
        start.run = 0;
        break;
    case ComSwitchEmbedding:
        start.embedded = 1;
        [[fallthrough]]; // every ordinary start writes the registration again
    default:
        // A failure here is only reported: run stays 1, so the server still starts without a fresh
        // registration.
        if (FAILED(module.RegisterServer(scriptId, true))) start.failure = "Register";
        break;
    }
    return start;
}

HRESULT ComClassIdFromText(const char* text, CLSID* id)
{
    std::string s = text ? text : "";
    if (s.empty() || !id) return E_INVALIDARG;
    if (s[0] != '{') s = "{" + s + "}";
    std::wstring wide = ComAnsiToWide(s.c_str());
    return CLSIDFromString(const_cast<LPOLESTR>(wide.c_str()), id);
}

HRESULT ComSetHostReplacements(CComModule& module, HINSTANCE host, REFCLSID clsid, const char* progID)
{
    std::wstring exePath; // short form, apostrophes doubled
    HRESULT hr = CComModule::ScriptModulePath(host, &exePath);
    if (FAILED(hr)) return hr;
    wchar_t guid[64];
    if (!StringFromGUID2(clsid, guid, 64)) return E_FAIL;
    std::wstring bare(guid);
    // Drops the braces: 38 characters from StringFromGUID2 become 36.
    bare = bare.substr(1, bare.size() - 2);
    // Cleared only after path and id are known, so an early failure leaves the previous
    // replacements in place.
    module.ClearReplacements();
    module.SetReplacement(L"EXEMODULE", exePath.c_str());
    module.SetReplacement(L"APPCLASSID", bare.c_str());
    module.SetReplacement(L"APPPROGID", ComAnsiToWide(progID ? progID : "").c_str());
    return S_OK;
}
