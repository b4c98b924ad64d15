// The certificate helper control.
#include "CAHelperCtrl.h"

#include "CAHelperRes.h"
#include "CAHostPolicy.h"
#include "CertStore.h"
#include "EKeySigner.h"

#include <ComText.h>

#include <new>

#include "ControlDispatch.h"

using ControlDispatch::Ansi;
using ControlDispatch::ReturnBool;
using ControlDispatch::ReturnText;
using ControlDispatch::Wide;

namespace {

// The broker's addresses: pages of their hosts may use the control.
const LPCTSTR kBrokerAddresses[] = {
    "http://www.broker.example/newweb/site/ca/",
    "https://ekey.broker.example/login/CustomerValidate.jsp",
};
// OLEMISC_SETCLIENTSITEFIRST asks the container to set the client site before it loads the
// control's state, so the site is known early.
const DWORD kMiscStatus = OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST | OLEMISC_INSIDEOUT |
                          OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;
const DWORD kVersion = 0x00010000;

// Arguments each method takes; texts are read from the first ones.
const UINT kArgCount[20] = {0, 4, 3, 2, 3, 0, 0, 3, 0, 2, 2, 0, 0, 0, 0, 0, 0, 3, 1, 0};

// Finds the module from the address of this function, which gives the control's own library and
// not the program that loaded it. The reference count stays unchanged, so the handle must not be
// freed.
HINSTANCE ThisModule()
{
    HMODULE h = NULL;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         (LPCSTR)&ThisModule, &h);
    return h;
}

} // namespace

// The store is allocated without exceptions, so m_pStore can be null; HostAllowed and Invoke test
// for that before they use it.
CDoZirudHKHelperCtrl::CDoZirudHKHelperCtrl()
    : CComDispatchTypeInfo(DIID__DDoZirudHKHelper), CComControlBase(CLSID_DoZirudHKHelper, kMiscStatus, kVersion), m_pStore(new (std::nothrow) CCertStore())
{
    // The window layer keeps per-thread state with end-of-thread callbacks in this module: once
    // a control exists the module stays loaded for the process's life.
    HMODULE hSelf = NULL;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN, (LPCSTR)&ThisModule,
                         &hSelf);
}

CDoZirudHKHelperCtrl::~CDoZirudHKHelperCtrl()
{
    delete m_pStore;
}

HRESULT CDoZirudHKHelperCtrl::InternalQueryInterface(REFIID riid, void** ppv)
{
    // The control's dispinterface has no vtable of its own, so a request for it is answered with
    // the plain IDispatch.
    if (ppv != NULL && InlineIsEqualGUID(riid, DIID__DDoZirudHKHelper))
    {
        *ppv = static_cast<IDispatch*>(this);
        return S_OK;
    }
    return ComQueryInterfaces<IDispatch, IOleObject, IPersistStreamInit, ComVia<IPersist, IPersistStreamInit>,
                              IProvideClassInfo, IObjectWithSite>(this, riid, ppv);
}

// Decides whether the page holding the control may use it. A refusal is recorded in the store as
// error -1 with the origin of the page, and the page can read it through methods 3, 5 and 6.
BOOL CDoZirudHKHelperCtrl::HostAllowed()
{
    const CString strAddress = Ansi(DocumentAddress());
    // The 2 is the number of entries in kBrokerAddresses and must change with that array.
    if (IsDocumentAllowed(strAddress, "DOZirudHK", kBrokerAddresses, 2))
        return TRUE;
    if (m_pStore != NULL)
    {
        CString strMessage;
        strMessage.Format(LoadEKeyString(IDS_CERT_HOSTREFUSED), (LPCTSTR)AddressOrigin(strAddress));
        m_pStore->SetError(-1, strMessage);
    }
    return FALSE;
}

// Carries out all methods of the control. The form of the call is checked first, then the
// arguments are converted, a missing store is handled, the page is checked and only then is the
// method chosen. A malformed call therefore returns before it can change the store or its last
// error.
STDMETHODIMP CDoZirudHKHelperCtrl::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                          VARIANT* result, EXCEPINFO*, UINT* argErr)
{
    if (!InlineIsEqualGUID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    // Scripts may ask for a method call, a property read or both at once, so either flag is
    // enough; property puts are turned away.
    if ((flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0)
        return DISP_E_MEMBERNOTFOUND;
    // Arguments are read by position below, so named ones are refused.
    if (params != NULL && params->cNamedArgs > 0)
        return DISP_E_NONAMEDARGS;
    // This range also protects kArgCount, whose 20 entries are indexed by id; a new method needs a
    // longer table and a higher limit.
    if (id < 1 || id > 19)
        return DISP_E_MEMBERNOTFOUND;
    const CComDispArgs args(params);
    // Only a surplus of arguments is refused at this point.
    if (args.Count() > kArgCount[id])
        return DISP_E_BADPARAMCOUNT;
    if (result)
        VariantInit(result);
    // Text arguments (not the out parameters of 1 and 3, nor the flag of 7).
    CString a[3];
    // Method 1 takes 4 arguments, of which 3 are texts and the last receives the result; method 7
    // has 2 texts before its flag. The largest outcome is 3, the size of a, so a method with more
    // texts needs a larger array.
    const UINT nTexts = id == 3 ? 0 : id == 1 ? 3 : id == 7 ? 2 : kArgCount[id];
    for (UINT i = 0; i < nTexts; i++)
    {
        std::wstring w;
        if (FAILED(args.Text(i, &w)))
        {
            // Automation stores arguments in reverse: of three, the first one (i = 0) sits at
            // index 3 - 1 - 0 = 2.
            if (argErr)
                *argErr = args.Count() - 1 - i;
            return DISP_E_TYPEMISMATCH;
        }
        a[i] = Ansi(w);
    }
    LONG nRemove = 0;
    if (id == 7 && FAILED(args.Int(2, &nRemove)))
        return DISP_E_TYPEMISMATCH;

    // Marks the methods that return text, so that without a store the caller still gets the usual
    // type: an empty text, FALSE or, for method 5, the number 0.
    const BOOL bText = id == 4 || id == 6 || (id >= 11 && id <= 16);
    if (m_pStore == NULL)
    {
        if (id == 5)
        {
            if (result)
            {
                V_VT(result) = VT_I4;
                V_I4(result) = 0;
            }
            return S_OK;
        }
        return bText ? ReturnText(result, CString()) : ReturnBool(result, FALSE);
    }
    // Evaluated once for every call, the error readers included, so on a refused page methods 3, 5
    // and 6 report the refusal itself.
    const BOOL bAllowed = HostAllowed();
    CCertStore& store = *m_pStore;
    switch (id)
    {
    case 1: {
        CString strResult;
        BOOL b = FALSE;
        if (bAllowed && store.EnsureComponent())
            b = store.Sign(a[0], a[1], a[2], &strResult);
        // The out parameter is written on failure too, as an empty text, so the caller never keeps
        // an old signature.
        const HRESULT hr = args.SetText(3, Wide(b ? strResult : CString()));
        if (FAILED(hr))
            return hr;
        return ReturnBool(result, b);
    }
    case 2:
        if (!bAllowed)
            return ReturnBool(result, FALSE);
        store.EnsureComponent();
        return ReturnBool(result, store.Import(a[0], a[1], a[2]));
    // The error readers do not test bAllowed; otherwise a refused page could not learn why.
    case 3: {
        int nCode = 0;
        CString strMessage;
        const BOOL b = store.GetError(&nCode, &strMessage);
        // The message is written only after the code could be stored; a failure of either becomes
        // the result of the call.
        HRESULT hr = args.SetInt(0, nCode);
        if (SUCCEEDED(hr))
            hr = args.SetText(1, Wide(strMessage));
        if (FAILED(hr))
            return hr;
        return ReturnBool(result, b);
    }
    // Signs like method 1 but returns the signature itself, so a refusal and a failed signing both
    // appear as an empty text and the cause is left to the error methods.
    case 4: {
        CString strResult;
        if (bAllowed && store.EnsureComponent() && store.Sign(a[0], a[1], a[2], &strResult))
            return ReturnText(result, strResult);
        return ReturnText(result, CString());
    }
    case 5: {
        int nCode = 0;
        store.GetError(&nCode, NULL);
        if (result)
        {
            V_VT(result) = VT_I4;
            V_I4(result) = nCode;
        }
        return S_OK;
    }
    case 6: {
        CString strMessage;
        store.GetError(NULL, &strMessage);
        return ReturnText(result, strMessage);
    }
    case 7:
        if (!bAllowed)
            return ReturnBool(result, FALSE);
        store.EnsureComponent();
        return ReturnBool(result, store.Export(a[0], a[1], nRemove != 0));
    case 8:
        if (!bAllowed)
            return ReturnBool(result, FALSE);
        // Works on the cache through a free function, so there is no outcome of the store to
        // report and an allowed page gets TRUE.
        ResetCertCache();
        return ReturnBool(result, TRUE);
    case 9:
        // The store is not called at all for a refused page, because && stops at bAllowed.
        return ReturnBool(result, bAllowed && store.ChangePassword(a[0], a[1]));
    case 10:
        return ReturnBool(result, bAllowed && store.InitGetCAData(a[0], a[1]));
    case 17:
        if (!bAllowed)
            return ReturnBool(result, FALSE);
        store.EnsureComponent();
        return ReturnBool(result, store.AddPreSignData(a[0], a[1], a[2]));
    case 18:
        if (!bAllowed)
            return ReturnBool(result, FALSE);
        store.EnsureComponent();
        return ReturnBool(result, store.DelPreSignData(a[0]));
    case 19:
        if (!bAllowed)
            return ReturnBool(result, FALSE);
        store.EnsureComponent();
        return ReturnBool(result, store.ClearPreSignData());
    // Ids 1 to 10 and 17 to 19 have their own cases, so id - 11 runs from 0 to 5; method 13, for
    // example, reads item 2.
    default:
        // 11 to 16: the details read by the last InitGetCAData.
        return ReturnText(result, bAllowed ? store.GetCAData(id - 11) : CString());
    }
}
