/*
 * Carries raw bytes through VARIANTs as one-dimensional byte SAFEARRAYs. ComBytesToVariant builds
 * a new array and hands it to the VARIANT; ComVariantToBytes copies out through CSafeArrayData,
 * which locks the array and exposes its pointer, count and element size.
 */
#include "ComVariant.h"
#include <climits>
#include <cstring>

HRESULT CSafeArrayData::Access(SAFEARRAY* psa)
{
    Unaccess();
    if (!psa) return E_POINTER;
    if (SafeArrayGetDim(psa) != 1) return DISP_E_TYPEMISMATCH;
    LONG lo = 0, hi = -1;
    HRESULT hr = SafeArrayGetLBound(psa, 1, &lo);
    if (SUCCEEDED(hr)) hr = SafeArrayGetUBound(psa, 1, &hi);
    if (FAILED(hr)) return hr;
    // Bounds are inclusive: 5 to 7 gives 3, and 0 to -1 gives an empty array. The 64-bit sum
    // cannot overflow at extreme LONG bounds.
    LONGLONG count = (LONGLONG)hi - (LONGLONG)lo + 1;
    if (count < 0 || count > (LONGLONG)ULONG_MAX) return E_UNEXPECTED;
    void* data = nullptr;
    hr = SafeArrayAccessData(psa, &data);
    if (FAILED(hr)) return hr;
    // Set only once the lock is held, so Unaccess never unlocks an array this object did not lock.
    m_psa = psa;
    m_data = data;
    m_count = (ULONG)count;
    m_cbElem = SafeArrayGetElemsize(psa);
    return S_OK;
}

void CSafeArrayData::Unaccess()
{
    if (m_psa) SafeArrayUnaccessData(m_psa);
    m_psa = nullptr;
    m_data = nullptr;
    m_count = 0;
    m_cbElem = 0;
}

HRESULT ComBytesToVariant(const void* data, size_t cb, VARIANT* out)
{
    if (!out) return E_POINTER;
    if (cb > ULONG_MAX || (cb && !data)) return E_INVALIDARG;
    SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, (ULONG)cb);
    if (!psa) return E_OUTOFMEMORY;
    if (cb) {
        void* dst = nullptr;
        HRESULT hr = SafeArrayAccessData(psa, &dst);
        if (FAILED(hr)) {
            SafeArrayDestroy(psa);
            return hr;
        }
        memcpy(dst, data, cb);
        SafeArrayUnaccessData(psa);
    }
    // Does not free what *out held, so the caller passes an empty VARIANT; on failure *out is
    // untouched.
    VariantInit(out);
    out->vt = VT_ARRAY | VT_UI1;
    out->parray = psa;
    return S_OK;
}

HRESULT ComVariantToBytes(const VARIANT* v, std::vector<BYTE>* out)
{
    if (!v || !out) return E_POINTER;
    out->clear();
    if (v->vt == (VT_BYREF | VT_VARIANT)) {
        // One level of indirection, as an [in, out] VARIANT* arrives through IDispatch.
        if (!v->pvarVal) return E_POINTER;
        v = v->pvarVal;
    }
    SAFEARRAY* psa = nullptr;
    if (v->vt == (VT_ARRAY | VT_UI1))
        psa = v->parray;
    else if (v->vt == (VT_BYREF | VT_ARRAY | VT_UI1) && v->pparray)
        psa = *v->pparray;
    else
        return DISP_E_TYPEMISMATCH;
    CSafeArrayData data;
    HRESULT hr = data.Access(psa);
    if (FAILED(hr)) return hr;
    // Count is in elements, so the copy below is right only for one-byte elements.
    if (data.ElementSize() != 1) return DISP_E_TYPEMISMATCH;
    const BYTE* p = static_cast<const BYTE*>(data.Data());
    out->assign(p, p + data.Count());
    return S_OK;
}
