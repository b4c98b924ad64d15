/*
 * Answers automation calls from a fixed table of four methods, so clients can bind by name without
 * a type library. A client first turns a method name into an id through GetIDsOfNames, then passes
 * that id to Invoke, which checks the call against the same table. Each accepted call works on a
 * fresh copy of the service list from KRGetServices, so the class adds no state of its own.
 */
#include "KRAppTLR.h"

#include "KRObj.h"

namespace {

// The methods: the number of services, and a service's id, name, broker address by index.
enum
{
    // Ids start at 1 because 0 is DISPID_VALUE, the default member of an automation object.
    DISPID_TSCOUNT = 1,
    DISPID_TSID,
    DISPID_TSNAME,
    DISPID_TSBROKER
};

struct CMethod
{
    const wchar_t* pszName;
    DISPID id;
    UINT nArgs;
};

const CMethod kMethods[] = {{L"GetTSCount", DISPID_TSCOUNT, 0},
                            {L"GetTSID", DISPID_TSID, 1},
                            {L"GetTSName", DISPID_TSNAME, 1},
                            {L"GetTSBroker", DISPID_TSBROKER, 1}};

const CMethod* FindMethod(DISPID id)
{
    for (const CMethod& m : kMethods)
        if (m.id == id)
            return &m;
    return NULL;
}

} // namespace

STDMETHODIMP CKRAppTLR::GetTypeInfoCount(UINT* pCount)
{
    if (pCount == NULL)
        return E_POINTER;
    *pCount = 0;
    return S_OK;
}

STDMETHODIMP CKRAppTLR::GetTypeInfo(UINT, LCID, ITypeInfo** ppInfo)
{
    if (ppInfo != NULL)
        *ppInfo = NULL;
    return DISP_E_BADINDEX;
}

STDMETHODIMP CKRAppTLR::GetIDsOfNames(REFIID, LPOLESTR* pNames, UINT nCount, LCID, DISPID* pIDs)
{
    if (pNames == NULL || pIDs == NULL)
        return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < nCount; i++)
    {
        pIDs[i] = DISPID_UNKNOWN;
        // Only the first name is a method; further names would be parameters, which stay unknown,
        // so a request with two names fails even when pIDs[0] is filled.
        if (i == 0 && pNames[0] != NULL)
            for (const CMethod& m : kMethods)
                if (_wcsicmp(m.pszName, pNames[0]) == 0)
                    pIDs[0] = m.id;
        if (pIDs[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

STDMETHODIMP CKRAppTLR::Invoke(DISPID id, REFIID, LCID, WORD wFlags, DISPPARAMS* pParams, VARIANT* pResult,
                               EXCEPINFO*, UINT* pArgErr)
{
    const CMethod* pMethod = FindMethod(id);
    if (pMethod == NULL)
        return DISP_E_MEMBERNOTFOUND;
    if ((wFlags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0)
        return DISP_E_MEMBERNOTFOUND;
    const UINT nArgs = pParams != NULL ? pParams->cArgs : 0;
    // The count must match exactly, so past this check a method other than GetTSCount has pParams
    // and one argument.
    if (nArgs != pMethod->nArgs)
        return DISP_E_BADPARAMCOUNT;
    if (pParams != NULL && pParams->cNamedArgs != 0)
        return DISP_E_NONAMEDARGS;
    const std::vector<KRServiceConfig> services = KRGetServices();
    VARIANT result;
    ::VariantInit(&result);
    if (id == DISPID_TSCOUNT)
    {
        result.vt = VT_I4;
        result.lVal = (LONG)services.size();
    }
    else
    {
        VARIANT index;
        ::VariantInit(&index);
        // Converts other argument types too, such as the text "1"; a VT_I4 value owns no memory,
        // so index needs no clearing.
        if (FAILED(::VariantChangeType(&index, &pParams->rgvarg[0], 0, VT_I4)))
        {
            if (pArgErr != NULL)
                *pArgErr = 0;
            return DISP_E_TYPEMISMATCH;
        }
        if (index.lVal < 0 || index.lVal >= (LONG)services.size())
            return DISP_E_BADINDEX;
        const KRServiceConfig& service = services[(size_t)index.lVal];
        const std::string& strText = id == DISPID_TSID     ? service.strID
                                     : id == DISPID_TSNAME ? service.strName
                                                           : service.strBrokerAddress;
        result.vt = VT_BSTR;
        result.bstrVal = ComAnsiToBstr(strText.c_str(), (int)strText.size());
        if (result.bstrVal == NULL)
            return E_OUTOFMEMORY;
    }
    // The caller takes over the text and must free it; when no result is wanted it is freed here.
    if (pResult != NULL)
        *pResult = result;
    else
        ::VariantClear(&result);
    return S_OK;
}
