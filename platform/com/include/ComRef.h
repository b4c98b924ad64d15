/*
 * Keeps a COM reference count in step with the life of a C++ object. Copying or assigning a raw
 * pointer adds a reference, moving and Attach take over an existing one, and Detach gives it up
 * without releasing. Receive passes the empty slot to a call that returns an interface, so the
 * reference that call adds is owned from then on. Get, operator-> and the conversion lend the
 * pointer without adding a reference.
 */
#pragma once
// CComRef<T>: owns one reference on a COM interface pointer.
#include <windows.h>
#include <unknwn.h>
#include <utility>

template <class T>
class CComRef
{
public:
    CComRef() = default;
    CComRef(T* p) : m_p(p) { if (m_p) m_p->AddRef(); }
    CComRef(const CComRef& other) : CComRef(other.m_p) {}
    CComRef(CComRef&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    ~CComRef() { Release(); }

    CComRef& operator=(T* p)
    {
        // AddRef comes before Release so that assigning the pointer already held cannot drop its
        // last reference and destroy the object.
        if (p) p->AddRef();
        Release();
        m_p = p;
        return *this;
    }
    CComRef& operator=(const CComRef& other) { return *this = other.m_p; }
    CComRef& operator=(CComRef&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_p = other.m_p;
            other.m_p = nullptr;
        }
        return *this;
    }

    void Release()
    {
        // The member is cleared before the call, because the object's teardown may reach this
        // holder again and must find it empty.
        T* p = m_p;
        m_p = nullptr;
        if (p) p->Release();
    }
    // Takes over a reference the caller already owns.
    void Attach(T* p)
    {
        Release();
        m_p = p;
    }
    T* Detach()
    {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }
    // Out-parameter slot; drops the current reference first.
    T** Receive()
    {
        Release();
        return &m_p;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

    // Returns a new reference in *pp.
    HRESULT CopyTo(T** pp) const
    {
        if (!pp) return E_POINTER;
        *pp = m_p;
        if (m_p) m_p->AddRef();
        return S_OK;
    }
    template <class Q>
    HRESULT QueryInterface(Q** pp) const
    {
        if (!pp) return E_POINTER;
        *pp = nullptr;
        if (!m_p) return E_POINTER;
        return m_p->QueryInterface(__uuidof(Q), reinterpret_cast<void**>(pp));
    }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    operator T*() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

// True when both pointers belong to the same COM object (IUnknown identity).
inline bool ComSameObject(IUnknown* a, IUnknown* b)
{
    if (!a || !b) return a == b;
    CComRef<IUnknown> ua, ub;
    if (FAILED(a->QueryInterface(IID_IUnknown, ua.ReceiveVoid()))) return false;
    if (FAILED(b->QueryInterface(IID_IUnknown, ub.ReceiveVoid()))) return false;
    return ua.Get() == ub.Get();
}
