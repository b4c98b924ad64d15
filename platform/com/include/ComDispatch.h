#pragma once
// IDispatch of an interface I, answered from the type information of I in the type library
// embedded in the module (ITypeInfo::GetIDsOfNames / ITypeInfo::Invoke).
#include "ComModule.h"

// Shared implementation: pThis is the object's I pointer.
HRESULT ComDispatchGetTypeInfo(REFIID iid, UINT index, ITypeInfo** pp);
HRESULT ComDispatchGetIDsOfNames(REFIID iid, REFIID riid, LPOLESTR* names, UINT count, DISPID* ids);
HRESULT ComDispatchInvoke(REFIID iid, void* pThis, DISPID id, REFIID riid, WORD flags,
                          DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep, UINT* argErr);

// IDispatch of an object that writes its own Invoke: the type information and the names come
// from the given dispinterface of the module's type library.
class CComDispatchTypeInfo : public IDispatch
{
public:
    explicit CComDispatchTypeInfo(REFIID iid) : m_iid(iid) {}
    STDMETHOD(GetTypeInfoCount)(UINT* count) override
    {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT index, LCID, ITypeInfo** pp) override
    {
        return ComDispatchGetTypeInfo(m_iid, index, pp);
    }
    STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return ComDispatchGetIDsOfNames(m_iid, riid, names, count, ids);
    }

private:
    const IID m_iid;
};

template <class I>
class CComDispatchImpl : public I
{
public:
    STDMETHOD(GetTypeInfoCount)(UINT* count) override
    {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT index, LCID, ITypeInfo** pp) override
    {
        return ComDispatchGetTypeInfo(__uuidof(I), index, pp);
    }
    STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return ComDispatchGetIDsOfNames(__uuidof(I), riid, names, count, ids);
    }
    STDMETHOD(Invoke)(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                      VARIANT* result, EXCEPINFO* excep, UINT* argErr) override
    {
        return ComDispatchInvoke(__uuidof(I), static_cast<I*>(this), id, riid, flags, params,
                                 result, excep, argErr);
    }
};
