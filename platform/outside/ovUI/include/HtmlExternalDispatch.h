#pragma once
// CHtmlExternalDispatch: a page's window.external over a CHtmlExternal. Names are the slots'
// operation names (case-insensitive) and a DISPID is the slot; arguments arrive as text (a
// number converted), results come back as the call's value. The object does not own the
// CHtmlExternal: its holder outlives it or calls Detach.
#include "HtmlExternal.h"

#include <oaidl.h>

class CHtmlExternalDispatch : public IDispatch
{
public:
    explicit CHtmlExternalDispatch(CHtmlExternal* pExternal);
    void Detach() { m_pExternal = NULL; }

    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
    STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    STDMETHOD(Invoke)(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* argErr) override;

private:
    virtual ~CHtmlExternalDispatch() = default;
    LONG m_nRefs = 1;
    CHtmlExternal* m_pExternal;
};
