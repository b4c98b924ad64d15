#pragma once
// The client's sink: every event of the service becomes a 520-byte record in the ring, and
// the client's window is told the record's index with message 1134.
#include "NotifyRing.h"
#include "OVSObj.h"
#include "OVSProxyApi.h"
#include "ovkcom.h"

#define OVSP_NOTIFY_MESSAGE (WM_USER + 110)
#define OVSP_NOTIFY_RECORDS 30

class CNotifyLayer : public CComObjectRoot, public IOVSNotify
{
public:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IOVSNotify>(this, riid, ppv);
    }

    // Stores the window and makes the ring. False when the ring cannot be made.
    bool Start(HWND window);
    const CNotifyRing<OVSNotifyRecord>& Ring() const { return m_ring; }

    STDMETHOD(OnOVSStatus)(LONG lStatus) override;
    STDMETHOD(OnAppNotify)(LONG dwCookie, BSTR sAppID, LONG lMsgType, BSTR sMsgParam) override;
    STDMETHOD(OnTSLoginStatus)(BSTR bstrTSID, int nStatus) override;
    STDMETHOD(OnTSAccHoldingChange)(BSTR bstrTSID, BSTR bstrAccID, short eType) override;
    STDMETHOD(OnTSTDateChange)(BSTR bstrTSID, int type, int tdate, int state, int tdateLast) override;

private:
    void Queue(int kind, const void* payload, int length);

    HWND m_window = nullptr;
    CNotifyRing<OVSNotifyRecord> m_ring;
};
