/*
 * Answers the host's calls and keeps exceptions from the engine inside the plug-in. Init reads the
 * two server URLs and creates the engine; SetUserInfo and Request give 0 until that has happened.
 * Request runs one request at a time under the lock, picks the server by market, and hands the
 * document to the host as a CoTaskMem text. Close deletes the engine, after which a new Init is
 * needed.
 */
#include "TSPlugin.h"

#include <objbase.h>

#include <cstring>
#include <new>

#include "TSDispatcher.h"
#include "TSEngine.h"
#include "TSLog.h"
#include "TSXmlDoc.h"

namespace
{
const char kBrokerCode[] = "TALOR";
const UINT kDisplayNameId = 3000;
const UINT kLogoId = 2500;

// Holds the critical section for a scope, so it is left on each way out, an exception included. A
// copy would leave it twice, hence the deleted copying.
class CLock
{
public:
    explicit CLock(CRITICAL_SECTION& cs) : m_cs(cs) { EnterCriticalSection(&m_cs); }
    ~CLock() { LeaveCriticalSection(&m_cs); }
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

private:
    CRITICAL_SECTION& m_cs;
};
}

CTSPlugin::CTSPlugin() : m_pEngine(nullptr)
{
    InitializeCriticalSection(&m_lock);
}

CTSPlugin::~CTSPlugin()
{
    DeleteCriticalSection(&m_lock);
}

HMODULE CTSPlugin::OwnModule()
{
    HMODULE module = nullptr;
    // The address of a function of this library finds its module whatever the file is called. The
    // reference count is unchanged, so no FreeLibrary is due.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&CTSPlugin::OwnModule), &module);
    return module;
}

std::string CTSPlugin::LogFolder(HMODULE module)
{
    char path[MAX_PATH * 2] = {0};
    const DWORD n = GetModuleFileNameA(module, path, sizeof(path));
    // A result equal to the buffer size means that the path was cut, so it is not used.
    if (n == 0 || n >= sizeof(path))
        return std::string();
    std::string folder(path, n);
    // The first cut drops the file name, the second its folder: "C:\App\Bin\x.dll" becomes
    // "C:\App\Bin", then "C:\App", and the log goes to "C:\App\Log".
    for (int cut = 0; cut < 2; ++cut)
    {
        const size_t at = folder.find_last_of('\\');
        folder = at == std::string::npos ? std::string() : folder.substr(0, at);
    }
    return folder + "\\Log";
}

bool CTSPlugin::GiveText(const std::string& document, char** out)
{
    if (out == nullptr)
        return false;
    // The new block is allocated before the old one is freed, so on failure the host keeps its
    // former text. On entry *out must be null or a CoTaskMemAlloc block, as it is freed here; the
    // host frees the new one with CoTaskMemFree.
    char* text = static_cast<char*>(CoTaskMemAlloc(document.size() + 1));
    if (text == nullptr)
        return false;
    memcpy(text, document.c_str(), document.size() + 1);
    if (*out != nullptr)
        CoTaskMemFree(*out);
    *out = text;
    return true;
}

void CTSPlugin::Close()
{
    delete m_pEngine;
    // The null pointer makes later calls answer 0 and a second Close harmless.
    m_pEngine = nullptr;
}

int CTSPlugin::GetBrokerCode(char* buffer)
{
    if (buffer == nullptr)
        return 0;
    // The size includes the closing zero, so the host's buffer needs 6 bytes.
    memcpy(buffer, kBrokerCode, sizeof(kBrokerCode));
    return 1;
}

int CTSPlugin::GetDisplayName(char* buffer)
{
    if (buffer == nullptr)
        return 0;
    // The string is 10 bytes; the host's buffer is not measured.
    char name[64] = {0};
    // A missing string gives n = 0; then just the zero byte is copied and the result is still 1.
    const int n = LoadStringA(OwnModule(), kDisplayNameId, name, sizeof(name));
    memcpy(buffer, name, (size_t)n + 1);
    return 1;
}

HBITMAP CTSPlugin::GetLogo()
{
    // Without LR_SHARED each call loads a new bitmap, which the receiver has to release with
    // DeleteObject. It is null when loading fails.
    return static_cast<HBITMAP>(
        LoadImageA(OwnModule(), MAKEINTRESOURCEA(kLogoId), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
}

int CTSPlugin::Init(const char* document)
{
    try
    {
        return InitUnsafe(document);
    }
    catch (...)
    {
        return 0;
    }
}

int CTSPlugin::InitUnsafe(const char* document)
{
    CTSXmlDoc doc;
    if (document == nullptr || *document == '\0' || !doc.Load(document))
        return 0;
    // The URLs are read into copies and the engine is set up before a member changes. A bad
    // document or a failed Setup thus leaves the former servers and engine in use.
    std::string stock = m_strStockServer;
    std::string hk = m_strHKStockServer;
    // An absent node keeps its URL; a failure reading either gives 0.
    if (FAILED(doc.NodeText("/TSInitData/StockServer", stock)) || FAILED(doc.NodeText("/TSInitData/HKStockServer", hk)))
        return 0;
    CTSEngine* engine = new (std::nothrow) CTSEngine;
    if (engine == nullptr)
        return 0;
    if (!engine->Setup())
    {
        delete engine;
        return 0;
    }
    m_strStockServer = stock;
    m_strHKStockServer = hk;
    // A second Init replaces the engine of the first.
    delete m_pEngine;
    m_pEngine = engine;
    // The environment's OVLOG_LEVEL may ask for the level-8 lines.
    const std::string folder = LogFolder(OwnModule());
    OVLogInit(folder.c_str(), 60, 7);
    TSLog().storage(folder.c_str(), "OV", "ts", true);
    TSLog()(8).Write("ts Init: \n");
    return 1;
}

int CTSPlugin::SetUserInfo(const char* proxy, const char* bypass, const char* third, const char* fourth)
{
    if (m_pEngine == nullptr)
        return 0;
    try
    {
        // The texts live in the engine, so they must be given again after an Init that replaced
        // it.
        m_pEngine->SetUserInfo(proxy, bypass, third, fourth);
    }
    catch (...)
    {
        return 0;
    }
    return 1;
}

int CTSPlugin::Request(int market, int function, const TSTextList* user, const TSTextList* signature,
                       const TSRecordList* parameters, char** out)
{
    if (m_pEngine == nullptr)
        return 0;
    // The engine has a single request list, dispatcher and result flag, so two requests must not
    // overlap.
    CLock lock(m_lock);
    if (m_pEngine == nullptr)
        return 0;
    std::string document;
    int result = 0;
    try
    {
        result = RequestLocked(market, function, user, signature, parameters, document);
    }
    catch (...)
    {
        // Nothing leaves the plug-in: the answer is a transport failure when it can be written.
        result = 0;
        document.clear();
        try
        {
            if (m_pEngine->GetDispatcher() != nullptr)
                document = m_pEngine->GetDispatcher()->RenderTransportError();
        }
        catch (...)
        {
        }
    }
    // With an empty document the host's pointer stays as it was.
    if (!document.empty())
        GiveText(document, out);
    return result;
}

int CTSPlugin::RequestLocked(int market, int function, const TSTextList* user, const TSTextList* signature,
                             const TSRecordList* parameters, std::string& document)
{
    // Market 5 goes to the HKStockServer URL, other markets to the StockServer one.
    const std::string& base = market == 5 ? m_strHKStockServer : m_strStockServer;
    m_pEngine->Build(base.c_str(), market, function, user, signature, parameters);
    m_pEngine->Run(document);
    // Run sets the flag, so it is read afterwards and still under the caller's lock.
    return m_pEngine->GetResultFlag();
}
