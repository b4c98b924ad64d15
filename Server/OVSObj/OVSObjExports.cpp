// Exports of the login service object and its module.
#include "OVSObjApi.h"
#include <cstdio>

#include "NotifyMgr.h"
#include "OVSApp.h"
#include "TSRegistry.h"
#include "OVSData.h"
#include "OvsBlockTable.h"
#include "OvsLog.h"
#include "Proxy.h"
#include "Updater.h"
#include "ovkcom.h"

#include <climits>
#include <cstring>
#include <string>

// Resource id of the registry script. The command line handling and both register exports pass it,
// so they all work from the same script.
#define OVS_REGISTRY_SCRIPT 101

namespace
{
HINSTANCE g_hDll = nullptr;
HINSTANCE g_hHost = nullptr;
// Stays -1 until the first OVSInit has added the class. Later calls reuse the slot and only change
// its class identifier, so the class is not added twice.
int g_classIndex = -1;
CLSID g_classId = CLSID_OVSApp;
COVSData g_data;
CComClassObjectThread g_classObjects;

// Status sink that OVSInitData hands to the proxy; the context argument is not used. It reads
// g_data.pNotify at the moment of the call, so a status that arrives after OVSFiniData has cleared
// g_data finds null and is dropped.
void ForwardStatus(void*, long status)
{
    if (CNotifyMgr* n = g_data.pNotify) n->OnOVSStatus(status);
}

// Folder of a module with its trailing separator, so a name can be appended directly:
// C:\App\host.exe gives C:\App\. On failure it is empty, and OVSInit then names its log folder
// just "Log", a relative path.
std::string Folder(HINSTANCE module)
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    // GetModuleFileNameA returns the buffer size when the path did not fit, so n >= MAX_PATH means
    // a cut path and is treated like a failure.
    if (n == 0 || n >= MAX_PATH) return std::string();
    std::string s(path, n);
    size_t slash = s.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
}
} // namespace

COVSData& OVSData()
{
    return g_data;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInst, DWORD reason, LPVOID)
{
    // The DLL's own handle is kept here because OVSInit receives only the host's, while the COM
    // module must be initialized with the DLL's. Thread attach and detach calls are switched off
    // since no branch handles them.
    if (reason == DLL_PROCESS_ATTACH) {
        g_hDll = hInst;
        DisableThreadLibraryCalls(hInst);
    }
    return TRUE;
}

int OVSInit(HINSTANCE hInstance, const char* szClassID, const char* szProgID)
{
    // A text that does not parse leaves the class identifier as it was (the type library's
    // class until a host names its own).
    CLSID parsed;
    if (SUCCEEDED(ComClassIdFromText(szClassID, &parsed)))
        g_classId = parsed;
    const CLSID clsid = g_classId;

    CComModule& module = ComModule();
    module.Init(g_hDll, &LIBID_OVSOBJLib);
    if (g_classIndex < 0)
        g_classIndex = module.AddClass<COVSApp>(clsid);
    else
        module.SetClassId(g_classIndex, clsid);

    g_hHost = hInstance;
    // The log storage is set only after this step, so this failure is reported by the 0 return
    // without a log line here.
    if (FAILED(ComSetHostReplacements(module, hInstance, clsid, szProgID))) return 0;

    OvsLog().storage((Folder(hInstance) + "Log").c_str(), "OV", "OvsObj", true);
    OvsLog()(8).Write("OVSInit: %p\n", (void*)hInstance);
    return 1;
}

// Undoes OVSInit and OVSRegisterClassFactory. The class object thread is stopped before the module
// is terminated, because it still has class objects to revoke. The data side is not touched;
// OVSFiniData releases that separately.
void OVSFini()
{
    OvsLog()(8).Write("OVSFini: %p\n", (void*)g_hHost);
    g_classObjects.Stop();
    ComModule().Term();
    ComModule().ClearReplacements();
}

// Returns the run decision, not a success flag: a failure is only logged, and start.run still
// tells the host whether to go on. Both output pointers may be null.
int OVSProcessCmdLine(const char* szCmdLine, int* pRun, int* pEmbedding)
{
    ComServerStart start = ComRunServerCommandLine(ComModule(), szCmdLine, OVS_REGISTRY_SCRIPT);
    if (start.failure) OvsLog()(4).Write("OVSProcessCmdLine %s Fail\n", start.failure);
    if (pRun) *pRun = start.run;
    if (pEmbedding) *pEmbedding = start.embedded;
    return start.run;
}

// The class objects live in the multithreaded apartment, on a thread of the module that
// registers them and revokes them at OVSFini; clients of the host's own multithreaded
// apartment (the client library's worker) find the class object in-process.
int OVSRegisterClassFactory()
{
    HRESULT hr = g_classObjects.Start();
    if (FAILED(hr)) {
        OvsLog()(4).Write("OVSRegisterClassFactory Fail 0x%08lx\n", (unsigned long)hr);
        return 0;
    }
    return 1;
}

int OVSGetLockCount()
{
    return (int)ComModule().GetLockCount();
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
    return ComModule().RegisterServer(OVS_REGISTRY_SCRIPT, true);
}

extern "C" HRESULT WINAPI DllUnregisterServer()
{
    return ComModule().UnregisterServer(OVS_REGISTRY_SCRIPT, true);
}

// Creates the data side. The proxy pointer doubles as the "already created" mark, and a failed
// call leaves the objects made so far in g_data. OVSFiniData must therefore run before another
// attempt, or this returns 0 at once.
int OVSInitData(const char* szServerKey, const char* szVersion, const char* szAddress, int nTSMode)
{
    if (g_data.pProxy) return 0; // already created
    g_data.pProxy = nTSMode ? new CTSProxy : new CProxy;
    g_data.pUpdater = new CUpdater;
    CNotifyMgr* notify = new CNotifyMgr;
    g_data.pNotify = notify;
    if (!notify->Init()) return 0;
    // The registry keeps the raw notify pointer, so the notify manager has to exist first. If its
    // Init failed, the registry stays null and the trade server exports return 0.
    g_data.pTSRegistry = new CTSRegistry(notify);
    // Sink and updater are attached before InitData, so a status raised while InitData runs can
    // already be forwarded.
    g_data.pProxy->SetStatusSink(&ForwardStatus, nullptr);
    g_data.pProxy->SetUpdater(g_data.pUpdater);
    if (!g_data.pProxy->InitData(szServerKey, szVersion, szAddress)) {
        OvsLog()(4).Write("OVSInitData Proxy Init Fail\n");
        return 0;
    }
    return 1;
}

void OVSFiniData()
{
    // The pointers move to a local copy and g_data is cleared before anything is deleted, so an
    // export or the status sink called during a destructor sees null instead of a half-destroyed
    // object.
    COVSData d = g_data;
    g_data = COVSData();
    // The proxy goes first because it was given the updater and a sink that leads to the notify
    // manager.
    delete d.pProxy;
    delete d.pNotify;
    if (d.pUpdater) d.pUpdater->Stop();
    delete d.pUpdater;
    // Deleting the registry after the notify manager works because its implicit destructor only
    // frees its own entries and does not use m_notify.
    delete d.pTSRegistry;
}

void OVSSetNotify(HWND hWnd)
{
    if (CProxy* p = g_data.pProxy) p->SetNotify(hWnd);
}

int OVSNotifyCallCheck()
{
    if (!g_data.pProxy || !g_data.pNotify) return 0;
    return (int)g_data.pNotify->NotifyCallCheck();
}

void OVSAppInitState(AppInitState eState)
{
    if (CProxy* p = g_data.pProxy) p->AppInitState().Set(eState);
}

// As in the other proxy exports, 0 is returned when no proxy exists, so a caller cannot tell that
// case from a 0 given by the proxy itself.
int OVSLogin(HWND hOwner, const char* szUser, const char* szPassword, const char* szHost,
             const char* szPath, const char* szTSID)
{
    CProxy* p = g_data.pProxy;
    return p ? p->Login(hOwner, szUser, szPassword, szHost, szPath, szTSID) : 0;
}

int OVSDefaultLogin(const char* szReply)
{
    CProxy* p = g_data.pProxy;
    if (!p || !szReply || !*szReply) return 0;
    return p->DefaultLogin(szReply);
}

void OVSLogout(HWND hWnd)
{
    if (CProxy* p = g_data.pProxy) p->Logout(hWnd);
}

void OVSAbort()
{
    if (CProxy* p = g_data.pProxy) p->Abort();
}

int OVSChangePwd(const char* szNewPassword, int bSend)
{
    CProxy* p = g_data.pProxy;
    return p ? p->ChangePassword(szNewPassword, bSend) : 0;
}

int OVSEncrypt(const char* szText, char* szBuffer, int nSize)
{
    CProxy* p = g_data.pProxy;
    return p ? p->Encrypt(szText, szBuffer, nSize) : 0;
}

int OVSGetOVSInfo(OVSServerInfo** ppRecords, int* pCount)
{
    CProxy* p = g_data.pProxy;
    return p ? p->GetServerList(ppRecords, pCount) : 0;
}

int OVSGetKNSInfo(OVSKNSInfo* pInfo)
{
    CProxy* p = g_data.pProxy;
    return p ? p->GetKNSInfo(pInfo) : 0;
}

int OVSGetPLXInfo(OVSPLXInfo* pInfo)
{
    CProxy* p = g_data.pProxy;
    return p ? p->GetPLXInfo(pInfo) : 0;
}

// Frees the two blocks the record refers to and leaves its other fields alone. The handles are
// zeroed so that the record no longer names freed blocks.
void OVSReleasePLXInfo(OVSPLXInfo* pInfo)
{
    if (pInfo == nullptr)
        return;
    OvsBlockFree(pInfo->dwAIDs);
    OvsBlockFree(pInfo->dwNDServers);
    pInfo->dwAIDs = 0;
    pInfo->dwNDServers = 0;
}

// Returns the full block size, not the number of bytes copied. For a 100-byte block, nSize 40
// copies 40 bytes and returns 100. A null buffer just asks for the size, so a caller can allocate
// and call again.
int OVSGetPLXBlock(UINT32 dwBlock, void* pBuffer, int nSize)
{
    size_t nBlock = 0;
    const void* pBlock = OvsBlockGet(dwBlock, &nBlock);
    // A size above INT_MAX cannot be returned as an int, so it gives 0, the same as an unknown
    // block.
    if (pBlock == nullptr || nBlock > (size_t)INT_MAX)
        return 0;
    if (pBuffer != nullptr && nSize > 0)
        memcpy(pBuffer, pBlock, nBlock < (size_t)nSize ? nBlock : (size_t)nSize);
    return (int)nBlock;
}

int OVSSetLoginInfo(LoginInfoFlag eFlag, const char* szText)
{
    CProxy* p = g_data.pProxy;
    return p ? p->SetLoginInfo(eFlag, szText, "") : 0;
}

int OVSGetLoginInfo(LoginInfoFlag eFlag, char* szBuffer, int nSize)
{
    CProxy* p = g_data.pProxy;
    return p ? p->GetLoginInfo(eFlag, szBuffer, nSize, "", FALSE) : 0;
}

int OVSGetLoginInfoAuth(LoginInfoFlag eFlag, AuthInfo** ppRecords, int* pCount)
{
    CProxy* p = g_data.pProxy;
    // The && binds tighter than the ?:, so 1 needs both a proxy and OVS_AUTH_FILLED; every other
    // result becomes 0.
    return p && p->GetLoginInfoAuth(eFlag, ppRecords, pCount) == OVS_AUTH_FILLED ? 1 : 0;
}

const char* OVSLastError()
{
    // Plain data: a thread-local with a destructor would keep this DLL loaded until the calling
    // thread ends and unload it inside that thread's exit.
    thread_local char text[1024];
    CProxy* p = g_data.pProxy;
    // The pointer returned stays valid until the same thread calls again or ends. Text beyond 1023
    // characters is cut, and the "%s" format keeps percent signs in the message from being read as
    // format codes.
    snprintf(text, sizeof(text), "%s", p ? (const char*)p->LastError() : "");
    return text;
}

// The updater is created by OVSInitData, so a callback set earlier is refused with 0 and not
// remembered. The same holds for the other two callback setters.
int OVSSetVersionInfoCallback(OVSUpdateCallback pfn, void* pContext)
{
    CUpdater* u = g_data.pUpdater;
    if (!u) return 0;
    u->SetVersionInfoCallback(pfn, pContext);
    return 1;
}

int OVSSetConfigInfoCallback(OVSUpdateCallback pfn, void* pContext)
{
    CUpdater* u = g_data.pUpdater;
    if (!u) return 0;
    u->SetConfigInfoCallback(pfn, pContext);
    return 1;
}

int OVSSetSysMsgInfoCallback(OVSUpdateCallback pfn, void* pContext)
{
    CUpdater* u = g_data.pUpdater;
    if (!u) return 0;
    u->SetSysMsgInfoCallback(pfn, pContext);
    return 1;
}

int OVSGetUpdateInfo(CUpItemVector* pItems)
{
    CUpdater* u = g_data.pUpdater;
    return u ? u->GetUpdateInfo(pItems) : 0;
}

int OVSVersionCheck()
{
    CUpdater* u = g_data.pUpdater;
    return u ? u->VersionCheck() : 0;
}

int OVSMessageCheck()
{
    CUpdater* u = g_data.pUpdater;
    return u ? u->MessageCheck() : 0;
}

int OVSMessageConfirm(unsigned int nSequence)
{
    CUpdater* u = g_data.pUpdater;
    return u ? u->MessageConfirm(nSequence) : 0;
}

int OVSSetVersionCheck(int nValue)
{
    CUpdater* u = g_data.pUpdater;
    if (!u) return 0;
    u->SetVersionCheck(nValue);
    return 1;
}

// The trade server exports only check that the registry exists; argument checks, locking and
// notifications happen inside it.
int OVSAddTS(const OVS_TSINFO* pInfo)
{
    CTSRegistry* r = g_data.pTSRegistry;
    return r ? r->AddTS(pInfo) : 0;
}

int OVSClearTSAccount(const char* szTSID)
{
    CTSRegistry* r = g_data.pTSRegistry;
    return r ? r->ClearTSAccount(szTSID) : 0;
}

int OVSAddTSAccount(const char* szTSID, const OVS_ACCOUNTINFO* pInfo)
{
    CTSRegistry* r = g_data.pTSRegistry;
    return r ? r->AddTSAccount(szTSID, pInfo) : 0;
}

int OVSSetTSStatus(const char* szTSID, int nStatus)
{
    CTSRegistry* r = g_data.pTSRegistry;
    return r ? r->SetTSStatus(szTSID, nStatus) : 0;
}

int OVSSetAccountHolding(const char* szTSID, const char* szAccID, OvsAccType eType, const char* szHolding)
{
    CTSRegistry* r = g_data.pTSRegistry;
    return r ? r->SetAccountHolding(szTSID, szAccID, eType, szHolding) : 0;
}

int OVSSetTDate(const char* szTSID, TDateType eType, const OVS_TDATE* pDate)
{
    CTSRegistry* r = g_data.pTSRegistry;
    return r ? r->SetTDate(szTSID, eType, pDate) : 0;
}
