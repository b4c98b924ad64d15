/*
 * Links the message object to one client window in the same process. The listener that KNMInit
 * registers copies each event into a ring and posts its code and slot to the window, which fetches
 * the payload with KNMGetNotify. Stream and query calls are passed on to the object, with stream
 * ids and query numbers serving as handles. KNMInit must come before KNMQuery, which needs the
 * window for its reply message.
 */
#include "NotiProxyApi.h"

#include <string.h>

#include <mutex>
#include <string>

namespace {

// The notify ring: a record is good until the ring wraps over it.
const int kRingSize = 1024;

struct NotifyRecord
{
    int nCode;
    unsigned nSerial;
    BYTE payload[KNM_PAYLOAD_SIZE];
};

std::mutex g_lock;
HWND g_hWnd = NULL;
int g_nListener = 0;
NotifyRecord g_ring[kRingSize];
unsigned g_nNext = 0;       // serial of the next record

void CALLBACK OnEvent(void* /*pContext*/, int nCode, const BYTE* pPayload)
{
    HWND hWnd = NULL;
    int nIndex = 0;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_hWnd == NULL)
            return;
        hWnd = g_hWnd;
        // The slot is the serial modulo the ring size: serial 1025 goes to slot 1 and replaces
        // serial 1.
        nIndex = (int)(g_nNext % kRingSize);
        NotifyRecord& record = g_ring[nIndex];
        record.nCode = nCode;
        record.nSerial = g_nNext++;
        memcpy(record.payload, pPayload, KNM_PAYLOAD_SIZE);
    }
    ::PostMessageA(hWnd, KNM_NOTIFY_MESSAGE, (WPARAM)nCode, (LPARAM)nIndex);
}

int StreamOf(HMSGSYMBOL hSymbol)
{
    return (int)(INT_PTR)hSymbol;
}

} // namespace

int KNMInit(HWND hWnd, int nInProc, const char* /*szAppName*/, const char* szProgID)
{
    if (hWnd == NULL || !::IsWindow(hWnd) || !nInProc || szProgID == NULL || *szProgID == 0)
        return 0;
    // Drops an earlier listener, so that events do not arrive twice. It must run before the lock
    // is taken, since KNMFini takes g_lock itself and a std::mutex cannot be locked twice by one
    // thread.
    KNMFini();
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_hWnd = hWnd;
        // With the next serial at 0, KNMGetNotify refuses every slot until an event is written.
        g_nNext = 0;
        memset(g_ring, 0, sizeof(g_ring));
    }
    g_nListener = KNMsgAddListener(&OnEvent, NULL);
    if (g_nListener == 0)
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_hWnd = NULL;
        return 0;
    }
    return 1;
}

void KNMFini()
{
    if (g_nListener != 0)
        KNMsgRemoveListener(g_nListener);
    g_nListener = 0;
    std::lock_guard<std::mutex> lock(g_lock);
    // An event already on its way to OnEvent then finds no window and is dropped.
    g_hWnd = NULL;
}

int KNMGetNotify(int nIndex, BYTE* pPayload, int* pnCode)
{
    if (nIndex < 0 || nIndex >= kRingSize || pPayload == NULL)
        return 0;
    std::lock_guard<std::mutex> lock(g_lock);
    const NotifyRecord& record = g_ring[nIndex];
    // Written at all, and not wrapped over by a full ring since.
    if (record.nSerial >= g_nNext || g_nNext - record.nSerial > (unsigned)kRingSize ||
        (record.nSerial % kRingSize) != (unsigned)nIndex)
        return 0;
    memcpy(pPayload, record.payload, KNM_PAYLOAD_SIZE);
    if (pnCode != NULL)
        *pnCode = record.nCode;
    return 1;
}

int KNAddMsg(const char* szKey1, const char* szKey2)
{
    return KNMsgSubscribe(szKey1, szKey2);
}

int KNRemoveMsg(const char* szKey1, const char* szKey2)
{
    return KNMsgUnsubscribe(szKey1, szKey2);
}

// The handle is the stream id in pointer form, so an unknown stream, id 0, gives a null handle.
HMSGSYMBOL KNGetMsgSymbol(const char* szKey1, const char* szKey2)
{
    return (HMSGSYMBOL)(INT_PTR)KNMsgFindStream(szKey1, szKey2);
}

void KNReleaseMsgSymbol(HMSGSYMBOL /*hSymbol*/)
{
    // A handle names the stream; the stream itself lives while it is subscribed.
}

int KNGetMsgSymbolCount(HMSGSYMBOL hSymbol)
{
    return KNMsgStreamCount(StreamOf(hSymbol));
}

int KNGetMsgSymbolHeader(HMSGSYMBOL hSymbol, MsgHeader* pHeader)
{
    return KNMsgStreamHeader(StreamOf(hSymbol), pHeader);
}

int KNGetMsgSymbolData(HMSGSYMBOL hSymbol, BYTE** ppData, int* pnRecordLength, int nIndex, int nCount)
{
    return KNMsgStreamData(StreamOf(hSymbol), ppData, pnRecordLength, nIndex, nCount);
}

int KNMQuery(MSGParamQuery* pParam, unsigned long* pHandle)
{
    if (pParam == NULL || pHandle == NULL)
        return 0;
    HWND hWnd = NULL;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        hWnd = g_hWnd;
    }
    if (hWnd == NULL)
        return 0;
    // The parameter's fields may be filled to the last byte without a closing zero; the extra byte
    // supplies it, so 9 characters go into 10.
    char szKey1[sizeof(pParam->szChannelKey) + 1] = {0};
    char szKey2[sizeof(pParam->szAccount) + 1] = {0};
    memcpy(szKey1, pParam->szChannelKey, sizeof(pParam->szChannelKey));
    memcpy(szKey2, pParam->szAccount, sizeof(pParam->szAccount));
    unsigned long nQuery = 0;
    if (!KNMsgStartQuery(szKey1, szKey2, &pParam->status, &nQuery))
        return 0;
    *pHandle = nQuery;
    ::PostMessageA(hWnd, KNM_QUERY_MESSAGE, 0, (LPARAM)nQuery);
    return 1;
}

int KNMGetInterfaceQuery(unsigned long hQuery, IMSGData** ppData)
{
    return hQuery != 0 ? KNMsgGetQueryReply(hQuery, ppData) : 0;
}

void KNMRelease(unsigned long hQuery)
{
    if (hQuery != 0)
        KNMsgReleaseQuery(hQuery);
}

void KNMCancel(unsigned long hQuery)
{
    // A cancelled query gives no reply: its late message finds no query.
    if (hQuery != 0)
        KNMsgReleaseQuery(hQuery);
}
