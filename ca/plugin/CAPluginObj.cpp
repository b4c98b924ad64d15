// The certificate plug-in's object and its export.
#include "CAPluginObj.h"

#include <EKeySigner.h>
#include <CertSelectDlg.h>
#include <ITSRequest.h>

#include "PluginRes.h"

#include <objbase.h>

#include <ctime>
#include <new>
#include <vector>

namespace {

// Signs request texts and builds broker addresses for host programs through reference-counted
// plug-in objects. The objects hold almost nothing themselves: signer, certificate cache and
// current addresses are shared by the process. Signing prepares the request's text, hands the
// links to the signer and lets its dialog run over the host's windows. Address requests combine
// the caller's text, an override or the default with a code computed from the ID. Both paths need
// the crypto library, which Init loads from the plug-in's folder.
volatile LONG g_nObjects = 0;

// The signer, its cache and the addresses are the process's: one lock serialises signing and
// resetting through every object.
struct CPluginState
{
    // A critical section may be entered again by the thread that holds it. CAUrl depends on this:
    // it holds the lock while AccountStatusCode calls Init and then takes the lock for the digest.
    CRITICAL_SECTION lock;
    CEKeySigner signer;
    CString strCAInfo;
    CString strValidate;
    CString strAccount;
    CPluginState()
    {
        ::InitializeCriticalSection(&lock);
        // These are working copies: CAUrl may override them, while the settings keep the defaults
        // to fall back on.
        const CAPluginSettings& settings = GetCAPluginSettings();
        strCAInfo = settings.strCAInfo;
        strValidate = settings.strValidate;
        strAccount = settings.strAccount;
    }
    ~CPluginState() { ::DeleteCriticalSection(&lock); }
};

CPluginState& State()
{
    // Built on first use, not when the DLL is loaded.
    static CPluginState state;
    return state;
}

struct CLock
{
    explicit CLock(CRITICAL_SECTION& cs) : m_cs(cs) { ::EnterCriticalSection(&m_cs); }
    ~CLock() { ::LeaveCriticalSection(&m_cs); }
    CRITICAL_SECTION& m_cs;
};

HMODULE ThisModule()
{
    HMODULE hModule = NULL;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         (LPCSTR)&ThisModule, &hModule);
    return hModule;
}

CString PluginString(UINT nId)
{
    char szText[512] = "";
    ::LoadStringA(ThisModule(), nId, szText, sizeof(szText));
    return szText;
}

// The copy comes from CoTaskMemAlloc because the caller frees it with CoTaskMemFree. It includes
// the terminator; NULL means there was no memory.
char* HeapText(const CString& str)
{
    const size_t n = (size_t)str.GetLength();
    char* p = (char*)::CoTaskMemAlloc(n + 1);
    if (p != NULL)
        memcpy(p, (LPCSTR)str, n + 1);
    return p;
}

// The dialog runs modal to the whole host: the process's enabled top-level windows are disabled
// for its run and exactly those enabled again.
BOOL CALLBACK CollectEnabled(HWND hWnd, LPARAM lParam)
{
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcess);
    if (dwProcess == ::GetCurrentProcessId() && ::IsWindowEnabled(hWnd))
        ((std::vector<HWND>*)lParam)->push_back(hWnd);
    return TRUE;
}

INT_PTR RunDialogOverHost(CCertSelectDlg& dlg)
{
    std::vector<HWND> disabled;
    ::EnumWindows(CollectEnabled, (LPARAM)&disabled);
    for (HWND hWnd : disabled)
        ::EnableWindow(hWnd, FALSE);
    // The destructor enables the windows again after DoModal has returned, and also when it
    // throws. A window may have been destroyed meanwhile, hence the IsWindow test.
    struct CEnableAgain
    {
        std::vector<HWND>& windows;
        ~CEnableAgain()
        {
            for (HWND hWnd : windows)
                if (::IsWindow(hWnd))
                    ::EnableWindow(hWnd, TRUE);
        }
    } again{disabled};
    return dlg.DoModal();
}

CString RecordText(const char* pField, size_t nField)
{
    // The length is bounded by the field, as a full field may have no terminator.
    return CString(pField, (int)strnlen(pField, nField));
}

// A built address into the record; FALSE (record unchanged) when it does not fit.
BOOL PutAddress(CAURL_RECORD& record, const CString& strAddress)
{
    // The field has 2051 bytes, so 2050 characters are the longest address that still leaves room
    // for the terminator.
    if ((size_t)strAddress.GetLength() >= sizeof(record.szUrl))
        return FALSE;
    // The whole field is cleared, so the tail of a longer address that came in doesn't stay behind
    // the new one.
    memset(record.szUrl, 0, sizeof(record.szUrl));
    memcpy(record.szUrl, (LPCSTR)strAddress, (size_t)strAddress.GetLength());
    return TRUE;
}

} // namespace

const CAPluginSettings& GetCAPluginSettings()
{
    static const CAPluginSettings settings;
    return settings;
}

CCAPlugin::CCAPlugin()
{
    ::InitializeCriticalSection(&m_root);
    ::InterlockedIncrement(&g_nObjects);
}

CCAPlugin::~CCAPlugin()
{
    ::DeleteCriticalSection(&m_root);
    ::InterlockedDecrement(&g_nObjects);
}

HRESULT STDMETHODCALLTYPE CCAPlugin::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == NULL)
        return E_POINTER;
    *ppv = NULL;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_ICAPlugin))
        return E_NOINTERFACE;
    AddRef();
    *ppv = static_cast<ICAPlugin*>(this);
    return S_OK;
}

ULONG STDMETHODCALLTYPE CCAPlugin::AddRef()
{
    return (ULONG)::InterlockedIncrement(&m_nRefs);
}

ULONG STDMETHODCALLTYPE CCAPlugin::Release()
{
    const LONG n = ::InterlockedDecrement(&m_nRefs);
    if (n == 0)
        delete this;
    return (ULONG)n;
}

BOOL CCAPlugin::Init(LPCSTR pszText)
{
    (void)pszText;
    char szPath[MAX_PATH] = "";
    const DWORD n = ::GetModuleFileNameA(ThisModule(), szPath, sizeof(szPath));
    // A return value equal to the buffer size means the path was cut off; it is treated as no
    // path.
    CString strFolder = n > 0 && n < sizeof(szPath) ? szPath : "";
    const int nSlash = strFolder.ReverseFind('\\');
    strFolder = nSlash >= 0 ? strFolder.Left(nSlash) : CString();
    CPluginState& state = State();
    CLock lock(state.lock);
    return state.signer.LoadCryptoLibrary(strFolder);
}

// Replaces the request's text by the "x=" form that is signed, then signs it under the process
// lock. Once that form is in *ppData it stays there when signing fails, so the caller has to free
// it then as well.
BOOL CCAPlugin::Sign(LPCSTR pszSignerID, LPCSTR pszID, ITSRequest* pRequest, char** ppData, char** ppSignature)
{
    CPluginState& state = State();
    CLock lock(state.lock);
    if (pRequest == NULL || ppData == NULL)
        return FALSE;
    if (!pRequest->GetSignData(ppData) || *ppData == NULL)
    {
        state.signer.SetError(-1, PluginString(IDS_PLUGIN_NODATA));
        return FALSE;
    }
    // A request text "abc" becomes "x=abc"; the same string is signed and handed back, so both
    // sides see identical bytes.
    CString strData;
    strData.Format("x=%s", *ppData);
    ::CoTaskMemFree(*ppData);
    *ppData = HeapText(strData);
    if (*ppData == NULL)
    {
        state.signer.SetError(-1, PluginString(IDS_PLUGIN_MEMORY));
        return FALSE;
    }
    state.signer.SetLink(0, state.strCAInfo);
    state.signer.SetLink(1, EKeyValidationCode(state.signer, pszID, state.strValidate));
    state.signer.SetLink(2, pszID);
    // The signer is shared, so the hook is set only for this call. The catch block clears it
    // before passing the exception on; otherwise it would stay set for later users of the signer.
    state.signer.SetDialogHook(RunDialogOverHost);
    CString strResult;
    BOOL bSigned = FALSE;
    try
    {
        bSigned = state.signer.Sign(pszSignerID, pszID, strData, &strResult);
    }
    catch (...)
    {
        state.signer.SetDialogHook(NULL);
        throw;
    }
    state.signer.SetDialogHook(NULL);
    if (!bSigned)
        return FALSE;
    char* pSignature = HeapText(strResult);
    if (pSignature == NULL || ppSignature == NULL)
    {
        ::CoTaskMemFree(pSignature);
        state.signer.SetError(-1, PluginString(IDS_PLUGIN_MEMORY));
        return FALSE;
    }
    *ppSignature = pSignature;
    return TRUE;
}

BOOL CCAPlugin::GetError(CString& strMessage, int* pCode)
{
    if (pCode == NULL)
        return FALSE;
    strMessage.Empty();
    *pCode = 0;
    return State().signer.GetError(pCode, &strMessage);
}

void CCAPlugin::ResetCAData()
{
    CPluginState& state = State();
    CLock lock(state.lock);
    ResetEKeyCache();
}

// Overrides or reads one of three addresses. A read prefers the caller's own text, then the
// override, then the default. An empty override therefore brings the default back for later reads.
BOOL CCAPlugin::CAUrl(BYTE* pRecord)
{
    if (pRecord == NULL)
        return FALSE;
    CAURL_RECORD& record = *(CAURL_RECORD*)pRecord;
    const int nType = record.nType;
    if (nType != KR_CAURL_CAINFO && nType != KR_CAURL_VALIDATE && nType != KR_CAURL_ACCOUNT)
        return FALSE;
    CPluginState& state = State();
    // The addresses are the process's: read and changed under its lock.
    CLock lock(state.lock);
    const CAPluginSettings& settings = GetCAPluginSettings();
    const CString strAddress = RecordText(record.szUrl, sizeof(record.szUrl));
    CString* pCurrent = nType == KR_CAURL_CAINFO ? &state.strCAInfo
                        : nType == KR_CAURL_VALIDATE ? &state.strValidate : &state.strAccount;
    const CString& strDefault = nType == KR_CAURL_CAINFO ? settings.strCAInfo
                                : nType == KR_CAURL_VALIDATE ? settings.strValidate : settings.strAccount;
    if (record.nMode == KR_CAURL_OVERRIDE)
    {
        *pCurrent = strAddress;
        return TRUE;
    }
    // An unknown mode counts as success and leaves the record as it came.
    if (record.nMode != KR_CAURL_READ)
        return TRUE;
    if (nType == KR_CAURL_CAINFO)
    {
        if (strAddress.IsEmpty())
            return PutAddress(record, pCurrent->IsEmpty() ? strDefault : *pCurrent);
        return TRUE;
    }
    const CString strTemplate = !strAddress.IsEmpty() ? strAddress : !pCurrent->IsEmpty() ? *pCurrent : strDefault;
    const CString strID = RecordText(record.szID, sizeof(record.szID));
    CString strBuilt;
    if (nType == KR_CAURL_VALIDATE)
        strBuilt = EKeyValidationCode(state.signer, strID, strTemplate);
    else
        strBuilt = AccountStatusCode(strID, strTemplate);
    return PutAddress(record, strBuilt);
}

// Multiplies the ID's last four digits by month, day, minute and second and digests the ID
// followed by the sum. For A123456789 on 5 March at 14:20:30 the sum is 6*3 + 7*5 + 8*20 + 9*30 =
// 483, so "A123456789483" is digested.
CString CCAPlugin::AccountStatusCode(LPCSTR pszID, LPCSTR pszTemplate)
{
    Init("");
    const time_t now = time(NULL);
    // One clock reading supplies both the date and time texts and the factors; a second reading
    // could make the code disagree with the time in the address.
    struct tm local = *localtime(&now);
    char szDate[16] = "", szTime[16] = "";
    strftime(szDate, sizeof(szDate), "%Y%m%d", &local);
    strftime(szTime, sizeof(szTime), "%H%M%S", &local);
    const CString strID = pszID != NULL ? pszID : "";
    const int nLength = strID.GetLength();
    if (nLength < 4)
        return CString();
    int digits[4];
    for (int i = 0; i < 4; i++)
    {
        const char c = strID[nLength - 4 + i];
        if (c < '0' || c > '9')
            return CString();
        digits[i] = c - '0';
    }
    const int factors[4] = {local.tm_mon + 1, local.tm_mday, local.tm_min, local.tm_sec};
    const CAPluginSettings& settings = GetCAPluginSettings();
    int nSum = 0;
    // The mask keeps the pairing index within the four factors.
    for (int i = 0; i < 4; i++)
        nSum += digits[i] * factors[settings.nPairing[i] & 3];
    CString strText;
    strText.Format("%s%d", (LPCTSTR)strID, nSum);
    BYTE digest[16] = {};
    CPluginState& state = State();
    {
        CLock lock(state.lock);
        if (state.signer.Digest((const BYTE*)(LPCSTR)strText, strText.GetLength(), digest) != 0)
            return CString();
    }
    CString strCode;
    for (BYTE b : digest)
    {
        char sz[3];
        // Two lowercase digits for a byte, with a leading zero, so 16 bytes give 32 characters.
        snprintf(sz, sizeof(sz), "%.2x", b);
        strCode += sz;
    }
    const CString values[4] = {strID, szDate, szTime, strCode};
    return FormatAddressTemplate(pszTemplate, values, 4);
}

extern "C" __declspec(dllexport) int __cdecl GetCAPlugin(ICAPlugin** ppPlugin)
{
    if (ppPlugin == NULL)
        return 0;
    // The window layer keeps per-thread state with end-of-thread callbacks in this module: once
    // it hands out objects it stays loaded for the process's life.
    HMODULE hSelf = NULL;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN, (LPCSTR)&GetCAPlugin,
                         &hSelf);
    CCAPlugin* pPlugin = new (std::nothrow) CCAPlugin();
    if (pPlugin == NULL)
        return 0;
    // The object starts with a count of 0; this reference is the caller's.
    pPlugin->AddRef();
    *ppPlugin = pPlugin;
    return 1;
}
