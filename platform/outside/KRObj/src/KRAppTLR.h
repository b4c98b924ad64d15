#pragma once
// KRAppTLR: the trading object for other processes, an automation object whose methods name the
// configured trade services (no type library: its IDispatch answers by a names table).
#include "ovkcom.h"

class CKRAppTLR : public CComObjectRoot, public IDispatch
{
public:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IDispatch>(this, riid, ppv);
    }

    STDMETHOD(GetTypeInfoCount)(UINT* pCount) override;
    STDMETHOD(GetTypeInfo)(UINT nIndex, LCID lcid, ITypeInfo** ppInfo) override;
    STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* pNames, UINT nCount, LCID lcid, DISPID* pIDs) override;
    STDMETHOD(Invoke)(DISPID id, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pParams, VARIANT* pResult,
                      EXCEPINFO* pExcep, UINT* pArgErr) override;
};
