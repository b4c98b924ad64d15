// Late-bound calls on the spreadsheet's objects.
#include "AddinDispatch.h"

#include <string.h>
#include <vector>

// Turns C++ values into VARIANTs and calls members of dispatch objects by name. The factories
// build arguments, TryInvoke looks up the member and invokes it, and Get, Put and Method turn a
// failed HRESULT into CSheetCallError through SheetCheck. Results come back as CDispValue, which
// clears its VARIANT when destroyed, while object results leave as raw references that the caller
// must release.
CDispValue CDispValue::Long(long v)
{
    CDispValue d;
    d.m_v.vt = VT_I4;
    d.m_v.lVal = v;
    return d;
}

CDispValue CDispValue::Short(short v)
{
    CDispValue d;
    d.m_v.vt = VT_I2;
    d.m_v.iVal = v;
    return d;
}

// Automation's true is -1, not 1, so the C++ value is mapped rather than assigned.
CDispValue CDispValue::Bool(bool v)
{
    CDispValue d;
    d.m_v.vt = VT_BOOL;
    d.m_v.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    return d;
}

// The length n includes the closing zero, while SysAllocStringLen adds one itself. "AB" gives n =
// 3: two characters are allocated and three written, the last over the zero already there. Null is
// treated as empty text.
CDispValue CDispValue::Text(const char* ansi)
{
    CDispValue d;
    const char* s = ansi != nullptr ? ansi : "";
    int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
    d.m_v.vt = VT_BSTR;
    d.m_v.bstrVal = SysAllocStringLen(nullptr, (UINT)(n > 0 ? n - 1 : 0));
    if (n > 1) MultiByteToWideChar(CP_ACP, 0, s, -1, d.m_v.bstrVal, n);
    return d;
}

CDispValue CDispValue::Missing()
{
    CDispValue d;
    d.m_v.vt = VT_ERROR;
    d.m_v.scode = DISP_E_PARAMNOTFOUND;
    return d;
}

// Converts into a local copy, so the stored value keeps its type. An empty value converts to 0;
// text that is no number raises.
long CDispValue::AsLong() const
{
    VARIANT c;
    VariantInit(&c);
    SheetCheck(VariantChangeType(&c, const_cast<VARIANT*>(&m_v), 0, VT_I4));
    return c.lVal;
}

bool CDispValue::AsBool() const
{
    VARIANT c;
    VariantInit(&c);
    SheetCheck(VariantChangeType(&c, const_cast<VARIANT*>(&m_v), 0, VT_BOOL));
    return c.boolVal != VARIANT_FALSE;
}

void CDispValue::AsText(char* buf, size_t size) const
{
    if (size == 0) return;
    buf[0] = '\0';
    if (m_v.vt == VT_EMPTY) return;
    VARIANT c;
    VariantInit(&c);
    SheetCheck(VariantChangeType(&c, const_cast<VARIANT*>(&m_v), 0, VT_BSTR));
    int n = WideCharToMultiByte(CP_ACP, 0, c.bstrVal, (int)SysStringLen(c.bstrVal), buf, (int)size - 1, nullptr,
                                nullptr);
    buf[n > 0 ? n : 0] = '\0';
    // The converted copy owns a new string, which must be freed here.
    VariantClear(&c);
}

// The extra reference outlives this CDispValue, whose destructor releases its own. Values of other
// types, VT_UNKNOWN included, give null.
IDispatch* CDispValue::AsObject() const
{
    if (m_v.vt != VT_DISPATCH || m_v.pdispVal == nullptr) return nullptr;
    m_v.pdispVal->AddRef();
    return m_v.pdispVal;
}

HRESULT CDispCall::TryInvoke(IDispatch* obj, const wchar_t* name, WORD flags, std::initializer_list<CDispValue> args,
                             VARIANT* result)
{
    // A null object becomes an ordinary failure, so the raising wrappers report it as
    // CSheetCallError.
    if (obj == nullptr) return E_POINTER;
    DISPID id = 0;
    LPOLESTR n = const_cast<LPOLESTR>(name);
    HRESULT hr = obj->GetIDsOfNames(IID_NULL, &n, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    // Arguments go in reverse order.
    std::vector<VARIANT> rev;
    for (auto it = args.end(); it != args.begin();) {
        --it;
        // A flat copy of the VARIANT: strings and objects still belong to args, which outlives the
        // call, so rev must not be cleared. Arguments (a, b) are stored as b, a.
        rev.push_back(*it->Get());
    }
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = {rev.empty() ? nullptr : rev.data(), nullptr, (UINT)rev.size(), 0};
    // Automation requires the new value of a property put to be named DISPID_PROPERTYPUT; without
    // the name, servers commonly reject the call.
    if (flags & DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &put;
        params.cNamedArgs = 1;
    }
    EXCEPINFO excep = {};
    hr = obj->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &excep, nullptr);
    // The caller of Invoke owns these strings; SysFreeString accepts null, so this also holds when
    // no exception was reported.
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
    return hr;
}

CDispValue CDispCall::Get(IDispatch* obj, const wchar_t* name, std::initializer_list<CDispValue> args)
{
    CDispValue r;
    // Both flags are given, so the name may be a property or a method that returns a value.
    SheetCheck(TryInvoke(obj, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args, r.Get()));
    return r;
}

void CDispCall::Put(IDispatch* obj, const wchar_t* name, const CDispValue& value)
{
    SheetCheck(TryInvoke(obj, name, DISPATCH_PROPERTYPUT, {value}, nullptr));
}

CDispValue CDispCall::Method(IDispatch* obj, const wchar_t* name, std::initializer_list<CDispValue> args)
{
    CDispValue r;
    SheetCheck(TryInvoke(obj, name, DISPATCH_METHOD, args, r.Get()));
    return r;
}

IDispatch* CDispCall::Object(IDispatch* obj, const wchar_t* name, std::initializer_list<CDispValue> args)
{
    // The temporary result drops its reference at the end of this statement; the one added by
    // AsObject remains for the caller.
    IDispatch* p = Get(obj, name, args).AsObject();
    if (p == nullptr) throw CSheetCallError{E_NOINTERFACE};
    return p;
}
