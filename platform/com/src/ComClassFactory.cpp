/*
 * Hands out objects through IClassFactory by calling the creation function it was built with.
 * Without ComClassSingleton each CreateInstance goes straight to that function. With it, one
 * object is built on demand and kept in m_single, and later calls query that same object. m_lock
 * guards m_single, and the factory's destructor releases it.
 */
#include "ComClassFactory.h"

HRESULT CComClassFactory::Create(ComCreateFn create, DWORD classFlags, REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!create) return E_INVALIDARG;
    CComClassFactory* p = new (std::nothrow) CComClassFactory(create, classFlags);
    if (!p) return E_OUTOFMEMORY;
    p->AddRef();
    HRESULT hr = p->QueryInterface(riid, ppv);
    p->Release();
    return hr;
}

CComClassFactory::CComClassFactory(ComCreateFn create, DWORD classFlags)
    : m_create(create), m_flags(classFlags)
{
}

CComClassFactory::~CComClassFactory()
{
    if (m_single) m_single->Release();
}

STDMETHODIMP CComClassFactory::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    if (InlineIsEqualGUID(riid, IID_IUnknown) || InlineIsEqualGUID(riid, IID_IClassFactory)) {
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CComClassFactory::AddRef()
{
    return (ULONG)InterlockedIncrement(&m_refs);
}

STDMETHODIMP_(ULONG) CComClassFactory::Release()
{
    LONG n = InterlockedDecrement(&m_refs);
    if (n == 0) delete this;
    // Returns the local count, since the members are gone once delete has run.
    return (ULONG)n;
}

STDMETHODIMP CComClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!(m_flags & ComClassSingleton)) return m_create(outer, riid, ppv, 0);

    if (outer) return CLASS_E_NOAGGREGATION;
    IUnknown* single = nullptr;
    // Held across the creation so that two first callers cannot build two objects. SRW locks are
    // not recursive, so m_create must not come back to this factory's CreateInstance.
    AcquireSRWLockExclusive(&m_lock);
    HRESULT hr = S_OK;
    if (!m_single) {
        // The factory keeps the instance; it does not hold the module on its own.
        hr = m_create(nullptr, IID_IUnknown, reinterpret_cast<void**>(&m_single),
                      ComCreateNoModuleLock);
    }
    single = m_single;
    // This extra reference keeps the object alive for the QueryInterface made outside the lock.
    if (single) single->AddRef();
    ReleaseSRWLockExclusive(&m_lock);
    if (FAILED(hr)) return hr;
    hr = single->QueryInterface(riid, ppv);
    single->Release();
    return hr;
}

STDMETHODIMP CComClassFactory::LockServer(BOOL lock)
{
    if (lock)
        ComModuleLock();
    else
        ComModuleUnlock();
    return S_OK;
}
