#pragma once
// The login service object as its clients see it (IOVSApp). Every instance reaches the
// same data side; the object aggregates the free-threaded marshaler.
#include "ovkcom.h"
#include "OVSObj.h"

class COVSApp : public CComObjectRoot, public CComDispatchImpl<IOVSApp>
{
public:
    COVSApp();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IOVSApp, ComVia<IDispatch, IOVSApp>>(this, riid, ppv);
    }
    HRESULT FinalConstruct();
    void FinalRelease();

    STDMETHOD(AddNotify)(IOVSNotify* pNotify, LONG* pCookie) override;
    STDMETHOD(RemoveNotify)(LONG dwCookie) override;
    STDMETHOD(Register)(LONG dwCookie, BSTR sAppID, LONG lID) override;
    STDMETHOD(GetAppCount)(BSTR sAppID, LONG* pCount) override;
    STDMETHOD(GetNewID)(BSTR sAppID, LONG* pID) override;
    STDMETHOD(OVSCall)(LONG dwCookie, BSTR sAppID, LONG lID, LONG lMsgType, BSTR sMsgParam) override;
    STDMETHOD(AddNotifyInProc)(IOVSNotify* pNotify, LONG* pCookie) override;
    STDMETHOD(RemoveNotifyInProc)(LONG dwCookie) override;
    STDMETHOD(GetUserID)(BSTR* psValue) override;
    STDMETHOD(GetHtmlHost)(BSTR* psValue) override;
    STDMETHOD(IsLogin)(LONG* pLogin) override;
    STDMETHOD(GetAuthInfo)(short nType, VARIANT* pVal, short* pCount) override;
    STDMETHOD(GetAuth)(short nType, BSTR bstrTypeData, BSTR* pVal) override;
    STDMETHOD(NotifyCheck)(LONG* pCount) override;
    STDMETHOD(ConnGetState)(short* pState) override;
    STDMETHOD(ConnSetState)(short eState) override;
    STDMETHOD(AppInitGetState)(short* pState) override;
    STDMETHOD(GetTSCount)(int* pnCount) override;
    STDMETHOD(GetTSInfo)(int nIndex, VARIANT* pVal) override;
    STDMETHOD(GetTSStatus)(BSTR bstrID, VARIANT_BOOL* pVal) override;
    STDMETHOD(GetTSAccountCount)(BSTR bstrID, int* pnCount) override;
    STDMETHOD(GetTSAccountInfo)(BSTR bstrID, int nIndex, VARIANT* pVal) override;
    STDMETHOD(GetTSAccountHolding)(BSTR bstrID, BSTR bstrAccID, short eType, BSTR* pVal) override;
    STDMETHOD(GetTSTDate)(BSTR bstrID, int type, int* ptdate, int* pState, int* ptdateLast) override;
    STDMETHOD(SetAutoTradeFlag)(int nAutoTradeFlag) override;
    STDMETHOD(GetAutoTradeFlag)(int* pnAutoTradeFlag) override;
    STDMETHOD(SetAuth)(short nType, BSTR bstrTypeData, BSTR bstrValue) override;

private:
    // Id of this object as the owner of the sinks it adds.
    LONG m_owner;
    // 1 after AddNotifyInProc, 0 after AddNotify: the table Register and OVSCall use.
    volatile LONG m_inProc = 0;
};
