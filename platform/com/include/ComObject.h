#pragma once
// COM object implementation: reference counting, QueryInterface from an interface list,
// aggregation and aggregation of the free-threaded marshaler.
//
// A class T derives from CComObjectRoot and from its interfaces, and implements
//     HRESULT InternalQueryInterface(REFIID riid, void** ppv)
// which sets *ppv without adding a reference (ComQueryInterfaces does this from a list).
// Instances are made through a wrapper: CComObject<T> (own reference count),
// CComAggObject<T> (aggregated: the wrapper is the inner, non-delegating unknown) or
// CComCreator<T>, which picks one as a class factory needs.
#include <windows.h>
#include <unknwn.h>
#include <objbase.h>
#include <new>
#include <utility>

// Lock count of the module the code is linked into (see ComModule.h).
LONG ComModuleLock();
LONG ComModuleUnlock();

// ComVia<I, Via>: answer I through the vtable of Via (IDispatch of a dual interface).
template <class I, class Via>
struct ComVia
{
};

namespace ComDetail
{
template <class E>
struct Entry
{
    using Itf = E;
    using Base = E;
};
template <class I, class V>
struct Entry<ComVia<I, V>>
{
    using Itf = I;
    using Base = V;
};

template <class E, class T>
bool Match(T* self, REFIID riid, void** ppv)
{
    using X = Entry<E>;
    if (!InlineIsEqualGUID(riid, __uuidof(typename X::Itf))) return false;
    *ppv = static_cast<typename X::Itf*>(static_cast<typename X::Base*>(self));
    return true;
}
} // namespace ComDetail

// Finds riid among the listed interfaces of self and sets *ppv without adding a reference.
// IID_IUnknown is answered by the first listed interface.
template <class First, class... Rest, class T>
HRESULT ComQueryInterfaces(T* self, REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    if (InlineIsEqualGUID(riid, IID_IUnknown)) {
        *ppv = static_cast<IUnknown*>(static_cast<typename ComDetail::Entry<First>::Base*>(self));
        return S_OK;
    }
    if (ComDetail::Match<First>(self, riid, ppv) || (ComDetail::Match<Rest>(self, riid, ppv) || ...))
        return S_OK;
    *ppv = nullptr;
    return E_NOINTERFACE;
}

class CComObjectRoot
{
public:
    // A class that must not be aggregated hides this with false.
    static constexpr bool kAggregatable = true;

    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}

    // The unknown that answers for the object: the outer one when aggregated.
    IUnknown* GetControllingUnknown() const { return m_pUnkControl; }
    // The outer unknown, null unless aggregated.
    IUnknown* GetOuterUnknown() const { return m_pOuter; }

    // Aggregates the system's free-threaded marshaler (call from FinalConstruct); the wrappers
    // then answer IMarshal with its inner unknown.
    HRESULT AggregateFreeThreadedMarshaler()
    {
        if (m_pFTM) return S_OK;
        return CoCreateFreeThreadedMarshaler(m_pUnkControl, &m_pFTM);
    }
    IUnknown* GetFreeThreadedMarshaler() const { return m_pFTM; }

    // Used by the wrappers.
    void ComInitRoot(IUnknown* control, IUnknown* outer)
    {
        m_pUnkControl = control;
        m_pOuter = outer;
    }
    HRESULT ComQueryMarshaler(REFIID riid, void** ppv)
    {
        *ppv = nullptr;
        if (!m_pFTM || !InlineIsEqualGUID(riid, IID_IMarshal)) return E_NOINTERFACE;
        return m_pFTM->QueryInterface(riid, ppv);
    }
    void ComReleaseMarshaler()
    {
        IUnknown* p = m_pFTM;
        m_pFTM = nullptr;
        if (p) p->Release();
    }

protected:
    CComObjectRoot() = default;
    ~CComObjectRoot() = default;
    CComObjectRoot(const CComObjectRoot&) = delete;
    CComObjectRoot& operator=(const CComObjectRoot&) = delete;

private:
    IUnknown* m_pUnkControl = nullptr;
    IUnknown* m_pOuter = nullptr;
    IUnknown* m_pFTM = nullptr;
};

// A stand-alone object with its own reference count. kLockModule: the object holds a module
// lock while it lives (off for objects the module itself keeps, such as singletons).
template <class T, bool kLockModule = true>
class CComObject final : public T
{
public:
    template <class... A>
    explicit CComObject(A&&... args) : T(std::forward<A>(args)...)
    {
        if (kLockModule) ComModuleLock();
        void* unk = nullptr;
        this->InternalQueryInterface(IID_IUnknown, &unk);
        this->ComInitRoot(static_cast<IUnknown*>(unk), nullptr);
    }
    ~CComObject()
    {
        this->FinalRelease();
        this->ComReleaseMarshaler();
        if (kLockModule) ComModuleUnlock();
    }

    // A new object that holds no reference yet (AddRef it), FinalConstruct done.
    template <class... A>
    static HRESULT CreateInstance(CComObject** pp, A&&... args)
    {
        if (!pp) return E_POINTER;
        *pp = nullptr;
        CComObject* p = new (std::nothrow) CComObject(std::forward<A>(args)...);
        if (!p) return E_OUTOFMEMORY;
        p->m_refs = 1; // keeps the object alive through FinalConstruct
        HRESULT hr = p->FinalConstruct();
        InterlockedDecrement(&p->m_refs);
        if (FAILED(hr)) {
            p->m_refs = 1;
            delete p;
            return hr;
        }
        *pp = p;
        return S_OK;
    }
    // A new object queried for riid.
    static HRESULT CreateInstance(REFIID riid, void** ppv)
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        CComObject* p = nullptr;
        HRESULT hr = CreateInstance(&p);
        if (FAILED(hr)) return hr;
        p->AddRef();
        hr = p->QueryInterface(riid, ppv);
        p->Release();
        return hr;
    }

    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        HRESULT hr = this->InternalQueryInterface(riid, ppv);
        if (hr == E_NOINTERFACE) return this->ComQueryMarshaler(riid, ppv);
        if (SUCCEEDED(hr)) static_cast<IUnknown*>(*ppv)->AddRef();
        return hr;
    }
    STDMETHOD_(ULONG, AddRef)() override { return (ULONG)InterlockedIncrement(&m_refs); }
    STDMETHOD_(ULONG, Release)() override
    {
        LONG n = InterlockedDecrement(&m_refs);
        if (n == 0) {
            m_refs = 1; // references taken and dropped during FinalRelease do not delete twice
            delete this;
        }
        return (ULONG)n;
    }

private:
    LONG m_refs = 0;
};

template <class T>
using CComObjectNoLock = CComObject<T, false>;

// T inside an aggregate: its IUnknown methods go to the outer unknown.
template <class T>
class CComContainedObject final : public T
{
public:
    CComContainedObject() = default;
    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
    {
        return this->GetOuterUnknown()->QueryInterface(riid, ppv);
    }
    STDMETHOD_(ULONG, AddRef)() override { return this->GetOuterUnknown()->AddRef(); }
    STDMETHOD_(ULONG, Release)() override { return this->GetOuterUnknown()->Release(); }
};

// The inner, non-delegating unknown of an aggregated T.
template <class T, bool kLockModule = true>
class CComAggObject final : public IUnknown
{
public:
    explicit CComAggObject(IUnknown* outer)
    {
        if (kLockModule) ComModuleLock();
        m_obj.ComInitRoot(outer, outer);
    }
    ~CComAggObject()
    {
        m_obj.FinalRelease();
        m_obj.ComReleaseMarshaler();
        if (kLockModule) ComModuleUnlock();
    }

    // A new inner object that holds no reference yet, FinalConstruct done.
    static HRESULT CreateInstance(IUnknown* outer, CComAggObject** pp)
    {
        if (!pp) return E_POINTER;
        *pp = nullptr;
        if (!outer) return E_INVALIDARG;
        CComAggObject* p = new (std::nothrow) CComAggObject(outer);
        if (!p) return E_OUTOFMEMORY;
        p->m_refs = 1;
        HRESULT hr = p->m_obj.FinalConstruct();
        InterlockedDecrement(&p->m_refs);
        if (FAILED(hr)) {
            p->m_refs = 1;
            delete p;
            return hr;
        }
        *pp = p;
        return S_OK;
    }

    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        if (InlineIsEqualGUID(riid, IID_IUnknown)) {
            *ppv = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        HRESULT hr = m_obj.InternalQueryInterface(riid, ppv);
        if (hr == E_NOINTERFACE) return m_obj.ComQueryMarshaler(riid, ppv);
        if (SUCCEEDED(hr)) static_cast<IUnknown*>(*ppv)->AddRef();
        return hr;
    }
    STDMETHOD_(ULONG, AddRef)() override { return (ULONG)InterlockedIncrement(&m_refs); }
    STDMETHOD_(ULONG, Release)() override
    {
        LONG n = InterlockedDecrement(&m_refs);
        if (n == 0) {
            m_refs = 1;
            delete this;
        }
        return (ULONG)n;
    }

    T* Contained() { return &m_obj; }

private:
    LONG m_refs = 0;
    CComContainedObject<T> m_obj;
};

// Creation flags of ComCreateFn.
enum : DWORD
{
    ComCreateNoModuleLock = 0x1, // the object does not lock the module (kept by the module itself)
};

// How a class factory makes instances: with or without an outer unknown, queried for riid.
typedef HRESULT (*ComCreateFn)(IUnknown* outer, REFIID riid, void** ppv, DWORD flags);

template <class T>
struct CComCreator
{
    static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv, DWORD flags)
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        const bool lock = (flags & ComCreateNoModuleLock) == 0;
        if (outer) {
            if constexpr (T::kAggregatable) {
                // An aggregate hands its outer unknown only the inner IUnknown.
                if (!InlineIsEqualGUID(riid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
                return lock ? Aggregate<CComAggObject<T, true>>(outer, ppv)
                            : Aggregate<CComAggObject<T, false>>(outer, ppv);
            } else {
                return CLASS_E_NOAGGREGATION;
            }
        }
        return lock ? CComObject<T, true>::CreateInstance(riid, ppv)
                    : CComObject<T, false>::CreateInstance(riid, ppv);
    }

private:
    template <class W>
    static HRESULT Aggregate(IUnknown* outer, void** ppv)
    {
        W* p = nullptr;
        HRESULT hr = W::CreateInstance(outer, &p);
        if (FAILED(hr)) return hr;
        p->AddRef();
        *ppv = static_cast<IUnknown*>(p);
        return S_OK;
    }
};
