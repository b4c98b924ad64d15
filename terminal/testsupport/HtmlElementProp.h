#pragma once
// A string property of an element of a web control's document, read through its dispatch interfaces.

#include <afxwin.h>

#include <exdisp.h>
#include <oleauto.h>

enum HtmlElementPropResult
{
    HtmlPropRead,
    HtmlPropNoDocument,
    HtmlPropNoElement // no such element, or no string property of that name
};

// The property pszProp of the element of ID pszID into strOut; strOut stays as it is unless read.
inline HtmlElementPropResult ReadHtmlElementProp(IWebBrowser2* pBrowser, const char* pszID, const wchar_t* pszProp,
                                                 CString& strOut)
{
    IDispatch* pDoc = NULL;
    if (pBrowser == NULL || FAILED(pBrowser->get_Document(&pDoc)) || pDoc == NULL)
        return HtmlPropNoDocument;
    auto get = [](IDispatch* p, const wchar_t* name, VARIANT* args, UINT n, VARIANT* out) {
        DISPID id;
        LPOLESTR s = const_cast<LPOLESTR>(name);
        if (FAILED(p->GetIDsOfNames(IID_NULL, &s, 1, LOCALE_USER_DEFAULT, &id)))
            return false;
        DISPPARAMS params = {args, NULL, n, 0};
        return SUCCEEDED(p->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params,
                                   out, NULL, NULL));
    };
    HtmlElementPropResult result = HtmlPropNoElement;
    VARIANT all, item, value, key;
    VariantInit(&all);
    VariantInit(&item);
    VariantInit(&value);
    VariantInit(&key);
    V_VT(&key) = VT_BSTR;
    V_BSTR(&key) = CString(pszID).AllocSysString();
    if (get(pDoc, L"all", NULL, 0, &all) && V_VT(&all) == VT_DISPATCH && get(V_DISPATCH(&all), L"item", &key, 1, &item) &&
        V_VT(&item) == VT_DISPATCH && get(V_DISPATCH(&item), pszProp, NULL, 0, &value) && V_VT(&value) == VT_BSTR)
    {
        strOut = CString(V_BSTR(&value));
        result = HtmlPropRead;
    }
    VariantClear(&value);
    VariantClear(&item);
    VariantClear(&all);
    VariantClear(&key);
    pDoc->Release();
    return result;
}
