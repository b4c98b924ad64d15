// Exports of the login service's client library.
#include "OVSProxyApi.h"

#include "Proxy.h"
#include "ProxyLog.h"

#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
HINSTANCE g_hDll = nullptr;
// The process's single client. OVSPInit creates it and OVSPFini deletes it, and the exports reach
// the service through it.
CProxy* g_client = nullptr;

// Null before OVSPInit, after OVSPFini, and also when a client exists but its Init did not obtain
// the interface. The exports turn that null into their own failure value, 0 or -1.
IOVSApp* App()
{
    return g_client ? g_client->App() : nullptr;
}

// Keeps the trailing separator so a name can be appended directly: C:\Apps\OVSProxy.dll gives
// C:\Apps\. An empty result, on failure or a path that does not fit, makes the log folder the
// relative path "Log".
std::string DllFolder()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(g_hDll, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::string();
    std::string s(path, n);
    size_t slash = s.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
}

bool Empty(const char* s)
{
    return !s || !*s;
}

// Copies the bytes of a VT_ARRAY | VT_UI1 of exactly cb bytes.
bool CopyBytes(VARIANT* v, void* out, size_t cb)
{
    std::vector<BYTE> bytes;
    // The size has to match exactly, so a record with a different layout is refused and out keeps
    // its old contents.
    if (FAILED(ComVariantToBytes(v, &bytes)) || bytes.size() != cb) return false;
    memcpy(out, bytes.data(), cb);
    return true;
}
} // namespace

// The log is a local static, so it is constructed on the first call and not while the library is
// being loaded.
COVLog& ProxyLog()
{
    static COVLog log;
    return log;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInst, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // Kept because DllFolder needs the path of this library; a null module handle would give
        // the path of the executable.
        g_hDll = hInst;
        DisableThreadLibraryCalls(hInst);
    }
    return TRUE;
}

int OVSPInit(HWND hWnd, int bInProc, const char* szProgID)
{
    // Runs first so that the messages of a failing start are already written to the configured
    // log.
    ProxyLog().storage((DllFolder() + "Log").c_str(), "OV", "OvsProxy", true);
    if (g_client) {
        // One client per process: a new start replaces the previous one.
        delete g_client;
        g_client = nullptr;
    }
    g_client = new (std::nothrow) CProxy;
    if (!g_client) {
        ProxyLog()(4).Write("InitProxy: Exception\n");
        return 0;
    }
    // When Init fails the object stays in g_client with a null App, so service calls still fail.
    // The next OVSPInit or OVSPFini deletes it.
    int ok = g_client->Init(hWnd, bInProc, szProgID);
    ProxyLog()(ok ? 8 : 4).Write("OVSPInit %p %d\n", (void*)g_hDll, ok);
    return ok;
}

void OVSPFini()
{
    // The destructor stops and joins the worker, so this call blocks until the sink has been
    // withdrawn. Without a client the delete does nothing.
    delete g_client;
    g_client = nullptr;
    ProxyLog()(8).Write("OVSPFini %p\n", (void*)g_hDll);
}

int OVSRegister(const char* szAppID, long nID)
{
    IOVSApp* app = App();
    if (!app) return 0;
    CBstr id = CBstr::FromAnsi(szAppID);
    // The cookie is the one the worker received when it registered the sink; it tells the service
    // which sink this name and ID belong to.
    HRESULT hr = app->Register(g_client->Cookie(), id, nID);
    ProxyLog()(SUCCEEDED(hr) ? 8 : 4).Write("OVSRegister APP: %s ID: %ld  Result:%d\n", szAppID ? szAppID : "", nID,
                                            SUCCEEDED(hr) ? 1 : 0);
    return SUCCEEDED(hr) ? 1 : 0;
}

long OVSApCount(const char* szAppID)
{
    IOVSApp* app = App();
    if (!app) return -1;
    LONG n = 0;
    // The temporary CBstr lives until the end of the full expression, so the string stays valid
    // for the whole call. The other exports rely on the same rule.
    return SUCCEEDED(app->GetAppCount(CBstr::FromAnsi(szAppID), &n)) ? n : -1;
}

long OVSGetNewID(const char* szAppID)
{
    IOVSApp* app = App();
    if (!app) return -1;
    LONG n = 0;
    return SUCCEEDED(app->GetNewID(CBstr::FromAnsi(szAppID), &n)) ? n : -1;
}

int OVSCall(const char* szAppID, long nID, long nMsgType, const char* szParam)
{
    IOVSApp* app = App();
    if (!app) return 0;
    HRESULT hr = app->OVSCall(g_client->Cookie(), CBstr::FromAnsi(szAppID), nID, nMsgType, CBstr::FromAnsi(szParam));
    ProxyLog()(SUCCEEDED(hr) ? 8 : 4).Write("OVSCall Type:%ld Result:%d\n", nMsgType, SUCCEEDED(hr) ? 1 : 0);
    return SUCCEEDED(hr) ? 1 : 0;
}

void OVSGetNotify(int nIndex, BYTE* pBuffer, int* pKind)
{
    // Returns without touching pBuffer or pKind, so a caller that presets the kind can tell that
    // nothing was read.
    if (!g_client || !g_client->Sink()) return;
    g_client->Sink()->Ring().ReadPayload(nIndex, pBuffer, pKind);
}

// Shared body of the two text getters; the member pointer selects the service method. The text is
// converted into the caller's buffer and cut to size bytes, and a failed call returns before the
// buffer is written.
static int GetText(HRESULT (STDMETHODCALLTYPE IOVSApp::*get)(BSTR*), char* buffer, size_t size, const char* what)
{
    IOVSApp* app = App();
    if (!app || !buffer) return 0;
    CBstr value;
    HRESULT hr = (app->*get)(value.Receive());
    if (FAILED(hr)) return 0;
    size_t n = ComCopyWideToAnsi(value.Get(), buffer, size);
    ProxyLog()(8).Write("%s: (%d) %s\n", what, (int)n, buffer);
    return 1;
}

int OVSGetUserID(char* szBuffer)
{
    return GetText(&IOVSApp::GetUserID, szBuffer, OVSP_MAX_USERID, "OVSGetUserID");
}

int OVSGetHtmlHost(char* szBuffer)
{
    return GetText(&IOVSApp::GetHtmlHost, szBuffer, OVSP_MAX_HTMLHOST, "OVSGetHtmlHost");
}

int OVSIsLogin()
{
    IOVSApp* app = App();
    if (!app) return 0;
    LONG login = 0;
    HRESULT hr = app->IsLogin(&login);
    // A failed call reads as not logged in, whatever the service left in the variable.
    if (FAILED(hr)) login = 0;
    ProxyLog()(8).Write("OVSIsLogin: (%d) %ld\n", SUCCEEDED(hr) ? 1 : 0, (long)login);
    return (int)login;
}

int OVSGetAutoTradeFlag(int* pnFlag)
{
    IOVSApp* app = App();
    if (!app || !pnFlag) return 0;
    *pnFlag = 0;
    // The service writes to a local, so after a failure the caller sees the 0 stored above and no
    // partial result.
    int v = 0;
    if (FAILED(app->GetAutoTradeFlag(&v))) return 0;
    *pnFlag = v;
    return 1;
}

int OVSSetAutoTradeFlag(int nFlag)
{
    IOVSApp* app = App();
    return app && SUCCEEDED(app->SetAutoTradeFlag(nFlag)) ? 1 : 0;
}

int OVSGetAppInitState(AppInitState* pState)
{
    IOVSApp* app = App();
    if (!app || !pState) return 0;
    // The service deals in short, so the value passes through a local before it is widened to the
    // caller's type. Unlike OVSGetAutoTradeFlag, a failure leaves the caller's variable as it was.
    short s = 0;
    if (FAILED(app->AppInitGetState(&s))) return 0;
    *pState = s;
    return 1;
}

int OVSGetConnState(ConnectState* pState)
{
    IOVSApp* app = App();
    if (!app || !pState) return 0;
    short s = 0;
    if (FAILED(app->ConnGetState(&s))) return 0;
    *pState = s;
    return 1;
}

int OVSSetConnState(ConnectState eState)
{
    IOVSApp* app = App();
    return app && SUCCEEDED(app->ConnSetState((short)eState)) ? 1 : 0;
}

int OVSWinExec(const char* szLabel, const char* szFile, const char* szParams)
{
    if (Empty(szFile)) return 0;
    char drive[_MAX_DRIVE] = {};
    _splitpath(szFile, drive, nullptr, nullptr, nullptr);
    std::string folder;
    // A path without a drive letter starts in the program's own folder: for "tool.exe" run from
    // C:\App\main.exe the directory is C:\App. With "D:\tool.exe" folder stays empty and a null
    // directory is passed, which means the current one.
    if (!drive[0]) {
        char exe[MAX_PATH];
        DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
        if (n == 0 || n >= MAX_PATH) return 0;
        folder.assign(exe, n);
        size_t slash = folder.find_last_of("\\/");
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
    }
    SHELLEXECUTEINFOA info;
    memset(&info, 0, sizeof(info));
    info.cbSize = sizeof(info);
    // Keeps the shell from showing an error box; the caller learns of a failure from the 0
    // returned.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "open";
    info.lpFile = szFile;
    info.lpParameters = szParams;
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    BOOL ok = ShellExecuteExA(&info);
    ProxyLog()(8).Write("OVSWinExec: %s %s %s\n", szLabel ? szLabel : "", szFile, szParams ? szParams : "");
    return ok ? 1 : 0;
}

int OVSGetUserInfo(LoginInfoFlag eFlag, char* szBuffer, const char* szKey)
{
    IOVSApp* app = App();
    if (!app || !szBuffer) return 0;
    // Emptied before the call, so a refused item leaves an empty string and not the caller's old
    // text.
    szBuffer[0] = 0;
    CBstr value;
    HRESULT hr = app->GetAuth((short)eFlag, CBstr::FromAnsi(szKey), value.Receive());
    ProxyLog()(8).Write("OVSGetAuth: (%d)\n", (int)eFlag);
    if (FAILED(hr)) return 0;
    ComCopyWideToAnsi(value.Get(), szBuffer, OVSP_MAX_USERINFO);
    return 1;
}

int OVSSetUserInfo(LoginInfoFlag eFlag, const char* szValue, const char* szKey)
{
    IOVSApp* app = App();
    if (!app) return 0;
    // The service takes the key before the value, the reverse of this function's own parameters.
    HRESULT hr = app->SetAuth((short)eFlag, CBstr::FromAnsi(szKey), CBstr::FromAnsi(szValue));
    // The value is not logged: some items are keys.
    ProxyLog()(8).Write("OVSSetAuth: (%d) %s\n", (int)eFlag, SUCCEEDED(hr) ? "ok" : "failed");
    return SUCCEEDED(hr) ? 1 : 0;
}

int OVSGetAuthInfo(LoginInfoFlag eFlag, AuthInfo** ppRecords, int* pCount)
{
    IOVSApp* app = App();
    // Both outputs are required, but they are written only once the block is complete. A caller
    // should preset them, because success without records leaves both untouched.
    if (!app || !ppRecords || !pCount) return 0;
    CVariant value;
    short count = 0;
    HRESULT hr = app->GetAuthInfo((short)eFlag, value.Receive(), &count);
    if (FAILED(hr)) return 0;
    if (value.Type() == VT_EMPTY) return 1; // no records: the pointer stays as it was
    std::vector<BYTE> bytes;
    // Only a whole number of records is accepted; a remainder means the layouts differ. Zero bytes
    // pass and give a block with a count of 0.
    if (FAILED(ComVariantToBytes(value.Get(), &bytes)) || bytes.size() % sizeof(AuthInfo) != 0) return 0;
    // The extra byte keeps the allocation from being empty when there are no records, and it holds
    // a zero after the last one. Ownership of the block passes to the caller.
    BYTE* block = static_cast<BYTE*>(CoTaskMemAlloc(bytes.size() + 1));
    if (!block) return 0;
    memcpy(block, bytes.data(), bytes.size());
    block[bytes.size()] = 0;
    *ppRecords = reinterpret_cast<AuthInfo*>(block);
    *pCount = (int)(bytes.size() / sizeof(AuthInfo));
    ProxyLog()(8).Write("OVSGetAuthInfo: (%d) %d\n", (int)eFlag, *pCount);
    return 1;
}

long OVSNotifyCheck()
{
    IOVSApp* app = App();
    if (!app) return -1;
    LONG n = 0;
    return SUCCEEDED(app->NotifyCheck(&n)) ? n : -1;
}

int OVSGetTSCount()
{
    IOVSApp* app = App();
    int n = 0;
    // A count of 0 can mean no entries, no client or a failed call; the result does not tell them
    // apart.
    return app && SUCCEEDED(app->GetTSCount(&n)) ? n : 0;
}

int OVSGetTSInfo(int nIndex, OVS_TSINFO* pInfo)
{
    IOVSApp* app = App();
    if (!app || !pInfo) return 0;
    CVariant value;
    if (FAILED(app->GetTSInfo(nIndex, value.Receive()))) return 0;
    return CopyBytes(value.Get(), pInfo, sizeof(*pInfo)) ? 1 : 0;
}

int OVSGetTSStatus(const char* szTSID)
{
    IOVSApp* app = App();
    if (!app || Empty(szTSID)) return 0;
    VARIANT_BOOL b = VARIANT_FALSE;
    // VARIANT_TRUE is -1, so the flag is tested for non-zero and returned as a plain 1.
    return SUCCEEDED(app->GetTSStatus(CBstr::FromAnsi(szTSID), &b)) && b ? 1 : 0;
}

int OVSGetTSAccountCount(const char* szTSID)
{
    IOVSApp* app = App();
    if (!app || Empty(szTSID)) return 0;
    int n = 0;
    return SUCCEEDED(app->GetTSAccountCount(CBstr::FromAnsi(szTSID), &n)) ? n : 0;
}

int OVSGetTSAccount(const char* szTSID, int nIndex, OVS_ACCOUNTINFO* pInfo)
{
    IOVSApp* app = App();
    if (!app || Empty(szTSID) || !pInfo) return 0;
    CVariant value;
    if (FAILED(app->GetTSAccountInfo(CBstr::FromAnsi(szTSID), nIndex, value.Receive()))) return 0;
    return CopyBytes(value.Get(), pInfo, sizeof(*pInfo)) ? 1 : 0;
}

int OVSGetTSAccountHolding(const char* szTSID, const char* szAccID, OvsAccType eType, char** ppText)
{
    IOVSApp* app = App();
    // Empty identifiers are refused here, before a call to the service is made.
    if (!app || Empty(szTSID) || Empty(szAccID) || !ppText) return 0;
    CBstr value;
    if (FAILED(app->GetTSAccountHolding(CBstr::FromAnsi(szTSID), CBstr::FromAnsi(szAccID), (short)eType,
                                        value.Receive())))
        return 0;
    std::string text = value.ToAnsi();
    // One byte more than the text for the terminator, which the memcpy below copies along. The
    // pointer is handed over only after the copy, so on failure ppText keeps its value.
    char* block = static_cast<char*>(CoTaskMemAlloc(text.size() + 1));
    if (!block) return 0;
    memcpy(block, text.c_str(), text.size() + 1);
    *ppText = block;
    return 1;
}

int OVSGetTDate(const char* szTSID, TDateType eType, OVS_TDATE* pDate)
{
    IOVSApp* app = App();
    if (!app || Empty(szTSID) || !pDate) return 0;
    // Collected in locals so that a failed call leaves the caller's struct unchanged.
    int d = 0, s = 0, last = 0;
    HRESULT hr = app->GetTSTDate(CBstr::FromAnsi(szTSID), eType, &d, &s, &last);
    if (FAILED(hr)) return 0;
    pDate->tdate = d;
    pDate->state = s;
    pDate->tdateLast = last;
    return 1;
}
