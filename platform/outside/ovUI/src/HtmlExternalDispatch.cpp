/*
 * Lets a script call CHtmlExternal methods by name through IDispatch. GetIDsOfNames turns the name
 * into a slot number, which serves as the DISPID; Invoke then converts the arguments to text,
 * checks their number and forwards them to the method for that slot. Values return to the script
 * as a string or a boolean. The name table, kSlotArgs and the switch in Invoke share one numbering
 * and must change together.
 */
#include "HtmlExternalDispatch.h"

#include <oleauto.h>
#include <cstdlib>
#include <vector>

namespace
{
// How many arguments each slot takes from a script (its results come back as the call's value).
const int kSlotArgs[CHtmlExternal::SlotCount] = {2, 3, 3, 2, 2, 2, 1, 3, 1, 2, 0, 2, 1, 5, 0, 1, 2, 1, 1, 3, 3, 3, 3};

// Turns one argument into ANSI text, whatever its type: the number 12 becomes "12". Missing,
// empty, null and error values, as well as failed conversions, give an empty string.
CString ArgText(const VARIANT* v)
{
    // Script variables may arrive as references to other VARIANTs, so this follows the chain down
    // to the value.
    while (v != NULL && V_VT(v) == (VT_BYREF | VT_VARIANT))
        v = V_VARIANTREF(v);
    if (v == NULL || V_VT(v) == VT_EMPTY || V_VT(v) == VT_NULL || V_VT(v) == VT_ERROR)
        return CString();
    VARIANT text;
    VariantInit(&text);
    CString out;
    if (SUCCEEDED(VariantChangeType(&text, const_cast<VARIANT*>(v), 0, VT_BSTR)) && V_BSTR(&text) != NULL)
    {
        const int cch = (int)SysStringLen(V_BSTR(&text));
        // The first call measures the bytes, since a character may need two in a double-byte code
        // page. With an explicit length no terminator is written, so ReleaseBuffer is told the
        // size.
        const int cb = WideCharToMultiByte(CP_ACP, 0, V_BSTR(&text), cch, NULL, 0, NULL, NULL);
        if (cb > 0)
        {
            WideCharToMultiByte(CP_ACP, 0, V_BSTR(&text), cch, out.GetBuffer(cb), cb, NULL, NULL);
            out.ReleaseBuffer(cb);
        }
    }
    VariantClear(&text);
    return out;
}

// Hands text back as a new BSTR, which the caller of Invoke must free. A null result means the
// script ignores the value, so nothing is allocated.
void ReturnText(VARIANT* result, const CString& text)
{
    if (result == NULL)
        return;
    const int cch = MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), NULL, 0);
    BSTR b = SysAllocStringLen(NULL, (UINT)cch);
    if (b != NULL && cch > 0)
        MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), b, cch);
    V_VT(result) = VT_BSTR;
    V_BSTR(result) = b;
}
} // namespace

CHtmlExternalDispatch::CHtmlExternalDispatch(CHtmlExternal* pExternal) : m_pExternal(pExternal) {}

STDMETHODIMP CHtmlExternalDispatch::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == NULL)
        return E_POINTER;
    if (InlineIsEqualGUID(riid, IID_IUnknown) || InlineIsEqualGUID(riid, IID_IDispatch))
    {
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = NULL;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CHtmlExternalDispatch::AddRef()
{
    return (ULONG)InterlockedIncrement(&m_nRefs);
}

STDMETHODIMP_(ULONG) CHtmlExternalDispatch::Release()
{
    // The count is kept in a local because the member is gone once the object deletes itself.
    const LONG n = InterlockedDecrement(&m_nRefs);
    if (n == 0)
        delete this;
    return (ULONG)n;
}

STDMETHODIMP CHtmlExternalDispatch::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo == NULL)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP CHtmlExternalDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo != NULL)
        *ppTInfo = NULL;
    return DISP_E_BADINDEX;
}

// Only the first name can be a method. Any further ones name arguments, which are not supported,
// so they get DISPID_UNKNOWN and make the whole call report an unknown name.
STDMETHODIMP CHtmlExternalDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (names == NULL || ids == NULL)
        return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i)
    {
        ids[i] = DISPID_UNKNOWN;
        // A name too long for this buffer fails to convert and is treated as unknown.
        char name[64] = "";
        if (i == 0 && names[i] != NULL &&
            WideCharToMultiByte(CP_ACP, 0, names[i], -1, name, sizeof(name), NULL, NULL) > 0)
            ids[i] = CHtmlExternal::FindSlot(name);
        if (ids[i] < 0)
        {
            ids[i] = DISPID_UNKNOWN;
            hr = DISP_E_UNKNOWNNAME;
        }
    }
    return hr;
}

STDMETHODIMP CHtmlExternalDispatch::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                           EXCEPINFO*, UINT*)
{
    if (id < 0 || id >= CHtmlExternal::SlotCount)
        return DISP_E_MEMBERNOTFOUND;
    if (m_pExternal == NULL)
        return E_UNEXPECTED;
    std::vector<CString> a;
    const UINT nArgs = params != NULL ? params->cArgs : 0;
    if (nArgs > 0 && params->rgvarg == NULL)
        return E_INVALIDARG;
    // COM stores arguments last to first. For SetPageInfo(x, y), rgvarg[1] is x, so counting down
    // puts x in a[0].
    for (UINT i = nArgs; i > 0; --i)
        a.push_back(ArgText(&params->rgvarg[i - 1]));
    // The cases below index a[] without checking, so too few arguments must stop here. Extra ones
    // are ignored.
    if ((int)a.size() < kSlotArgs[id])
        return DISP_E_BADPARAMCOUNT;
    // Slots without a return value leave the result as VT_EMPTY.
    if (result != NULL)
        VariantInit(result);
    CHtmlExternal* p = m_pExternal;
    CString strOut;
    switch (id)
    {
    case 0: p->SetPageInfo(a[0], a[1]); break;
    case 1: p->SetSymbolContext(a[0], a[1], a[2]); break;
    case 2: p->QuerySymbol(a[0], a[1], a[2], strOut); ReturnText(result, strOut); break;
    // The second argument shrinks to its first char, or 0 when it is empty.
    case 3: p->OpenTrendPage(a[0], a[1].IsEmpty() ? 0 : a[1][0]); break;
    case 4: p->OpenTechPage(a[0], a[1].IsEmpty() ? 0 : a[1][0]); break;
    case 5: p->AddSymbolToGroup(a[0], a[1]); break;
    case 6: p->SetSymbolEntry(a[0]); break;
    case 7: p->SetTabValues(a[0], a[1], a[2]); break;
    // Text that is not a number becomes 0 through atoi.
    case 8: p->GetTabValue(atoi(a[0]), strOut); ReturnText(result, strOut); break;
    case 9: p->SetPrevNext(a[0], a[1]); break;
    case 10: p->GetViewSize(strOut); ReturnText(result, strOut); break;
    case 11: p->OnProgressChange(atol(a[0]), atol(a[1])); break;
    case 12: p->OnDocumentComplete(a[0]); break;
    case 13:
    {
        // The post data is copied byte for byte from the converted text, with no terminator added.
        CByteArray post;
        for (int i = 0; i < a[3].GetLength(); ++i)
            post.Add((BYTE)a[3][i]);
        BOOL bCancel = FALSE;
        p->OnBeforeNavigate2(a[0], (DWORD)atol(a[1]), a[2], post, a[4], &bCancel);
        if (result != NULL)
        {
            // VARIANT_TRUE is -1, not 1, so the BOOL is translated instead of assigned.
            V_VT(result) = VT_BOOL;
            V_BOOL(result) = bCancel ? VARIANT_TRUE : VARIANT_FALSE;
        }
        break;
    }
    case 14:
    {
        BOOL bActive = FALSE;
        p->IsActiveView(&bActive);
        if (result != NULL)
        {
            V_VT(result) = VT_BOOL;
            V_BOOL(result) = bActive ? VARIANT_TRUE : VARIANT_FALSE;
        }
        break;
    }
    case 15: p->ShowSymbolMenu(a[0]); break;
    case 16: p->SetTabNamedValue(a[0], a[1]); break;
    case 17: p->GetTabNamedValue(a[0], strOut); ReturnText(result, strOut); break;
    case 18: p->OnWriteLog(a[0]); break;
    case 19: p->GetHtmlData(a[0], a[1], a[2], strOut); ReturnText(result, strOut); break;
    case 20: p->AddHtmlData(a[0], a[1], a[2]); break;
    case 21: p->RemoveHtmlData(a[0], a[1], a[2]); break;
    case 22: p->ClearHtmlData(a[0], a[1], a[2]); break;
    default: return DISP_E_MEMBERNOTFOUND;
    }
    return S_OK;
}
