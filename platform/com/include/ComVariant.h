#pragma once
// VARIANT and SAFEARRAY ownership; byte arrays carried in a VARIANT (VT_ARRAY | VT_UI1).
#include <windows.h>
#include <oleauto.h>
#include <vector>

// Owns one VARIANT (cleared on destruction).
class CVariant
{
public:
    CVariant() { VariantInit(&m_v); }
    CVariant(const CVariant& other)
    {
        VariantInit(&m_v);
        VariantCopy(&m_v, const_cast<VARIANT*>(&other.m_v));
    }
    CVariant& operator=(const CVariant& other)
    {
        if (this != &other) VariantCopy(&m_v, const_cast<VARIANT*>(&other.m_v));
        return *this;
    }
    ~CVariant() { VariantClear(&m_v); }

    explicit CVariant(LONG value)
    {
        VariantInit(&m_v);
        m_v.vt = VT_I4;
        m_v.lVal = value;
    }
    // Takes ownership of a new copy of the text.
    explicit CVariant(const wchar_t* text)
    {
        VariantInit(&m_v);
        m_v.vt = VT_BSTR;
        m_v.bstrVal = SysAllocString(text ? text : L"");
    }

    HRESULT Clear() { return VariantClear(&m_v); }
    // Out-parameter slot; clears the current value first.
    VARIANT* Receive()
    {
        VariantClear(&m_v);
        return &m_v;
    }
    // Moves the value to *dst (which is overwritten, not cleared).
    void Detach(VARIANT* dst)
    {
        *dst = m_v;
        VariantInit(&m_v);
    }
    HRESULT ChangeType(VARTYPE vt) { return VariantChangeType(&m_v, &m_v, 0, vt); }

    VARIANT* Get() { return &m_v; }
    const VARIANT* Get() const { return &m_v; }
    VARTYPE Type() const { return m_v.vt; }

private:
    VARIANT m_v;
};

// Locks a SAFEARRAY's data for direct access (SafeArrayAccessData) while the object lives.
class CSafeArrayData
{
public:
    CSafeArrayData() = default;
    CSafeArrayData(const CSafeArrayData&) = delete;
    CSafeArrayData& operator=(const CSafeArrayData&) = delete;
    ~CSafeArrayData() { Unaccess(); }

    // Accepts a one-dimensional array only; fills the element count and size.
    HRESULT Access(SAFEARRAY* psa);
    void Unaccess();

    void* Data() const { return m_data; }
    ULONG Count() const { return m_count; }
    UINT ElementSize() const { return m_cbElem; }
    size_t ByteSize() const { return (size_t)m_count * m_cbElem; }

private:
    SAFEARRAY* m_psa = nullptr;
    void* m_data = nullptr;
    ULONG m_count = 0;
    UINT m_cbElem = 0;
};

// Puts a copy of cb bytes into *out as a one-dimensional VT_ARRAY | VT_UI1 with lower bound 0.
// *out is overwritten (an [out] parameter), not cleared.
HRESULT ComBytesToVariant(const void* data, size_t cb, VARIANT* out);
// Copies the bytes of a VT_ARRAY | VT_UI1 (also by reference) into *out.
// Anything else, or a multi-dimensional array, gives DISP_E_TYPEMISMATCH.
HRESULT ComVariantToBytes(const VARIANT* v, std::vector<BYTE>* out);
