/*
 * Turns service events into messages for one window. Each handler packs its arguments into a
 * zeroed payload struct and hands it to Queue, which adds kind and length, pushes the record into
 * the ring and posts the slot index to the window. The window later reads the payload back by that
 * index. Start has to run before events arrive, since it supplies both the window and the ring.
 */
#include "NotifyLayer.h"

#include <cstring>

bool CNotifyLayer::Start(HWND window)
{
    m_window = window;
    return m_ring.Allocate(OVSP_NOTIFY_RECORDS) != 0;
}

void CNotifyLayer::Queue(int kind, const void* payload, int length)
{
    OVSNotifyRecord record;
    memset(&record, 0, sizeof(record));
    record.code = kind;
    record.length = length;
    // The length must not exceed the 512 payload bytes; the largest struct queued here has 292.
    memcpy(record.payload, payload, (size_t)length);
    const int index = m_ring.Push(record);
    // Posted after the push, so the index already names a stored record.
    if (m_window) PostMessageA(m_window, OVSP_NOTIFY_MESSAGE, (WPARAM)kind, (LPARAM)index);
}

STDMETHODIMP CNotifyLayer::OnOVSStatus(LONG lStatus)
{
    INT32 status = lStatus;
    Queue(OVSNK_STATUS, &status, sizeof(status));
    return S_OK;
}

STDMETHODIMP CNotifyLayer::OnAppNotify(LONG dwCookie, BSTR sAppID, LONG lMsgType, BSTR sMsgParam)
{
    OVSAppNotifyPayload p;
    memset(&p, 0, sizeof(p));
    p.nCookie = dwCookie;
    ComCopyWideToAnsi(sAppID, p.szAppID, sizeof(p.szAppID));
    p.nMsgType = lMsgType;
    ComCopyWideToAnsi(sMsgParam, p.szParam, sizeof(p.szParam));
    Queue(OVSNK_APPNOTIFY, &p, sizeof(p));
    return S_OK;
}

STDMETHODIMP CNotifyLayer::OnTSLoginStatus(BSTR bstrTSID, int nStatus)
{
    OVSTSLoginPayload p;
    memset(&p, 0, sizeof(p));
    ComCopyWideToAnsi(bstrTSID, p.szTSID, sizeof(p.szTSID));
    // Flattens the status: 5 becomes 1, while 0 and -1 become 0.
    p.nStatus = nStatus > 0 ? 1 : 0;
    Queue(OVSNK_TSLOGINSTATUS, &p, sizeof(p));
    return S_OK;
}

STDMETHODIMP CNotifyLayer::OnTSAccHoldingChange(BSTR bstrTSID, BSTR bstrAccID, short eType)
{
    OVSTSHoldingPayload p;
    memset(&p, 0, sizeof(p));
    ComCopyWideToAnsi(bstrTSID, p.szTSID, sizeof(p.szTSID));
    ComCopyWideToAnsi(bstrAccID, p.szAccID, sizeof(p.szAccID));
    p.nType = eType;
    Queue(OVSNK_TSACCHOLDING, &p, sizeof(p));
    return S_OK;
}

STDMETHODIMP CNotifyLayer::OnTSTDateChange(BSTR bstrTSID, int type, int tdate, int state, int tdateLast)
{
    OVSTSTDatePayload p;
    memset(&p, 0, sizeof(p));
    ComCopyWideToAnsi(bstrTSID, p.szTSID, sizeof(p.szTSID));
    p.nType = type;
    p.tdate = tdate;
    p.state = state;
    p.tdateLast = tdateLast;
    Queue(OVSNK_TSTDATE, &p, sizeof(p));
    return S_OK;
}
