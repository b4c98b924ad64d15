// COleDispatchDriver: IDispatch calls with MFC's parameter strings.
#include "afxdisp.h"

#include <cstdarg>
#include <vector>

namespace {

// The caller owns the BSTR returned and has to free it. NULL gives an empty BSTR, not a NULL one.
BSTR ToBstr(LPCTSTR psz)
{
    if (psz == NULL)
        return ::SysAllocString(L"");
    // The length of -1 makes the count include the terminator, so "ab" gives 3. A failed
    // conversion gives 0 and ends as an empty string through the one zeroed element.
    const int n = ::MultiByteToWideChar(CP_ACP, 0, psz, -1, NULL, 0);
    std::vector<wchar_t> wide(n > 0 ? (size_t)n : 1, L'\0');
    if (n > 0)
        ::MultiByteToWideChar(CP_ACP, 0, psz, -1, wide.data(), n);
    return ::SysAllocString(wide.data());
}

CString FromBstr(BSTR bstr)
{
    if (bstr == NULL)
        return CString();
    // The length comes from the BSTR itself, so embedded zero characters are kept. The count has
    // no terminator in it, hence the explicit n for ReleaseBuffer.
    const int nWide = (int)::SysStringLen(bstr);
    const int n = ::WideCharToMultiByte(CP_ACP, 0, bstr, nWide, NULL, 0, NULL, NULL);
    CString str;
    if (n > 0)
    {
        ::WideCharToMultiByte(CP_ACP, 0, bstr, nWide, str.GetBuffer(n), n, NULL, NULL);
        str.ReleaseBuffer(n);
    }
    return str;
}

// One argument of the kind, taken from the list.
void TakeArgument(BYTE kind, va_list& args, VARIANT& v)
{
    ::VariantInit(&v);
    switch (kind)
    {
    case VT_I2:
        v.vt = VT_I2;
        // A short passed through "..." arrives as an int and has to be read as one.
        v.iVal = (short)va_arg(args, int);
        break;
    case VT_I4:
        v.vt = VT_I4;
        v.lVal = va_arg(args, long);
        break;
    case VT_BSTR:
        v.vt = VT_BSTR;
        v.bstrVal = ToBstr(va_arg(args, LPCTSTR));
        break;
    case VT_DISPATCH:
        v.vt = VT_DISPATCH;
        v.pdispVal = va_arg(args, LPDISPATCH);
        // VariantClear gives this reference back after the call; the caller's own is left alone.
        if (v.pdispVal != NULL)
            v.pdispVal->AddRef();
        break;
    case VT_BOOL:
        v.vt = VT_BOOL;
        v.boolVal = va_arg(args, BOOL) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_VARIANT:
    {
        const VARIANT* p = va_arg(args, const VARIANT*);
        // A NULL pointer leaves the argument VT_EMPTY, as VariantInit set it.
        if (p != NULL)
            ::VariantCopy(&v, const_cast<VARIANT*>(p));
        break;
    }
    case 0x4C:
        v.vt = VT_BYREF | VT_VARIANT;
        // Nothing is copied: the callee works on the caller's own VARIANT, which has to outlive
        // the call.
        v.pvarVal = va_arg(args, VARIANT*);
        break;
    default:
        AfxThrowOleException(DISP_E_BADVARTYPE);
    }
}

} // namespace

COleDispatchDriver::COleDispatchDriver() : m_lpDispatch(NULL), m_bAutoRelease(TRUE) {}

// There is no AddRef: with bAutoRelease set, the driver takes over the caller's reference.
COleDispatchDriver::COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease)
    : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease)
{
}

COleDispatchDriver::~COleDispatchDriver()
{
    ReleaseDispatch();
}

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid, COleException* pError)
{
    // The old object goes before the new one is made, so a failed creation leaves the driver
    // empty.
    ReleaseDispatch();
    IDispatch* pDispatch = NULL;
    const HRESULT hr = ::CoCreateInstance(clsid, NULL, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
                                          IID_IDispatch, (void**)&pDispatch);
    if (FAILED(hr) || pDispatch == NULL)
    {
        if (pError != NULL)
            pError->m_sc = FAILED(hr) ? hr : E_NOINTERFACE;
        return FALSE;
    }
    AttachDispatch(pDispatch, TRUE);
    return TRUE;
}

BOOL COleDispatchDriver::CreateDispatch(LPCTSTR lpszProgID, COleException* pError)
{
    CLSID clsid;
    BSTR progID = ToBstr(lpszProgID);
    const HRESULT hr = ::CLSIDFromProgID(progID, &clsid);
    ::SysFreeString(progID);
    // A failed lookup leaves the object held so far attached, because only the CLSID overload
    // releases it.
    if (FAILED(hr))
    {
        if (pError != NULL)
            pError->m_sc = hr;
        return FALSE;
    }
    return CreateDispatch(clsid, pError);
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease)
{
    ReleaseDispatch();
    m_lpDispatch = lpDispatch;
    m_bAutoRelease = bAutoRelease;
}

LPDISPATCH COleDispatchDriver::DetachDispatch()
{
    // No Release here, even with m_bAutoRelease set: the reference passes to the caller.
    LPDISPATCH p = m_lpDispatch;
    m_lpDispatch = NULL;
    return p;
}

void COleDispatchDriver::ReleaseDispatch()
{
    if (m_lpDispatch != NULL && m_bAutoRelease)
        m_lpDispatch->Release();
    m_lpDispatch = NULL;
}

void COleDispatchDriver::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                       const BYTE* pbParamInfo, va_list argList)
{
    if (m_lpDispatch == NULL)
        AfxThrowOleException(E_POINTER);
    std::vector<BYTE> kinds;
    for (const BYTE* p = pbParamInfo; p != NULL && *p != 0; p++)
        kinds.push_back(*p);
    // The arguments go in reverse order.
    std::vector<VARIANT> args(kinds.size());
    va_list list;
    // Reading from a copy leaves argList where it was for the caller, who still has to end it.
    va_copy(list, argList);
    try
    {
        // With two kinds, the first argument goes to args[1] and the second to args[0], the
        // last-to-first order IDispatch expects.
        for (size_t i = 0; i < kinds.size(); i++)
            TakeArgument(kinds[i], list, args[kinds.size() - 1 - i]);
    }
    catch (...)
    {
        va_end(list);
        // Slots not yet reached are zeroed, which is VT_EMPTY, so clearing the whole array frees
        // just what was taken.
        for (VARIANT& v : args)
            ::VariantClear(&v);
        throw;
    }
    va_end(list);
    DISPPARAMS params = {args.empty() ? NULL : args.data(), NULL, (UINT)args.size(), 0};
    DISPID putID = DISPID_PROPERTYPUT;
    // A property put has to name its new value DISPID_PROPERTYPUT. Named arguments come first in
    // the array, and args[0] is the last one passed, so the value must end the argument list.
    if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
    {
        params.rgdispidNamedArgs = &putID;
        params.cNamedArgs = 1;
    }
    VARIANT result;
    ::VariantInit(&result);
    const HRESULT hr = m_lpDispatch->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params,
                                            vtRet != VT_EMPTY ? &result : NULL, NULL, NULL);
    // This comes before the check of hr, so that a throw leaks no argument. By-reference ones
    // belong to the caller.
    for (VARIANT& v : args)
        if ((v.vt & VT_BYREF) == 0)
            ::VariantClear(&v);
    if (FAILED(hr))
    {
        ::VariantClear(&result);
        AfxThrowOleException(hr);
    }
    if (vtRet == VT_EMPTY || pvRet == NULL)
    {
        ::VariantClear(&result);
        return;
    }
    // The bits are handed over without a clear, so the caller now owns the contents; what pvRet
    // held before is not freed.
    if (vtRet == VT_VARIANT)
    {
        *(VARIANT*)pvRet = result;
        return;
    }
    // The server may answer in another type: a VT_I4 of 5 becomes a VT_I2 of 5 when vtRet asks for
    // that.
    const HRESULT hrChange = ::VariantChangeType(&result, &result, 0, vtRet);
    if (FAILED(hrChange))
    {
        ::VariantClear(&result);
        AfxThrowOleException(hrChange);
    }
    switch (vtRet)
    {
    case VT_I2:
        *(short*)pvRet = result.iVal;
        break;
    case VT_I4:
        *(long*)pvRet = result.lVal;
        break;
    case VT_BOOL:
        *(BOOL*)pvRet = result.boolVal != VARIANT_FALSE;
        break;
    case VT_BSTR:
        *(CString*)pvRet = FromBstr(result.bstrVal);
        break;
    case VT_DISPATCH:
        *(LPDISPATCH*)pvRet = result.pdispVal;
        // The reference now belongs to the caller; emptying the variant keeps the final
        // VariantClear from releasing it.
        result.pdispVal = NULL;
        result.vt = VT_EMPTY;
        break;
    default:
        break;
    }
    ::VariantClear(&result);
}

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                      const BYTE* pbParamInfo, ...)
{
    va_list args;
    va_start(args, pbParamInfo);
    try
    {
        InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
    }
    catch (...)
    {
        va_end(args);
        throw;
    }
    va_end(args);
}

void COleDispatchDriver::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const
{
    const_cast<COleDispatchDriver*>(this)->InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, NULL);
}

void COleDispatchDriver::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...)
{
    // The list of kinds ends with a zero, so this describes exactly one argument.
    const BYTE kind[2] = {(BYTE)vtProp, 0};
    va_list args;
    va_start(args, vtProp);
    try
    {
        InvokeHelperV(dwDispID, DISPATCH_PROPERTYPUT, VT_EMPTY, NULL, kind, args);
    }
    catch (...)
    {
        va_end(args);
        throw;
    }
    va_end(args);
}
