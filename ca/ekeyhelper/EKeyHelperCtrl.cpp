// The e-key helper control.
#include "EKeyHelperCtrl.h"

#include "CAHostPolicy.h"
#include "EKeyRes.h"
#include "EKeySigner.h"

#include <ComText.h>

#include <new>

#include "ControlDispatch.h"

using ControlDispatch::Ansi;
using ControlDispatch::ReturnBool;
using ControlDispatch::ReturnText;
using ControlDispatch::Wide;

namespace {

// The broker's CA information page and customer-validation page.
const char kCAInfoAddress[] = "http://www.broker.example/newweb/site/ca/";
const char kValidateTemplate[] =
    "https://ekey.broker.example/login/CustomerValidate.jsp?idno=%s&logindate=%s&logintime=%s&code=%s";
const DWORD kMiscStatus = OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST | OLEMISC_INSIDEOUT |
                          OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;
const DWORD kVersion = 0x00010000;

} // namespace

// Resolves the module from this function's own address, so the folder is that of the control's DLL
// and not of the host program. The result has no trailing backslash ("C:\app\x.dll" gives
// "C:\app") and is empty when the path can't be read.
CString EKeyHelperFolder()
{
    HMODULE hModule = NULL;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         (LPCSTR)&EKeyHelperFolder, &hModule);
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(hModule, szPath, sizeof(szPath));
    CString strPath = szPath;
    const int n = strPath.ReverseFind('\\');
    return n >= 0 ? strPath.Left(n) : CString();
}

// The signer is allocated without throwing, so m_pSigner may be NULL; the methods that use it test
// for that first.
CDoZirudHKEKeyHelperCtrl::CDoZirudHKEKeyHelperCtrl()
    : CComDispatchTypeInfo(DIID__DDoZirudHKEKeyHelper), CComControlBase(CLSID_DoZirudHKEKeyHelper, kMiscStatus, kVersion),
      m_pSigner(new (std::nothrow) CEKeySigner())
{
    // The window layer keeps per-thread state with end-of-thread callbacks in this module: once
    // a control exists the module stays loaded for the process's life.
    HMODULE hSelf = NULL;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                         (LPCSTR)&EKeyHelperFolder, &hSelf);
}

CDoZirudHKEKeyHelperCtrl::~CDoZirudHKEKeyHelperCtrl()
{
    delete m_pSigner;
}

HRESULT CDoZirudHKEKeyHelperCtrl::InternalQueryInterface(REFIID riid, void** ppv)
{
    // The control's own dispatch interface is answered with the same IDispatch pointer, because
    // its methods are reached through Invoke.
    if (ppv != NULL && InlineIsEqualGUID(riid, DIID__DDoZirudHKEKeyHelper))
    {
        *ppv = static_cast<IDispatch*>(this);
        return S_OK;
    }
    return ComQueryInterfaces<IDispatch, IOleObject, IPersistStreamInit, ComVia<IPersist, IPersistStreamInit>,
                              IProvideClassInfo, IObjectWithSite>(this, riid, ppv);
}

// Compares the page's address with the two broker addresses and the "ekey" host settings. A
// refusal goes into the signer as error -1, so the script reads it through GetError like a signing
// error.
BOOL CDoZirudHKEKeyHelperCtrl::HostAllowed()
{
    const std::wstring address = DocumentAddress();
    const LPCTSTR ppszAddresses[] = {kCAInfoAddress, kValidateTemplate};
    const CString strAddress = Ansi(address);
    if (IsDocumentAllowed(strAddress, "ekey", ppszAddresses, 2))
        return TRUE;
    if (m_pSigner != NULL)
    {
        CString strMessage;
        // The message names only the origin of the page, not its full address.
        strMessage.Format(LoadEKeyString(IDS_CERT_HOSTREFUSED), (LPCTSTR)AddressOrigin(strAddress));
        m_pSigner->SetError(-1, strMessage);
    }
    return FALSE;
}

// Loads the library first, because the validation address in slot 1 needs its digest. The three
// links are set even when loading fails; the result tells only about the library.
BOOL CDoZirudHKEKeyHelperCtrl::Prepare(LPCTSTR pszSignerKey)
{
    const BOOL bLoaded = m_pSigner->LoadCryptoLibrary(EKeyHelperFolder());
    m_pSigner->SetLink(0, kCAInfoAddress);
    m_pSigner->SetLink(1, EKeyValidationCode(*m_pSigner, pszSignerKey, kValidateTemplate));
    m_pSigner->SetLink(2, pszSignerKey);
    return bLoaded;
}

BOOL CDoZirudHKEKeyHelperCtrl::SignData(LPCTSTR pszSignerID, LPCTSTR pszSignerKey, LPCTSTR pszData, CString* pResult)
{
    // Emptied before the checks, so a refused call leaves no old text in the caller's string.
    if (pResult != NULL)
        pResult->Empty();
    if (m_pSigner == NULL || !HostAllowed())
        return FALSE;
    // The load result is not looked at here: Sign still runs and its result is the caller's.
    // SignData2 stops at this point instead.
    Prepare(pszSignerKey);
    CString strResult;
    const BOOL b = m_pSigner->Sign(pszSignerID, pszSignerKey, pszData, &strResult);
    if (pResult != NULL)
        *pResult = b ? strResult : CString();
    return b;
}

BOOL CDoZirudHKEKeyHelperCtrl::GetError(int* pCode, CString* pMessage)
{
    if (pCode != NULL)
        *pCode = 0;
    if (pMessage != NULL)
        pMessage->Empty();
    if (m_pSigner == NULL)
        return FALSE;
    // Called for what it records: on a refused page the refusal replaces an error left by an
    // earlier call, so the page reads the refusal.
    HostAllowed();
    return m_pSigner->GetError(pCode, pMessage);
}

CString CDoZirudHKEKeyHelperCtrl::SignData2(LPCTSTR pszSignerID, LPCTSTR pszSignerKey, LPCTSTR pszData)
{
    if (m_pSigner == NULL || !HostAllowed())
        return CString();
    if (!Prepare(pszSignerKey))
        return CString();
    CString strResult;
    if (!m_pSigner->Sign(pszSignerID, pszSignerKey, pszData, &strResult))
        return CString();
    return strResult;
}

int CDoZirudHKEKeyHelperCtrl::GetErrorCode()
{
    int nCode = 0;
    GetError(&nCode, NULL);
    return nCode;
}

CString CDoZirudHKEKeyHelperCtrl::GetErrorMsg()
{
    CString strMessage;
    GetError(NULL, &strMessage);
    return strMessage;
}

// The cache belongs to the module and not to one control, so a reset reaches the other controls in
// the process too. A refused page gets FALSE and the cache stays.
BOOL CDoZirudHKEKeyHelperCtrl::ResetCAData()
{
    if (m_pSigner == NULL)
        return TRUE;
    if (!HostAllowed())
        return FALSE;
    ResetEKeyCache();
    return TRUE;
}

STDMETHODIMP CDoZirudHKEKeyHelperCtrl::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                              VARIANT* result, EXCEPINFO*, UINT* argErr)
{
    if (!InlineIsEqualGUID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    // Property reads are let through as well, since script hosts may set that flag on a method
    // call whose value they use.
    if ((flags & DISPATCH_METHOD) == 0 && (flags & DISPATCH_PROPERTYGET) == 0)
        return DISP_E_MEMBERNOTFOUND;
    if (params != NULL && params->cNamedArgs > 0)
        return DISP_E_NONAMEDARGS;
    if (result)
        VariantInit(result);
    const CComDispArgs args(params);
    // The largest argument count by dispatch id; slot 0 only fills the place, as ids start at 1.
    // The id must be range-checked before it indexes this table.
    static const UINT kArgs[] = {0, 4, 2, 3, 0, 0, 0};
    if (id < 1 || id > 6)
        return DISP_E_MEMBERNOTFOUND;
    if (args.Count() > kArgs[id])
        return DISP_E_BADPARAMCOUNT;
    std::wstring a[3];
    // Only ids 1 and 3 take three input texts; the others skip the conversion.
    for (UINT i = 0; i < 3 && (id == 1 || id == 3); i++)
    {
        if (FAILED(args.Text(i, &a[i])))
        {
            // DISPPARAMS holds its arguments in reverse order, so the position is turned round:
            // with four arguments, a bad second one (i = 1) is reported as 4 - 1 - 1 = 2.
            if (argErr)
                *argErr = args.Count() - 1 - i;
            return DISP_E_TYPEMISMATCH;
        }
    }
    switch (id)
    {
    case 1: {
        CString strResult;
        const BOOL b = SignData(Ansi(a[0]), Ansi(a[1]), Ansi(a[2]), &strResult);
        // Written after a failed signing too, then as an empty text. If the output can't be
        // stored, that failure is returned in place of the signing result.
        const HRESULT hr = args.SetText(3, Wide(strResult));
        if (FAILED(hr))
            return hr;
        return ReturnBool(result, b);
    }
    case 2: {
        int nCode = 0;
        CString strMessage;
        const BOOL b = GetError(&nCode, &strMessage);
        HRESULT hr = args.SetInt(0, nCode);
        if (SUCCEEDED(hr))
            hr = args.SetText(1, Wide(strMessage));
        if (FAILED(hr))
            return hr;
        return ReturnBool(result, b);
    }
    case 3:
        return ReturnText(result, SignData2(Ansi(a[0]), Ansi(a[1]), Ansi(a[2])));
    case 4:
        if (result)
        {
            V_VT(result) = VT_I4;
            V_I4(result) = GetErrorCode();
        }
        return S_OK;
    case 5:
        return ReturnText(result, GetErrorMsg());
    // Only id 6 arrives here, because the range check above has turned away the rest.
    default:
        return ReturnBool(result, ResetCAData());
    }
}
