/*
 * Serves the tests a COM class implementing IApplication whose answers come from the single
 * CFakeState behind Fake(): the calls take their result code, bytes, count and text from it and
 * note there what they received. RegisterFakeApplication writes the ProgID's CLSID to the registry
 * and starts a thread that registers g_factory in the multithreaded apartment. Activation then
 * runs through the factory to a CFakeApp, whose GetNewsSymbol makes CFakeNews objects. A test sets
 * the state before a client call and reads it afterwards. RevokeFakeApplication ends the thread,
 * which keeps the class registered for as long as it waits.
 */
#include "FakeApplication.h"

#include <cstdio>
#include <cstring>

namespace
{
// {3C1B6E40-8A6B-4B7A-9C44-5E1D2B9A7F01}
const CLSID kFakeClsid = {0x3c1b6e40, 0x8a6b, 0x4b7a, {0x9c, 0x44, 0x5e, 0x1d, 0x2b, 0x9a, 0x7f, 0x01}};
DWORD g_classCookie = 0;

// Common ending of the calls that hand back a VARIANT. With no bytes set it returns the state's
// result and leaves the VARIANT unwritten, so S_OK can stand for an empty list; a failure result
// also wins over bytes that are set.
HRESULT Bytes(VARIANT* out)
{
    if (Fake().bytes.empty()) return Fake().result;
    if (FAILED(Fake().result)) return Fake().result;
    return ComBytesToVariant(Fake().bytes.data(), Fake().bytes.size(), out);
}

// News of one provider and date: items carry their index, each item has two related symbols
// (15 bytes each) and one category (12 bytes).
class CFakeNews : public CComObjectRoot, public INewsSymbol
{
public:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<INewsSymbol, IDispatch>(this, riid, ppv);
    }
    ~CFakeNews() { ++Fake().newsReleased; }

    STDMETHOD(GetTypeInfoCount)(UINT*) override { return E_NOTIMPL; }
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHOD(Invoke)(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    STDMETHOD(GetNewsItemInfo)(BSTR appID, LONG cElems, BYTE* buf, LONG start, LONG count, LONG* n) override
    {
        Fake().lastAppID = appID;
        // The size is in bytes, so two items need at least 144. The negative count has to be
        // refused here, because count * 72 would be negative too and pass the size comparison.
        if (count < 0 || cElems < count * 72) return E_INVALIDARG;
        for (LONG i = 0; i < count; ++i) {
            memset(buf + 72 * i, 0, 72);
            // The item's index goes into its first byte: start 5 and i 1 give 6, by which a test
            // recognises the second item.
            buf[72 * i] = (BYTE)(start + i);
        }
        *n = count;
        return S_OK;
    }
    STDMETHOD(GetNewsHeadline)(BSTR appID, LONG cElems, BYTE* buf, LONG start, LONG count, LONG* n) override
    {
        Fake().lastAppID = appID;
        if (count < 0 || cElems < count * 156) return E_INVALIDARG;
        for (LONG i = 0; i < count; ++i) {
            // Filled with 0xFF and not zero, so that a field the library has to set to 0 shows in
            // the test if it is left alone.
            memset(buf + 156 * i, 0xFF, 156);
            buf[156 * i] = (BYTE)(start + i);
        }
        *n = count;
        return S_OK;
    }
    STDMETHOD(GetNewsRelatedStkList)(BSTR, LONG idx, LONG* n, VARIANT* v) override
    {
        char ids[30] = {};
        snprintf(ids, 15, "A%ld.TW", (long)idx);
        snprintf(ids + 15, 15, "B%ld.TW", (long)idx);
        *n = 2;
        return ComBytesToVariant(ids, sizeof(ids), v);
    }
    STDMETHOD(GetNewsCategory)(BSTR, LONG idx, LONG* n, VARIANT* v) override
    {
        BYTE cat[12] = {(BYTE)idx};
        *n = 1;
        return ComBytesToVariant(cat, sizeof(cat), v);
    }
    STDMETHOD(GetNewsDetail)(BSTR, LONG, VARIANT*) override { return E_NOTIMPL; }
    STDMETHOD(GetNewsCount)(BSTR, LONG* n) override
    {
        *n = 3;
        return S_OK;
    }
};

class CFakeApp : public CComObjectRoot, public CFakeApplicationBase
{
public:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IApplication, IDispatch>(this, riid, ppv);
    }
    HRESULT FinalConstruct() { return AggregateFreeThreadedMarshaler(); }

    STDMETHOD(Load)() override { return Fake().loadResult; }
    STDMETHOD(get_IsServerOK)(LONG* p) override
    {
        ++Fake().serverPolls;
        *p = Fake().serverOK;
        // The poll is counted before this comparison: with serverOKAfterPolls at 5, the fifth call
        // is the first to answer 1.
        if (Fake().serverOKAfterPolls && Fake().serverPolls >= Fake().serverOKAfterPolls) *p = 1;
        return S_OK;
    }
    STDMETHOD(AddNotifyInProc)(IKNNotify* sink, LONG* cookie) override
    {
        ++Fake().added;
        // A refusal is a success code with cookie 0, so the caller has to look at the cookie as
        // well as the HRESULT.
        if (Fake().refuseSink) {
            *cookie = 0;
            return S_OK;
        }
        // A further registration replaces the sink held so far; its reference is given back first,
        // so the state owns at most one.
        if (Fake().sink) Fake().sink->Release();
        Fake().sink = sink;
        sink->AddRef();
        Fake().cookie = *cookie = Fake().nextCookie++;
        return S_OK;
    }
    // Across apartments the stand-in keeps the sink the same way.
    STDMETHOD(AddNotify)(IKNNotify* sink, LONG* cookie) override
    {
        ++Fake().addedRemote;
        // Going through the in-process call also raises added; addedRemote is what tells the two
        // routes apart.
        return AddNotifyInProc(sink, cookie);
    }
    STDMETHOD(RemoveNotify)(LONG cookie) override
    {
        ++Fake().removedRemote;
        return RemoveNotifyInProc(cookie);
    }
    STDMETHOD(RemoveNotifyInProc)(LONG cookie) override
    {
        ++Fake().removed;
        Fake().removedCookie = cookie;
        // The sink is dropped only for the cookie of the latest registration. Clearing the pointer
        // prevents a second Release and lets a test see that the sink is gone.
        if (cookie == Fake().cookie && Fake().sink) {
            Fake().sink->Release();
            Fake().sink = nullptr;
        }
        return S_OK;
    }
    STDMETHOD(GetSubGroup)(short, BSTR id, short* n, VARIANT* v) override
    {
        Fake().lastText = id;
        *n = Fake().count;
        return Bytes(v);
    }
    STDMETHOD(GetExchInfo)(short* n, VARIANT* v) override
    {
        *n = Fake().count;
        return Bytes(v);
    }
    STDMETHOD(GetInfoData)(short, VARIANT* v) override { return Bytes(v); }
    STDMETHOD(GetFrameSTATInfo)(VARIANT* v) override { return Bytes(v); }
    STDMETHOD(FindSymbols)(BSTR text, short* n, LONG, VARIANT* v) override
    {
        Fake().lastText = text;
        *n = Fake().count;
        return Bytes(v);
    }
    STDMETHOD(AddInfoData)(short) override { return Fake().result; }
    // The key is written even when the result is a failure, so a client that then gives 0 has gone
    // by the HRESULT.
    STDMETHOD(AddQuote)(BSTR ids, LONG, LONG* key) override
    {
        Fake().lastText = ids;
        *key = 7;
        return Fake().result;
    }
    STDMETHOD(GetQuote)(BSTR appID, LONG, BYTE*, LONG) override
    {
        ++Fake().calls;
        Fake().lastAppID = appID;
        return Fake().result;
    }
    STDMETHOD(GetSymbol)(BSTR id, ISymbol** p) override
    {
        Fake().lastText = id;
        *p = nullptr;
        return E_FAIL;
    }
    STDMETHOD(GetNewsSymbol)(BSTR, BSTR, INewsSymbol** pp) override
    {
        return CComObject<CFakeNews>::CreateInstance(__uuidof(INewsSymbol), reinterpret_cast<void**>(pp));
    }
    STDMETHOD(GetTradeID)(BSTR id, BSTR* out) override
    {
        Fake().lastText = id;
        // S_FALSE also returns here, which gives the tests a success code that comes without a
        // string.
        if (Fake().result != S_OK) return Fake().result;
        *out = SysAllocString(Fake().text.c_str());
        return S_OK;
    }
    STDMETHOD(GetZMID)(short, BSTR id, BSTR* out) override { return GetTradeID(id, out); }
    STDMETHOD(BackProcAllItems)(BSTR, VARIANT* v) override { return Bytes(v); }
    // Stores the received bytes in the state, where a test compares them with the worker id it
    // passed; later calls through Bytes would hand them back.
    STDMETHOD(BackProcAbort)(VARIANT v) override
    {
        std::vector<BYTE> b;
        ComVariantToBytes(&v, &b);
        Fake().bytes = b;
        return S_OK;
    }
    STDMETHOD(get_ServerDate)(LONG* p) override
    {
        *p = 20261213;
        return Fake().result;
    }
};

class CFakeFactory : public IClassFactory
{
public:
    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is a static object that no reference count deletes, so fixed non-zero counts are
    // enough.
    STDMETHOD_(ULONG, AddRef)() override { return 2; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(CreateInstance)(IUnknown* outer, REFIID riid, void** ppv) override
    {
        if (outer) return CLASS_E_NOAGGREGATION;
        return CComObject<CFakeApp>::CreateInstance(riid, ppv);
    }
    STDMETHOD(LockServer)(BOOL) override { return S_OK; }
};
CFakeFactory g_factory;
} // namespace

CFakeState& Fake()
{
    static CFakeState state;
    return state;
}

namespace
{
// The class object lives in the multithreaded apartment, where the library's worker creates
// the object: a thread of this file registers it and stays in that apartment until revoked.
HANDLE g_thread = nullptr;
HANDLE g_ready = nullptr;
HANDLE g_stop = nullptr;
volatile LONG g_registered = 0;

DWORD WINAPI ClassThread(void*)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(CoRegisterClassObject(kFakeClsid, &g_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                        &g_classCookie)))
        g_registered = 1;
    // Signalled after a failed registration too; otherwise RegisterFakeApplication would wait for
    // ever. g_registered is set before this, so the waiting thread reads the outcome.
    SetEvent(g_ready);
    WaitForSingleObject(g_stop, INFINITE);
    if (g_registered) CoRevokeClassObject(g_classCookie);
    CoUninitialize();
    return 0;
}
} // namespace

bool RegisterFakeApplication(const char* progId)
{
    wchar_t clsid[64];
    StringFromGUID2(kFakeClsid, clsid, 64);
    std::string key = std::string(progId) + "\\CLSID";
    std::string value = ComWideToAnsi(clsid);
    // The length includes the terminating zero, which belongs to REG_SZ data.
    if (RegSetKeyValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(), (DWORD)value.size() + 1) !=
        ERROR_SUCCESS)
        return false;
    g_ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    g_stop = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    g_thread = CreateThread(nullptr, 0, ClassThread, nullptr, 0, nullptr);
    if (!g_thread) return false;
    WaitForSingleObject(g_ready, INFINITE);
    return g_registered != 0;
}

void RevokeFakeApplication()
{
    if (!g_thread) return;
    SetEvent(g_stop);
    // The thread has to end before the handles are closed, since it waits on g_stop and revokes
    // the class after waking.
    WaitForSingleObject(g_thread, INFINITE);
    CloseHandle(g_thread);
    CloseHandle(g_ready);
    CloseHandle(g_stop);
    g_thread = nullptr;
}
