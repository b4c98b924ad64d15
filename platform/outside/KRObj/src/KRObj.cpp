/*
 * Runs the life of the trading object's COM server and holds the list of configured trade
 * services. The host calls KRInit, KRProcessCmdLine, KRInitData and KRRegisterClassFactory in that
 * order and KRFini at the end; g_nState records how far it got and refuses steps taken too early.
 * KRInitData reads the ini file into g_services, and the objects served to clients fetch copies of
 * it through KRGetServices. The list has a lock of its own because clients' calls and the host may
 * reach it from different threads.
 */
#include "KRObj.h"

#include "KRAppTLR.h"
#include "KRObjRes.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

namespace {

// 0 before KRInit and after KRFini, 1 after KRInit, 2 once the services are loaded, 3 once the
// class objects are started.
int g_nState = 0;
std::string g_strProgID;
std::string g_strRegPath;
std::string g_strVersion;
std::string g_strAddresses;
// Place of the class in the module, -1 until the first KRInit; it outlives KRFini, so a later
// KRInit changes that entry instead of adding a second one.
int g_nClassIndex = -1;
bool g_bModuleReady = false;
HRESULT g_hrRegistration = S_OK;
CComClassObjectThread g_classObjects;
std::vector<KRServiceConfig> g_services;
std::string g_strConfigFolder;
// Guards g_services only; the other globals are used without it.
CRITICAL_SECTION g_lock;
// Prepares the lock while the globals are initialised, so KRGetServices and KRFini work even when
// KRInit was never called.
const bool g_bLock = (::InitializeCriticalSection(&g_lock), true);

// Needs a successful KRInit, which sets the replacements the registration script is run with.
HRESULT UpdateRegistration(bool bRegister)
{
    if (!g_bModuleReady)
        return E_UNEXPECTED;
    CComModule& module = ComModule();
    // The object answers by names: there is no type library to register.
    return bRegister ? module.RegisterServer(KROBJ_REGISTRY_SCRIPT, false)
                     : module.UnregisterServer(KROBJ_REGISTRY_SCRIPT, false);
}

std::string ReadValue(const char* szSection, const char* szKey, const char* szPath)
{
    std::vector<char> buffer(32768);
    // The count returned leaves out the ending zero; a missing key gives an empty text, and a
    // longer value is cut at 32767 characters.
    const DWORD n = ::GetPrivateProfileStringA(szSection, szKey, "", buffer.data(), (DWORD)buffer.size(), szPath);
    return std::string(buffer.data(), n);
}

// A file of the configuration's folder (no folder part, no parent step); empty when it cannot be
// read.
std::string ReadSideFile(const std::string& strFolder, const std::string& strName)
{
    // Refusing separators, drive colons and the two dot names keeps the read inside the
    // configuration's folder.
    if (strName.empty() || strName.find_first_of("\\/:") != std::string::npos || strName == "." || strName == "..")
        return std::string();
    HANDLE hFile = ::CreateFileA((strFolder + strName).c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return std::string();
    std::string strText;
    LARGE_INTEGER size;
    // An init document is small; a file beyond 1 MiB is not one.
    if (::GetFileSizeEx(hFile, &size) && size.QuadPart > 0 && size.QuadPart <= (1 << 20))
    {
        strText.resize((size_t)size.QuadPart);
        DWORD nRead = 0;
        if (!::ReadFile(hFile, &strText[0], (DWORD)strText.size(), &nRead, NULL))
            nRead = 0;
        // Cuts the text to the bytes really read, which is none after a failed read.
        strText.resize(nRead);
    }
    ::CloseHandle(hFile);
    return strText;
}

} // namespace

// Fills the list from an ini file. FALSE means that there is no such file; a file without usable
// services still gives TRUE and an empty list.
BOOL KRReadConfigFile(const char* szPath, std::vector<KRServiceConfig>& services)
{
    services.clear();
    if (szPath == NULL || ::GetFileAttributesA(szPath) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    std::string strFolder = szPath;
    const size_t nSlash = strFolder.find_last_of("\\/");
    strFolder = nSlash == std::string::npos ? std::string() : strFolder.substr(0, nSlash + 1);
    const int nCount = (int)::GetPrivateProfileIntA("Services", "Count", 0, szPath);
    // The count of a file is believed only up to a sane bound.
    const int kMaxServices = 25;
    for (int i = 0; i < nCount && i < kMaxServices; i++)
    {
        char szSection[32];
        wsprintfA(szSection, "Service%d", i);
        KRServiceConfig service;
        service.strID = ReadValue(szSection, "ID", szPath);
        // A section without an id is skipped, so a service's index in the list can be lower than
        // its section's number.
        if (service.strID.empty())
            continue;
        service.strName = ReadValue(szSection, "Name", szPath);
        service.strPlugin = ReadValue(szSection, "Plugin", szPath);
        service.strInitDocument = ReadValue(szSection, "InitData", szPath);
        if (service.strInitDocument.empty())
            service.strInitDocument = ReadSideFile(strFolder, ReadValue(szSection, "InitFile", szPath));
        service.strBrokerAddress = ReadValue(szSection, "Broker", szPath);
        service.strServer = ReadValue(szSection, "Server", szPath);
        service.strServerPath = ReadValue(szSection, "ServerPath", szPath);
        const std::string strReport = ReadValue(szSection, "Report", szPath);
        // atoi stops at the comma: "2,1" gives mode 2 here and report 1 below, while "2" alone
        // leaves the report at 0.
        service.nReportMode = atoi(strReport.c_str());
        const size_t nComma = strReport.find(',');
        service.nReport = nComma == std::string::npos ? 0 : atoi(strReport.c_str() + nComma + 1);
        // The values: "key=value" lines of the section "ServiceN.Values".
        std::vector<char> buffer(32768);
        const DWORD n = ::GetPrivateProfileSectionA((std::string(szSection) + ".Values").c_str(), buffer.data(),
                                                    (DWORD)buffer.size(), szPath);
        // The section arrives as zero-ended lines one after another, closed by an empty line, so
        // each step jumps over a line and its zero.
        for (const char* p = buffer.data(); p < buffer.data() + n && *p != 0; p += strlen(p) + 1)
        {
            const char* pEq = strchr(p, '=');
            // Splits at the first '=' so that a value may contain more of them; lines without a
            // key are dropped.
            if (pEq != NULL && pEq != p)
                service.values.emplace_back(std::string(p, pEq), std::string(pEq + 1));
        }
        services.push_back(service);
    }
    return TRUE;
}

std::string KRGetProgramFolder()
{
    char szPath[MAX_PATH] = "";
    const DWORD n = ::GetModuleFileNameA(NULL, szPath, MAX_PATH);
    // A result of MAX_PATH means the path was cut short, and a cut path would name the wrong
    // folder.
    if (n == 0 || n >= MAX_PATH)
        return std::string();
    char* pSlash = strrchr(szPath, '\\');
    if (pSlash == NULL)
        return std::string();
    pSlash[1] = 0;
    return szPath;
}

// NULL or an empty text goes back to the program's folder. The path is worked out on each request,
// so call this before KRInitData for it to count.
void KRSetConfigFolder(const char* szFolder)
{
    g_strConfigFolder = szFolder != NULL ? szFolder : "";
    if (!g_strConfigFolder.empty() && g_strConfigFolder.back() != '\\' && g_strConfigFolder.back() != '/')
        g_strConfigFolder += '\\';
}

std::string KRGetConfigPath()
{
    const std::string strFolder = g_strConfigFolder.empty() ? KRGetProgramFolder() : g_strConfigFolder;
    return strFolder.empty() ? std::string() : strFolder + "KRObj.ini";
}

std::vector<KRServiceConfig> KRGetServices()
{
    ::EnterCriticalSection(&g_lock);
    // Callers get a copy, so they can keep using it while KRInitData or KRFini changes the list.
    std::vector<KRServiceConfig> services = g_services;
    ::LeaveCriticalSection(&g_lock);
    return services;
}

int KRInit(HINSTANCE hInstance, const char* szClassID, const char* szProgID)
{
    if (szClassID == NULL || *szClassID == 0 || szProgID == NULL || *szProgID == 0)
        return 0;
    CLSID clsid;
    if (FAILED(ComClassIdFromText(szClassID, &clsid)))
        return 0;
    CComModule& module = ComModule();
    // Repeated calls reuse the one class entry and only give it the new class id.
    if (g_nClassIndex < 0)
        g_nClassIndex = module.AddClass<CKRAppTLR>(clsid);
    else if (FAILED(module.SetClassId(g_nClassIndex, clsid)))
        return 0;
    g_bModuleReady = SUCCEEDED(ComSetHostReplacements(module, hInstance, clsid, szProgID));
    if (!g_bModuleReady)
        return 0;
    g_strProgID = szProgID;
    if (g_nState < 1)
        g_nState = 1;
    return 1;
}

// Returns 0 when the command line asked for registration, which is done here at once and leaves
// *pStartedByCom untouched; the host should then end, with the outcome in KRGetRegistrationResult.
// Otherwise it returns 1 and the host goes on.
int KRProcessCmdLine(const char* szCmdLine, int* pContinue, int* pStartedByCom)
{
    g_hrRegistration = S_OK;
    const ComServerSwitch sw = ComScanServerSwitches(szCmdLine);
    if (sw == ComSwitchRegServer || sw == ComSwitchUnregServer)
    {
        g_hrRegistration = UpdateRegistration(sw == ComSwitchRegServer);
        if (pContinue != NULL)
            *pContinue = 0;
        return 0;
    }
    const int nStartedByCom = sw == ComSwitchEmbedding ? 1 : 0;
    if (pContinue != NULL)
        *pContinue = 1;
    if (pStartedByCom != NULL)
        *pStartedByCom = nStartedByCom;
    return 1;
}

HRESULT KRGetRegistrationResult()
{
    return g_hrRegistration;
}

int KRInitData(const char* szRegPath, const char* szVersion, const char* szAddresses)
{
    if (g_nState < 1)
        return 0;
    g_strRegPath = szRegPath != NULL ? szRegPath : "";
    g_strVersion = szVersion != NULL ? szVersion : "";
    g_strAddresses = szAddresses != NULL ? szAddresses : "";
    // A program without configuration has no trade service; that is no failure.
    std::vector<KRServiceConfig> services;
    KRReadConfigFile(KRGetConfigPath().c_str(), services);
    ::EnterCriticalSection(&g_lock);
    // The file is read before the lock is taken, so clients wait only for the swap; the old list
    // is freed on return.
    g_services.swap(services);
    ::LeaveCriticalSection(&g_lock);
    if (g_nState < 2)
        g_nState = 2;
    return 1;
}

int KRRegisterClassFactory()
{
    if (g_nState < 2)
        return 0;
    if (FAILED(g_classObjects.Start()))
        return 0;
    g_nState = 3;
    return 1;
}

// Stops the class objects first, so that no new object is handed out while the rest is cleared.
// Registry entries stay as they are.
void KRFini()
{
    g_classObjects.Stop();
    ::EnterCriticalSection(&g_lock);
    g_services.clear();
    ::LeaveCriticalSection(&g_lock);
    ComModule().ClearReplacements();
    g_bModuleReady = false;
    g_nState = 0;
    g_strProgID.clear();
}

int KRGetObjectState()
{
    return g_nState;
}

const char* KRGetProgID()
{
    // The pointer belongs to g_strProgID, so the next KRInit or KRFini can make it invalid.
    return g_strProgID.c_str();
}
