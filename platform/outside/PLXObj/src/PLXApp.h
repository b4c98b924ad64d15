/*
 * Declares the COM object through which other processes reach the verification service, by IPLXApp
 * directly or by IDispatch.
 */
#pragma once
// IPLXApp: the verification service for other processes.
#include "PLXObj.h"
#include "ovkcom.h"

class CPLXApp : public CComObjectRoot, public CComDispatchImpl<IPLXApp>
{
public:
    // IDispatch is named by way of IPLXApp, the interface it is inherited through, so a query for
    // either leads to the same methods.
    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IPLXApp, ComVia<IDispatch, IPLXApp>>(this, riid, ppv);
    }

    STDMETHOD(Connect)(BSTR bstrHost, BSTR bstrPath, long* pResult) override;
    STDMETHOD(DisConnect)() override;
    STDMETHOD(IsConnected)(long* pConnected) override;
    STDMETHOD(GetServerHost)(BSTR* pbstrHost) override;
    STDMETHOD(GetServerPath)(BSTR* pbstrPath) override;
    STDMETHOD(AddNotify)(IPLXNotify* pNotify, long* pCookie) override;
    STDMETHOD(RemoveNotify)(long lCookie) override;
};
