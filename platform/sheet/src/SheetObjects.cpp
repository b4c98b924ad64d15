// The stand-in's dispatch objects: the application, command bars and their controls, ranges.
#include "SheetObjects.h"

#include <olectl.h>
#include <stdio.h>

#include <algorithm>

// Interface ids of the spreadsheet's and Office's object model.
const IID IID_SheetApplication = {0x000208D5, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_SheetRange = {0x00020846, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_SheetCommandBars = {0x000C0302, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_SheetCommandBar = {0x000C0304, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_SheetCommandBarControls = {0x000C0306, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_SheetCommandBarControl = {0x000C0308, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_SheetCommandBarButton = {0x000C030E, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_SheetCommandBarPopup = {0x000C030A, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_SheetButtonEvents = {0x000C0351, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_SheetExtensibility = {0xB65AD801, 0xABAF, 0x11D0, {0xBB, 0x8B, 0x00, 0xA0, 0xC9, 0x0F, 0x27, 0x44}};

// A value that can't be shown as text yields a marker in angle brackets instead of an error, so a
// call can be logged whatever it was given. One level of by-reference is followed.
std::string SheetVariantText(const VARIANT* v)
{
    if (v == nullptr) return "";
    VARIANT copy;
    VariantInit(&copy);
    const VARIANT* p = v;
    if (v->vt == (VT_BYREF | VT_VARIANT)) p = v->pvarVal;
    if (p->vt == VT_ERROR && p->scode == DISP_E_PARAMNOTFOUND) return "<missing>";
    // Caught before the conversion, which would otherwise ask the object for its default member's
    // value.
    if (p->vt == VT_DISPATCH) return "<object>";
    // VARIANT_ALPHABOOL turns a boolean into a word such as True; without it the text would be -1
    // or 0.
    if (FAILED(VariantChangeType(&copy, const_cast<VARIANT*>(p), VARIANT_ALPHABOOL, VT_BSTR))) return "<?>";
    std::string out;
    if (copy.bstrVal != nullptr) {
        // The first call only measures. Because the length is passed in, n counts no terminator.
        int n = WideCharToMultiByte(CP_ACP, 0, copy.bstrVal, (int)SysStringLen(copy.bstrVal), nullptr, 0, nullptr,
                                    nullptr);
        out.resize((size_t)n);
        WideCharToMultiByte(CP_ACP, 0, copy.bstrVal, (int)SysStringLen(copy.bstrVal), &out[0], n, nullptr, nullptr);
    }
    VariantClear(&copy);
    return out;
}

std::string SheetArgs::Text(size_t i) const
{
    // An index past the end gives an empty text, but an argument passed as missing gives
    // "<missing>"; Given tells both from a real value.
    return i < args.size() ? SheetVariantText(args[i]) : "";
}

// Converts as automation does, so the text "12" yields 12. On false *v is untouched, so a caller
// can preset its default there.
bool SheetArgs::Int(size_t i, long* v) const
{
    if (!Given(i)) return false;
    VARIANT copy;
    VariantInit(&copy);
    if (FAILED(VariantChangeType(&copy, args[i], 0, VT_I4))) return false;
    *v = copy.lVal;
    return true;
}

std::string SheetArgs::Describe() const
{
    std::string s = "(";
    for (size_t i = 0; i < args.size(); i++) {
        if (i > 0) s += ",";
        s += SheetVariantText(args[i]);
    }
    return s + ")";
}

CSheetObject::CSheetObject(CSheetHost* host, const char* kind, const IID* const* iids)
    : m_host(host), m_kind(kind), m_iids(iids)
{
}

STDMETHODIMP CSheetObject::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    bool ours = IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch);
    // The list ends with a null pointer, or is null itself. Each id in it gets the same IDispatch
    // pointer, so members are reached through Invoke, not through further vtable slots.
    for (const IID* const* p = m_iids; !ours && p != nullptr && *p != nullptr; ++p) ours = IsEqualIID(riid, **p);
    if (ours) {
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    return QueryOther(riid, ppv);
}

STDMETHODIMP_(ULONG) CSheetObject::AddRef()
{
    return (ULONG)InterlockedIncrement(&m_refs);
}

STDMETHODIMP_(ULONG) CSheetObject::Release()
{
    // The count is kept in n because m_refs is gone after the delete. An object starts with one
    // reference, its creator's.
    LONG n = InterlockedDecrement(&m_refs);
    if (n == 0) delete this;
    return (ULONG)n;
}

STDMETHODIMP CSheetObject::GetTypeInfoCount(UINT* count)
{
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CSheetObject::GetTypeInfo(UINT, LCID, ITypeInfo** pp)
{
    if (pp) *pp = nullptr;
    return DISP_E_BADINDEX;
}

// Looks up names[0] only, ignoring case. Further names are argument names: they stay
// DISPID_UNKNOWN and make the result DISP_E_UNKNOWNNAME even when the member was found.
STDMETHODIMP CSheetObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
    for (UINT i = 0; i < count; i++) ids[i] = DISPID_UNKNOWN;
    const char* const* members = Members();
    for (int m = 0; members[m] != nullptr; m++) {
        wchar_t wide[64];
        MultiByteToWideChar(CP_ACP, 0, members[m], -1, wide, 64);
        if (_wcsicmp(wide, names[0]) == 0) {
            ids[0] = m + 1;
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP CSheetObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                  EXCEPINFO*, UINT*)
{
    const char* const* members = Members();
    int n = 0;
    while (members[n] != nullptr) n++;
    // With three members, ids 1 to 3 pass; 0 (the default member) and the negative standard ids
    // are refused.
    if (id < 1 || id > n) return DISP_E_MEMBERNOTFOUND;
    if (result != nullptr) VariantInit(result);
    SheetArgs args;
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    UINT positional = params != nullptr ? params->cArgs : 0;
    if (put) {
        if (params == nullptr || params->cArgs < 1 || params->cNamedArgs != 1 ||
            params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTOPTIONAL;
        args.value = &params->rgvarg[0];
        positional = params->cArgs - 1;
        // Automation passes arguments last first, the put value ahead of them. For arguments a and
        // b the array is value, b, a: i = 0 reads index 2 (a), i = 1 reads index 1 (b).
        for (UINT i = 0; i < positional; i++) args.args.push_back(&params->rgvarg[params->cArgs - 1 - i]);
    } else {
        if (params != nullptr && params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
        for (UINT i = 0; i < positional; i++) args.args.push_back(&params->rgvarg[positional - 1 - i]);
    }
    std::string line = std::string(m_kind) + "." + members[id - 1];
    if (put)
        line += " = " + SheetVariantText(args.value);
    else if (!args.args.empty())
        line += args.Describe();
    // Recorded before the call runs, so that whatever the member records itself comes after this
    // line.
    m_host->Record(line);
    HRESULT hr = Call(id - 1, put, args, result);
    if (FAILED(hr)) m_host->Record("  -> failed");
    return hr;
}

// Takes over the caller's reference: it passes to the result without an AddRef, or is released
// when no result is wanted.
void CSheetObject::ReturnDispatch(IDispatch* p, VARIANT* result)
{
    if (result == nullptr) {
        if (p) p->Release();
        return;
    }
    result->vt = VT_DISPATCH;
    result->pdispVal = p;
}

// The result gets a new BSTR, which the receiver has to free.
void CSheetObject::ReturnText(const std::string& s, VARIANT* result)
{
    if (result == nullptr) return;
    int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), (int)s.size(), nullptr, 0);
    result->vt = VT_BSTR;
    result->bstrVal = SysAllocStringLen(nullptr, (UINT)n);
    MultiByteToWideChar(CP_ACP, 0, s.c_str(), (int)s.size(), result->bstrVal, n);
}

void CSheetObject::ReturnLong(long v, VARIANT* result)
{
    if (result == nullptr) return;
    result->vt = VT_I4;
    result->lVal = v;
}

void CSheetObject::ReturnBool(bool v, VARIANT* result)
{
    if (result == nullptr) return;
    result->vt = VT_BOOL;
    // Automation's true is -1, so a plain 1 would fail a comparison with VARIANT_TRUE.
    result->boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
}
