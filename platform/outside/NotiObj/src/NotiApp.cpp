/*
 * Serves a late-bound automation object to other processes. A client turns a member name into an
 * id with GetIDsOfNames and passes the id to Invoke, which checks the arguments, converts them to
 * ANSI text and asks the service singleton. The objects hold nothing but a reference count, so one
 * instance answers like another. NotiStartClassObject starts a thread that registers the static
 * factory and waits for its result; NotiStopClassObject signals that thread, waits for it to
 * revoke the factory and closes the handles. Both work on plain globals without a lock, so callers
 * must not run them at the same time.
 */
#include "NotiApp.h"

#include "NotiService.h"

#include <ovkcom.h>
#include <process.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

enum
{
    DISPID_ISCONNECTED = 1,
    DISPID_CONNECTEDCOUNT = 2,
    DISPID_RECORDCOUNT = 3,
    DISPID_RECORD = 4,
};

struct Member
{
    const wchar_t* pszName;
    DISPID id;
    UINT nArgs;
};
// GetIDsOfNames matches the names of this table, Invoke its ids and argument counts. nArgs must
// stay at 3 or less: the count check in Invoke is what keeps its copy loop inside the args array.
const Member kMembers[] = {
    {L"IsConnected", DISPID_ISCONNECTED, 1},
    {L"GetConnectedCount", DISPID_CONNECTEDCOUNT, 0},
    {L"GetRecordCount", DISPID_RECORDCOUNT, 2},
    {L"GetRecord", DISPID_RECORD, 3},
};

LONG g_nObjects = 0;

class CNotiApp : public IDispatch
{
public:
    CNotiApp() { ::InterlockedIncrement(&g_nObjects); }
    virtual ~CNotiApp() { ::InterlockedDecrement(&g_nObjects); }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch)
        {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return (ULONG)::InterlockedIncrement(&m_nRefs); }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The new count goes into a local because m_nRefs no longer exists once the object is
        // deleted.
        LONG n = ::InterlockedDecrement(&m_nRefs);
        if (n == 0)
            delete this;
        return (ULONG)n;
    }

    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override
    {
        if (pctinfo == nullptr)
            return E_POINTER;
        *pctinfo = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override
    {
        if (ppTInfo != nullptr)
            *ppTInfo = nullptr;
        return DISP_E_BADINDEX;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) override
    {
        if (rgszNames == nullptr || rgDispId == nullptr || cNames == 0)
            return E_INVALIDARG;
        HRESULT hr = S_OK;
        // Only the first name is looked up, ignoring case. Further names would be argument names,
        // which have no ids here, so GetRecord plus one argument name gives the ids 4 and
        // DISPID_UNKNOWN and the result DISP_E_UNKNOWNNAME.
        for (UINT i = 0; i < cNames; ++i)
            rgDispId[i] = DISPID_UNKNOWN;
        for (const Member& member : kMembers)
        {
            if (rgszNames[0] != nullptr && _wcsicmp(rgszNames[0], member.pszName) == 0)
                rgDispId[0] = member.id;
        }
        if (rgDispId[0] == DISPID_UNKNOWN || cNames > 1)
            hr = DISP_E_UNKNOWNNAME;
        return hr;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD wFlags, DISPPARAMS* pParams, VARIANT* pResult, EXCEPINFO*,
                        UINT* puArgErr) override
    {
        // Script clients often set both flags because they cannot tell a method from a property,
        // so either one is enough. A pure property put is refused.
        if ((wFlags & DISPATCH_METHOD) == 0 && (wFlags & DISPATCH_PROPERTYGET) == 0)
            return DISP_E_MEMBERNOTFOUND;
        const Member* pMember = nullptr;
        for (const Member& member : kMembers)
        {
            if (member.id == id)
                pMember = &member;
        }
        if (pMember == nullptr)
            return DISP_E_MEMBERNOTFOUND;
        // Null parameters count as no arguments, which passes for GetConnectedCount; the loop
        // below then never touches rgvarg.
        const UINT nArgs = pParams != nullptr ? pParams->cArgs : 0;
        if (nArgs != pMember->nArgs || (pParams != nullptr && pParams->cNamedArgs != 0))
            return DISP_E_BADPARAMCOUNT;
        // Arguments arrive last first.
        std::string args[3];
        // For GetRecord(a, b, 3) rgvarg holds 3, b, a: i = 0 reads rgvarg[2], which is a, and
        // args[2] becomes "3". The change to VT_BSTR lets clients pass numbers as numbers.
        for (UINT i = 0; i < nArgs; ++i)
        {
            VARIANT v;
            ::VariantInit(&v);
            if (FAILED(::VariantChangeType(&v, &pParams->rgvarg[nArgs - 1 - i], 0, VT_BSTR)))
            {
                // The position reported is the one in rgvarg, as automation defines it, so a bad
                // first argument of three gives 2.
                if (puArgErr != nullptr)
                    *puArgErr = nArgs - 1 - i;
                return DISP_E_TYPEMISMATCH;
            }
            args[i] = ComBstrToAnsi(v.bstrVal);
            ::VariantClear(&v);
        }
        CNotiService& service = CNotiService::Instance();
        if (id == DISPID_RECORD)
            return RecordText(service, args, pResult);
        long lValue = 0;
        switch (id)
        {
        case DISPID_ISCONNECTED:
            lValue = service.IsConnected(args[0].c_str());
            break;
        case DISPID_CONNECTEDCOUNT:
            lValue = service.GetConnectedCount();
            break;
        // Reached for DISPID_RECORDCOUNT alone, as unknown ids and DISPID_RECORD have returned by
        // now. A member added to the table without a case of its own would end up here.
        default:
            lValue = service.StreamCount(service.FindStream(args[0].c_str(), args[1].c_str()));
            break;
        }
        if (pResult != nullptr)
        {
            ::VariantInit(pResult);
            pResult->vt = VT_I4;
            pResult->lVal = lValue;
        }
        return S_OK;
    }

private:
    // Record number args[2] (from 1) of the stream of args[0] and args[1], up to its first zero
    // byte; an empty text when the stream holds no such record.
    static HRESULT RecordText(CNotiService& service, const std::string* args, VARIANT* pResult)
    {
        // Text that is no number gives 0, which the test for nIndex >= 1 turns into an empty
        // result instead of an error.
        const int nIndex = atoi(args[2].c_str());
        std::string text;
        BYTE* pData = nullptr;
        int nLength = 0;
        const int nStream = service.FindStream(args[0].c_str(), args[1].c_str());
        // The record need not end in a zero byte, so strnlen keeps the read within nLength. The
        // data comes from the COM task allocator and is freed on every path; CoTaskMemFree accepts
        // the null left when nothing was fetched.
        if (nIndex >= 1 && service.StreamData(nStream, &pData, &nLength, nIndex, 1) == 1 && pData != nullptr &&
            nLength > 0)
            text.assign((const char*)pData, strnlen((const char*)pData, (size_t)nLength));
        ::CoTaskMemFree(pData);
        if (pResult != nullptr)
        {
            ::VariantInit(pResult);
            pResult->vt = VT_BSTR;
            pResult->bstrVal = ComAnsiToBstr(text.c_str());
        }
        return S_OK;
    }

    LONG m_nRefs = 1;
};

class CNotiFactory : public IClassFactory
{
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory)
        {
            *ppv = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // A static object: its references do not count.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        if (pOuter != nullptr)
            return CLASS_E_NOAGGREGATION;
        // The new object starts with one reference, held here. QueryInterface adds the caller's,
        // and the Release after it drops this one; if the interface was refused, that Release
        // deletes the object.
        CNotiApp* pApp = new (std::nothrow) CNotiApp;
        if (pApp == nullptr)
            return E_OUTOFMEMORY;
        HRESULT hr = pApp->QueryInterface(riid, ppv);
        pApp->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

CNotiFactory g_factory;
CLSID g_clsid = {};
HANDLE g_hThread = nullptr;
HANDLE g_hStop = nullptr;
HANDLE g_hReady = nullptr;
HRESULT g_hrStart = E_FAIL;

unsigned __stdcall Run(void*)
{
    // In the multithreaded apartment the thread needs no message loop and can sleep on the stop
    // event. Client calls arrive on other threads, possibly several at once.
    HRESULT hr = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    DWORD dwCookie = 0;
    if (SUCCEEDED(hr))
    {
        // The class is registered suspended and opened to clients by CoResumeClassObjects, so no
        // activation comes in halfway through the setup.
        hr = ::CoRegisterClassObject(g_clsid, &g_factory, CLSCTX_LOCAL_SERVER,
                                     REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED, &dwCookie);
        if (SUCCEEDED(hr))
            hr = ::CoResumeClassObjects();
    }
    // Must be stored before the event is set, since the starting thread reads it as soon as it
    // wakes.
    g_hrStart = hr;
    ::SetEvent(g_hReady);
    if (SUCCEEDED(hr))
        ::WaitForSingleObject(g_hStop, INFINITE);
    // The cookie is also set when only the resume failed, so that registration is withdrawn too.
    if (dwCookie != 0)
        ::CoRevokeClassObject(dwCookie);
    ::CoUninitialize();
    return 0;
}

} // namespace

HRESULT NotiStartClassObject(REFCLSID clsid)
{
    // A second start succeeds without looking at clsid; the class already registered stays in
    // force until the stop.
    if (g_hThread != nullptr)
        return S_OK;
    g_clsid = clsid;
    g_hStop = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_hReady = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (g_hStop != nullptr && g_hReady != nullptr)
        g_hThread = (HANDLE)_beginthreadex(nullptr, 0, &Run, nullptr, 0, nullptr);
    if (g_hThread == nullptr)
    {
        NotiStopClassObject();
        return E_FAIL;
    }
    ::WaitForSingleObject(g_hReady, INFINITE);
    HRESULT hr = g_hrStart;
    // The thread has already left its wait by itself. The stop call joins it and clears the
    // handles, so a later start can try again.
    if (FAILED(hr))
        NotiStopClassObject();
    return hr;
}

void NotiStopClassObject()
{
    // The thread has to end before the events are closed, because it waits on g_hStop. Without a
    // thread, only events left from a failed start are closed.
    if (g_hThread != nullptr)
    {
        ::SetEvent(g_hStop);
        ::WaitForSingleObject(g_hThread, INFINITE);
        ::CloseHandle(g_hThread);
        g_hThread = nullptr;
    }
    for (HANDLE* ph : {&g_hStop, &g_hReady})
    {
        if (*ph != nullptr)
            ::CloseHandle(*ph);
        *ph = nullptr;
    }
}
