#pragma once
// Class object for one creatable class.
#include "ComObject.h"

// Class flags.
enum : DWORD
{
    ComClassSingleton = 0x1, // every CreateInstance hands out the same instance (no aggregation)
};

class CComClassFactory final : public IClassFactory
{
public:
    // A new class object, queried for riid.
    static HRESULT Create(ComCreateFn create, DWORD classFlags, REFIID riid, void** ppv);

    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    STDMETHOD(CreateInstance)(IUnknown* outer, REFIID riid, void** ppv) override;
    STDMETHOD(LockServer)(BOOL lock) override;

private:
    CComClassFactory(ComCreateFn create, DWORD classFlags);
    ~CComClassFactory();
    CComClassFactory(const CComClassFactory&) = delete;
    CComClassFactory& operator=(const CComClassFactory&) = delete;

    LONG m_refs = 0;
    ComCreateFn m_create;
    DWORD m_flags;
    SRWLOCK m_lock = SRWLOCK_INIT;
    IUnknown* m_single = nullptr; // the singleton's instance, made on first use
};
