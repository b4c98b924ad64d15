#pragma once
// Arguments and results of the certificate controls' Invoke: Big5 texts to and from the script.
#include <afx.h>

#include <ComText.h>

#include <oaidl.h>

#include <string>

namespace ControlDispatch
{
inline CString Ansi(const std::wstring& text)
{
    return ComWideToAnsi(text.c_str(), (int)text.size()).c_str();
}

inline std::wstring Wide(const CString& text)
{
    return ComAnsiToWide(text, text.GetLength());
}

inline HRESULT ReturnBool(VARIANT* result, BOOL b)
{
    if (result)
    {
        V_VT(result) = VT_BOOL;
        V_BOOL(result) = b ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return S_OK;
}

inline HRESULT ReturnText(VARIANT* result, const CString& text)
{
    if (!result)
        return S_OK;
    BSTR s = ComAnsiToBstr(text, text.GetLength());
    if (!s)
        return E_OUTOFMEMORY;
    V_VT(result) = VT_BSTR;
    V_BSTR(result) = s;
    return S_OK;
}
} // namespace ControlDispatch
