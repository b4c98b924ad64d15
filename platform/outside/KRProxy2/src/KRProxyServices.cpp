// The proxy's services: those of the trading layer's configuration (KRObj) with their trading
// objects, and those the program or a test put in.
#include "KRProxy2.h"

#include "KRTradeObj.h"

#include <cstring>

namespace {

struct CServiceEntry
{
    KRP_TSINFO info;
    ITSObject* pTS;
};

struct CServices
{
    CRITICAL_SECTION lock;
    std::vector<CServiceEntry> entries;
    BOOL bInit = FALSE;
    HWND hWnd = NULL;
    std::string strProgID;
    CServices() { ::InitializeCriticalSection(&lock); }
};

CServices& Services()
{
    static CServices services;
    return services;
}

// Takes the entries out under the lock; their objects are released outside it.
std::vector<CServiceEntry> TakeAll()
{
    CServices& s = Services();
    std::vector<CServiceEntry> entries;
    ::EnterCriticalSection(&s.lock);
    entries.swap(s.entries);
    ::LeaveCriticalSection(&s.lock);
    return entries;
}

void ReleaseTS(void* pObject)
{
    ((ITSObject*)pObject)->Release();
}

} // namespace

int KRPInit(HWND hWnd, LPCSTR pszProgID, int nFlag)
{
    (void)nFlag;
    if (pszProgID == NULL || *pszProgID == 0)
        return 0;
    // The trading object of this program: its configuration is what KRObj read.
    const char* pszObjProgID = KRGetProgID();
    if (KRGetObjectState() < 2 || pszObjProgID == NULL || _stricmp(pszObjProgID, pszProgID) != 0)
        return 0;
    const std::vector<KRServiceConfig> configs = KRGetServices();
    CServices& s = Services();
    std::vector<ITSObject*> unused;
    ::EnterCriticalSection(&s.lock);
    for (const KRServiceConfig& config : configs)
    {
        bool bThere = false;
        for (const CServiceEntry& entry : s.entries)
            bThere = bThere || config.strID == entry.info.szID;
        if (bThere)
            continue;
        CServiceEntry entry = {};
        KRSetText(entry.info.szID, config.strID.c_str());
        KRSetText(entry.info.szName, config.strName.c_str());
        entry.pTS = new CKRTradeObj(config);
        s.entries.push_back(entry);
    }
    s.bInit = TRUE;
    s.hWnd = hWnd;
    s.strProgID = pszProgID;
    ::LeaveCriticalSection(&s.lock);
    KRPUnloadCAPlugins();
    KRPLoadCAPlugins(KRGetConfigPath().c_str());
    return 1;
}

void KRPFini()
{
    CServices& s = Services();
    ::EnterCriticalSection(&s.lock);
    s.bInit = FALSE;
    s.hWnd = NULL;
    s.strProgID.clear();
    ::LeaveCriticalSection(&s.lock);
    KRPUnloadCAPlugins();
    for (CServiceEntry& entry : TakeAll())
        entry.pTS->Release();
}

int KRPGetTSCount()
{
    CServices& s = Services();
    ::EnterCriticalSection(&s.lock);
    const int n = (int)s.entries.size();
    ::LeaveCriticalSection(&s.lock);
    return n;
}

int KRPGetTSInfo(int nIndex, KRP_TSINFO* pInfo)
{
    if (pInfo == NULL || nIndex < 0)
        return 0;
    CServices& s = Services();
    ::EnterCriticalSection(&s.lock);
    const bool bHas = nIndex < (int)s.entries.size();
    if (bHas)
        *pInfo = s.entries[(size_t)nIndex].info;
    ::LeaveCriticalSection(&s.lock);
    return bHas ? 1 : 0;
}

int KRPGetTSObject(LPCSTR pszID, ITSObject** ppTS, LPARAM lNotify)
{
    if (ppTS == NULL)
        return 0;
    *ppTS = NULL;
    if (pszID == NULL)
        return 0;
    CServices& s = Services();
    ITSObject* pTS = NULL;
    ::EnterCriticalSection(&s.lock);
    for (const CServiceEntry& entry : s.entries)
    {
        if (strcmp(entry.info.szID, pszID) == 0)
        {
            pTS = entry.pTS;
            pTS->AddRef();
            break;
        }
    }
    ::LeaveCriticalSection(&s.lock);
    if (pTS == NULL)
        return 0;
    // The object is there at once: the caller gets it, and a tracker waiting on the notify
    // parameter is told of it as the object of this call.
    *ppTS = pTS;
    if (lNotify != 0)
    {
        pTS->AddRef();
        RequestNotifyComplete(lNotify, pTS, &ReleaseTS);
    }
    return 1;
}

void KRPSetTSObject(const KRP_TSINFO* pInfo, ITSObject* pTS)
{
    if (pInfo == NULL)
        return;
    KRP_TSINFO info = *pInfo;
    info.szID[sizeof(info.szID) - 1] = 0;
    info.szName[sizeof(info.szName) - 1] = 0;
    if (pTS != NULL)
        pTS->AddRef();
    ITSObject* pOld = NULL;
    CServices& s = Services();
    ::EnterCriticalSection(&s.lock);
    size_t i = 0;
    while (i < s.entries.size() && strcmp(s.entries[i].info.szID, info.szID) != 0)
        i++;
    if (i < s.entries.size())
    {
        pOld = s.entries[i].pTS;
        if (pTS != NULL)
            s.entries[i] = {info, pTS};
        else
            s.entries.erase(s.entries.begin() + (ptrdiff_t)i);
    }
    else if (pTS != NULL)
        s.entries.push_back({info, pTS});
    ::LeaveCriticalSection(&s.lock);
    if (pOld != NULL)
        pOld->Release();
}

namespace {

// The names of the certificate plug-ins the proxy registered itself.
std::vector<std::string>& LoadedCANames()
{
    static std::vector<std::string> names;
    return names;
}

// A plain file name: no folder, no drive, nothing that leaves the program's folder.
bool IsPlainFileName(const std::string& strFile)
{
    return !strFile.empty() && strFile.find_first_of("\\/:") == std::string::npos && strFile != "." &&
           strFile != "..";
}

} // namespace

int KRPLoadCAPlugins(LPCSTR pszConfigPath)
{
    if (pszConfigPath == NULL || *pszConfigPath == 0)
        return 0;
    const std::string strFolder = KRGetProgramFolder();
    if (strFolder.empty())
        return 0;
    // A short fixed list: its count is believed only up to a sane bound.
    const int nCount = (int)::GetPrivateProfileIntA("CAPlugins", "Count", 0, pszConfigPath);
    const int kMaxPlugins = 8;
    int nLoaded = 0;
    for (int i = 0; i < nCount && i < kMaxPlugins; i++)
    {
        char szKey[16], szName[128] = "", szFile[MAX_PATH] = "";
        wsprintfA(szKey, "Name%d", i);
        ::GetPrivateProfileStringA("CAPlugins", szKey, "", szName, sizeof(szName), pszConfigPath);
        wsprintfA(szKey, "File%d", i);
        ::GetPrivateProfileStringA("CAPlugins", szKey, "", szFile, sizeof(szFile), pszConfigPath);
        if (szName[0] == 0 || !IsPlainFileName(szFile))
            continue;
        // The module stays loaded: the objects it hands out live on in the trading manager.
        HMODULE hModule = ::LoadLibraryA((strFolder + szFile).c_str());
        if (hModule == NULL)
            continue;
        GetCAPluginProc pGet = (GetCAPluginProc)(void*)::GetProcAddress(hModule, "GetCAPlugin");
        ICAPlugin* pPlugin = NULL;
        if (pGet == NULL || pGet(&pPlugin) == 0 || pPlugin == NULL)
            continue;
        KRPSetCAObject(szName, pPlugin);
        pPlugin->Release();
        LoadedCANames().push_back(szName);
        nLoaded++;
    }
    return nLoaded;
}

void KRPUnloadCAPlugins()
{
    std::vector<std::string> names;
    names.swap(LoadedCANames());
    for (const std::string& strName : names)
        KRPSetCAObject(strName.c_str(), NULL);
}
