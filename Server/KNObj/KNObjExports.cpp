// Exports of KNObj.dll: COM server module, providers and their calls.
#include "KNObjApi.h"

#include "Application.h"
#include "KNObjApp.h"
#include "OVLog.h"
#include "RefMgr.h"
#include "ovkcom.h"

#include <string>

#define KNOBJ_REGISTRY_SCRIPT 101

namespace
{
// Set by DllMain on process attach. KNInit hands this handle to the module, while the instance its
// caller passes goes to the app object and the replacements.
HINSTANCE g_hDll = nullptr;
// Stays -1 until the first KNInit adds the application class; from then on it is the slot whose
// class id is changed.
int g_classIndex = -1;
CComClassObjectThread g_classObjects;

// Both helpers read the pointer afresh on each call and may return null, so the exports test the
// result before using it.
IDBProxy* DB() { return KNObjApp().m_pDBProxy; }
IRTProxy* RT() { return KNObjApp().m_pRTProxy; }

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInst, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_hDll = hInst;
        // DllMain acts on process attach alone, so the per-thread notifications are switched off.
        DisableThreadLibraryCalls(hInst);
    }
    return TRUE;
}

// Returns 1 on success and 0 when the class id text can't be parsed or the replacements can't be
// set. The host folder is stored before the first check, so it stays set even after a failure.
int KNInit(HINSTANCE hInst, const char* hostFolder, const char* clsid, const char* progID)
{
    CKNObjApp& app = KNObjApp();
    app.m_strHostFolder = hostFolder ? hostFolder : "";

    CLSID id;
    if (FAILED(ComClassIdFromText(clsid, &id))) return 0;

    CComModule& module = ComModule();
    module.Init(g_hDll, &LIBID_KNOBJLib);
    // A second KNInit must not add the class again; it only gives the existing entry the new id.
    if (g_classIndex < 0)
        g_classIndex = module.AddClass<CApplication>(id);
    else
        module.SetClassId(g_classIndex, id);
    app.m_hInstance = hInst;

    if (FAILED(ComSetHostReplacements(module, hInst, id, progID))) return 0;
    return 1;
}

void KNFini()
{
    // The class object thread is stopped before the module it serves is terminated, and the
    // replacements set by KNInit are dropped last.
    g_classObjects.Stop();
    ComModule().Term();
    ComModule().ClearReplacements();
}

// Both out pointers are optional, and the return value equals what goes to pContinue. A failed
// step is logged here; whether to go on is decided by start.run alone.
int KNProcessCmdLine(const char* cmdLine, int* pContinue, int* pEmbedded)
{
    ComServerStart start = ComRunServerCommandLine(ComModule(), cmdLine, KNOBJ_REGISTRY_SCRIPT);
    if (start.failure) KNObjLog()(4).Write("KNProcessCmdLine %s Fail\n", start.failure);
    if (pContinue) *pContinue = start.run;
    if (pEmbedded) *pEmbedded = start.embedded;
    return start.run;
}

int KNRegisterClassFactory()
{
    HRESULT hr = g_classObjects.Start();
    if (FAILED(hr)) {
        KNObjLog()(4).Write("KNRegisterClassFactory Fail 0x%08lx\n", (unsigned long)hr);
        return 0;
    }
    return 1;
}

int KNGetLockCount()
{
    return (int)ComModule().GetLockCount();
}

int KNInitData(const char* appCode)
{
    return KNObjApp().Init(appCode ? appCode : "");
}

void KNFiniData()
{
    KNObjApp().Fini();
}

void KNServerOK()
{
    // The flag is set with an interlocked write, so other threads can read it without a lock.
    InterlockedExchange(&KNObjApp().m_bServerOK, 1);
    KNObjLog()(8).Write("KNObj Server OK \n");
}

// Signs in with the cookie stored by KNSetAuth, so that call has to come first. The server name is
// kept even when there is no provider and the result is 0.
int KNDBConnect(const char* server)
{
    CKNObjApp& app = KNObjApp();
    app.m_strDBServer = server ? server : "";
    IDBProxy* db = DB();
    if (!db) return 0;
    return db->Connect(app.m_strDBServer, app.m_strCookie) ? 1 : 0;
}

void KNDBDisconnect()
{
    if (IDBProxy* db = DB()) db->Disconnect();
}

// Uses the cookie from KNSetAuth, as KNDBConnect does, but stores neither server name.
int KNRTConnect(const char* server, const char* backupServer, int port, int flag)
{
    IRTProxy* rt = RT();
    if (!rt) return 0;
    return rt->Connect(KNObjApp().m_strCookie, server ? server : "", backupServer ? backupServer : "",
                       port, flag)
               ? 1
               : 0;
}

void KNRTDisconnect()
{
    if (IRTProxy* rt = RT()) rt->Disconnect();
}

void KNSetAuth(const char* cookie, const char* exchanges, const char* providers, const char* apps)
{
    // Stored before the providers are looked up, so a later connect finds the cookie even if no
    // provider exists yet.
    KNObjApp().m_strCookie = cookie ? cookie : "";
    const char* exch = exchanges ? exchanges : "";
    const char* prov = providers ? providers : "";
    const char* app = apps ? apps : "";
    if (IDBProxy* db = DB()) db->SetAuth(exch, prov, app);
    // The real-time provider takes its lists as (providers, applications, exchanges).
    if (IRTProxy* rt = RT()) rt->SetAuth(prov, app, exch);
}

int KNRefreshBegin(const char* a, const char* b)
{
    IDBProxy* db = DB();
    return db ? db->RefreshBegin(a ? a : "", b ? b : "") : 0;
}

int KNRefreshSetting(unsigned long mask, unsigned long* done, int flag)
{
    IDBProxy* db = DB();
    if (!db || !done) return 0;
    db->RefreshSetting(mask, done, flag);
    // The result is taken from what *done holds after the call, so a caller should set it to 0
    // beforehand.
    return *done != 0 ? 1 : 0;
}

int KNRefreshGroup(unsigned long mask, unsigned long* count, int flag)
{
    IDBProxy* db = DB();
    if (!db || !count) return 0;
    db->RefreshGroup(mask, count, flag);
    // Works like KNRefreshSetting: 1 means the provider left a nonzero count.
    return *count != 0 ? 1 : 0;
}

int KNRefreshSymbol(CUIntArray& in, CUIntArray& out, int flag)
{
    IDBProxy* db = DB();
    if (!db) return 0;
    db->RefreshSymbol(in, out, flag);
    // Success means that at least one entry is in the out array, so it should be empty on entry.
    return out.GetSize() > 0 ? 1 : 0;
}

int KNRefreshEnd()
{
    IDBProxy* db = DB();
    return db ? db->RefreshEnd() : 0;
}

int KNRefreshAbort()
{
    IDBProxy* db = DB();
    return db ? db->RefreshAbort() : 0;
}

void KNGetFrameSummary(long& bytes, long& frames, long& errors, long& lastTime)
{
    // Zeroed first, so each early return below leaves defined values in all four outputs.
    bytes = frames = errors = lastTime = 0;
    IRTProxy* rt = RT();
    if (!rt) return;
    BYTE* record = nullptr;
    if (!rt->GetFrameSummary(&record) || !record) return;
    RTFrameSummary s;
    // The record arrives as raw bytes and must hold at least sizeof(RTFrameSummary). It belongs to
    // this function once returned, and CoTaskMemFree requires that it came from the COM task
    // allocator.
    memcpy(&s, record, sizeof(s));
    CoTaskMemFree(record);
    bytes = s.nBytes;
    frames = s.nGood;
    errors = s.nBad;
    // Falls back to the first time while no last time is set: first 500 and last 0 give 500, first
    // 500 and last 900 give 900.
    lastTime = s.nLastTime != 0 ? s.nLastTime : s.nFirstTime;
}

int KNBeginHistReqDirect(HWND hWnd, short exchange, short type, short taId, short freq, const char* param)
{
    IDBProxy* db = DB();
    return db ? db->BeginHistReqDirect(hWnd, exchange, type, taId, freq, param ? param : "") : 0;
}

int KNEndHistReqDirect(HWND hWnd, short exchange, short type, short taId, short freq, const char* param)
{
    IDBProxy* db = DB();
    return db ? db->EndHistReqDirect(hWnd, exchange, type, taId, freq, param ? param : "") : 0;
}

int KNHistReqDirectParse(const char* data, short kind, const char* param)
{
    IDBProxy* db = DB();
    return db ? db->HistReqDirectParse(data ? data : "", kind, param ? param : "") : 0;
}

int KNNewBackHistObj(int exch, int symbolType, int taID, int freq, const char* param, void** handle,
                     int& count, const char* extra)
{
    IDBProxy* db = DB();
    if (!db) return 0;
    // The results go to locals first, so a failed call leaves the caller's handle and count
    // untouched.
    void* h = nullptr;
    int n = 0;
    if (!db->NewBackHistObj(exch, symbolType, taID, freq, param ? param : "", &h, &n, extra ? extra : ""))
        return 0;
    if (handle) *handle = h;
    count = n;
    return 1;
}

int KNBackHistExec(void* handle, int n)
{
    IDBProxy* db = DB();
    return db ? db->BackHistExec(handle, n) : 0;
}

int KNReleaseBackHistObj(int exch, int symbolType, int taID, int freq, const char* param, void* handle)
{
    IDBProxy* db = DB();
    return db ? db->ReleaseBackHistObj(exch, symbolType, taID, freq, param ? param : "", handle) : 0;
}

int KNBackHistAbort(void* handle)
{
    IDBProxy* db = DB();
    return db ? db->BackHistAbort(handle) : 0;
}

int KNSetPullFreq(int exchange, int frequency)
{
    CRefMgr* ref = KNObjApp().m_pRefMgr;
    // The exchange is cut to 16 bits, so 65537 would address exchange 1.
    return ref ? ref->SetFrequency((UINT16)exchange, frequency) : 0;
}

long KNGetServerDate()
{
    IDBProxy* db = DB();
    // A missing provider gives 0, which callers can't tell from a provider that returns 0 itself.
    return db ? db->GetServerDate() : 0;
}

extern "C" HRESULT WINAPI DllCanUnloadNow()
{
    return ComModule().CanUnloadNow();
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
    return ComModule().GetClassObject(rclsid, riid, ppv);
}

extern "C" HRESULT WINAPI DllRegisterServer()
{
    // Registration and removal run the same script resource, so an entry added to it is covered in
    // both directions.
    return ComModule().RegisterServer(KNOBJ_REGISTRY_SCRIPT, true);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    return ComModule().UnregisterServer(KNOBJ_REGISTRY_SCRIPT, true);
}
