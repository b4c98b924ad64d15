#pragma once
// Late-bound calls on the spreadsheet's dispatch objects: a member by name, the arguments in
// written order. A failed call raises CSheetCallError, which ends the add-in's operation.
#include <windows.h>
#include <oaidl.h>

#include <initializer_list>

struct CSheetCallError
{
    HRESULT hr;
};

// An argument or result (owns its VARIANT).
class CDispValue
{
public:
    CDispValue() { VariantInit(&m_v); }
    CDispValue(const CDispValue& other)
    {
        VariantInit(&m_v);
        VariantCopy(&m_v, const_cast<VARIANT*>(&other.m_v));
    }
    CDispValue& operator=(const CDispValue&) = delete;
    ~CDispValue() { VariantClear(&m_v); }

    static CDispValue Long(long v);
    static CDispValue Short(short v);              // VT_I2 (resize counts, true as -1)
    static CDispValue Bool(bool v);
    static CDispValue Text(const char* ansi);      // VT_BSTR from Big5
    static CDispValue Missing();                   // optional argument not given

    VARIANT* Get() { return &m_v; }
    const VARIANT* Get() const { return &m_v; }
    // Conversions of a result; a value of another type is converted, a failure raises.
    long AsLong() const;
    bool AsBool() const;
    void AsText(char* buf, size_t size) const;     // Big5, cut to fit
    IDispatch* AsObject() const;                   // a new reference, null for none

private:
    VARIANT m_v;
};

class CDispCall
{
public:
    // Invokes; raises CSheetCallError on failure.
    static CDispValue Get(IDispatch* obj, const wchar_t* name, std::initializer_list<CDispValue> args = {});
    static void Put(IDispatch* obj, const wchar_t* name, const CDispValue& value);
    static CDispValue Method(IDispatch* obj, const wchar_t* name, std::initializer_list<CDispValue> args = {});
    // A member that gives an object (a new reference; raises when it gives none).
    static IDispatch* Object(IDispatch* obj, const wchar_t* name, std::initializer_list<CDispValue> args = {});
    // The HRESULT of a call without raising.
    static HRESULT TryInvoke(IDispatch* obj, const wchar_t* name, WORD flags, std::initializer_list<CDispValue> args,
                             VARIANT* result);
};

// Raises CSheetCallError for a failed HRESULT.
inline void SheetCheck(HRESULT hr)
{
    if (FAILED(hr)) throw CSheetCallError{hr};
}
