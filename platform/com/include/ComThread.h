// COM for the calling thread when it has none yet (worker, timer and provider threads).
#pragma once

#include <objbase.h>

class CComThreadInit
{
public:
    explicit CComThreadInit(DWORD model = COINIT_MULTITHREADED) : m_hr(CoInitializeEx(nullptr, model)) {}
    ~CComThreadInit()
    {
        if (SUCCEEDED(m_hr)) CoUninitialize();
    }
    CComThreadInit(const CComThreadInit&) = delete;
    CComThreadInit& operator=(const CComThreadInit&) = delete;
    HRESULT Result() const { return m_hr; }

private:
    HRESULT m_hr;
};
