#pragma once
// The client's sink: every event of the market-data object becomes a 392-byte record in the
// ring, and the client's window is told the record's slot with message 1124.
#include "KNObj.h"

#include <stdarg.h>

#include "KNProxyApi.h"
#include "NotifyRing.h"
#include "ovkcom.h"

class CProxyConnection;

class CKNNotifyLayer : public CComObjectRoot, public IKNNotify
{
public:
    static constexpr bool kAggregatable = false;

    CKNNotifyLayer() { InitializeCriticalSection(&m_ownerLock); }
    ~CKNNotifyLayer() { DeleteCriticalSection(&m_ownerLock); }

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return ComQueryInterfaces<IKNNotify>(this, riid, ppv); }

    // Stores the window and the owning connection and makes the ring of 1024 records.
    // 1 on success, 0 when the ring cannot be made (the sink stays usable, storing nothing).
    int Bind(HWND window, CProxyConnection* owner);
    // Forgets the connection (the sink may outlive it while the object still holds it).
    void Unbind();
    const CNotifyRing<KNNotifyRecord>& Ring() const { return m_ring; }

    // 1 when an event (OnAlive too) came since the flag was last cleared.
    LONG EventSeen() const { return m_seen; }
    void ClearEventSeen() { InterlockedExchange(&m_seen, 0); }

    STDMETHOD(OnSystemStatus)(LONG nStatus) override;
    STDMETHOD(OnDBDataChange)(BSTR sID, short nExchID, short nType) override;
    STDMETHOD(OnInfoDataChange)(short nType) override;
    STDMETHOD(OnTADataChange)(BSTR sID, short nExchID, short nTADataID, short nFreqType, LONG lLastDate,
                              LONG bUpdateALL, BSTR bsParam) override;
    STDMETHOD(OnHistDataChange)(BSTR sID, short nExchID, short nFreqType, LONG lLastDate, LONG bUpdateALL) override;
    STDMETHOD(OnSunrise)(BSTR sID, short nExchID) override;
    STDMETHOD(OnSymbolChange)(BSTR sID, short nExchID, short nCount, BSTR sTickIDs, BSTR sCurIdxs, LONG bPull) override;
    STDMETHOD(OnSymbolTickListChange)(BSTR sID, short nExchID, short nTickID, LONG nStartIdx, LONG nTotalRec) override;
    STDMETHOD(OnDirectoryChange)() override;
    STDMETHOD(OnExchangeChange)(short nExchID) override;
    STDMETHOD(OnGroupTypeChange)(short nGroupType) override;
    STDMETHOD(OnGroupChange)(short nGroupType, BSTR sGroupID) override;
    STDMETHOD(OnSpreadTableChange)() override;
    STDMETHOD(OnNewsProviderChange)(BSTR sProvider) override;
    STDMETHOD(OnNewsSunrise)(BSTR sProvider, BSTR sDate) override;
    STDMETHOD(OnNewsTick)(BSTR sProvider, BSTR sDate, LONG nCurIdx) override;
    STDMETHOD(OnNewsTickList)(BSTR sProvider, BSTR sDate, LONG nStart, LONG nCount) override;
    STDMETHOD(OnNewsDetail)(BSTR sProvider, BSTR sDate, LONG nSeqNo) override;
    STDMETHOD(OnStockNewsHeadline)(BSTR sID, BSTR sDate, LONG nDays, LONG nStart, LONG nCount) override;
    STDMETHOD(OnStockNewsDetail)(BSTR sID, BSTR sDate, LONG nDays, BSTR sReqDate, LONG nSeqNo) override;
    STDMETHOD(OnTickChange)(BSTR sID, short nExchID, short nCount, BSTR sTickIDs, BSTR sCurIdxs, VARIANT Val) override;
    STDMETHOD(OnNewsCategoryChange)() override;
    STDMETHOD(OnSymbolFixPageChange)(BSTR sID, short nExchID, short idxFixPage, BSTR sOffset) override;
    STDMETHOD(OnExchangeSymbolChange)(BSTR sID, short nExchID, short nUpdateType) override;
    STDMETHOD(OnAlive)() override;
    STDMETHOD(OnTickArrayChange)(BSTR sID, short nExchID, short nCount, BSTR sTickIDs, BSTR sCurIdxs) override;
    STDMETHOD(OnBackProcStatus)(LONG nTotalItemCount, LONG nProcCount, VARIANT hWorker, LONG bProcOver) override;
    STDMETHOD(OnBackProcTAData)(LONG lExch, LONG lSymbolType, LONG lTAID, LONG lFreqType, BSTR bsTAParam) override;
    STDMETHOD(OnIDChange)(LONG nCount, BSTR bsNewID, BSTR bsOldID) override;
    STDMETHOD(OnRelogin)(BSTR bsDate, BSTR bsTime) override;
    STDMETHOD(OnTradeInfoChange)(short nType) override;
    STDMETHOD(OnExtendDataChange)(short nType) override;
    STDMETHOD(OnExchChangeStart)(short nExchID) override;
    STDMETHOD(OnExchChangeEnd)(short nExchID) override;
    STDMETHOD(OnTradeListChange)(short nExchID) override;
    STDMETHOD(OnServerTime)(LONG nDate, LONG nTime) override;
    STDMETHOD(OnHtmlDataChange)(BSTR sID, BSTR sType, BSTR sParam) override;
    STDMETHOD(OnSymbolChange2)(BSTR sID, short nExchID, short nCount, short* pTickIdx, LONG* pCurIdx,
                               LONG bPull) override;
    STDMETHOD(OnTickChange2)(BSTR sID, short nExchID, short nCount, short* pTickIdx, LONG* pCurIdx,
                             VARIANT Val) override;
    STDMETHOD(OnTickArrayChange2)(BSTR sID, short nExchID, short nCount, short* pTickIdx, LONG* pCurIdx) override;

private:
    // Pushes the record and posts message 1124; returns the slot.
    int Queue(const KNNotifyRecord& record);
    void Log(const char* format, ...);
    void LogV(const char* format, va_list args);
    // Queues the record, logs the event and marks an event seen.
    HRESULT Deliver(const KNNotifyRecord& record, const char* format, ...);
    // An event whose record holds one short.
    HRESULT DeliverShort(int code, short value, const char* format);
    void Seen() { InterlockedExchange(&m_seen, 1); }

    HWND m_window = nullptr;
    volatile LONG m_seen = 1;
    CProxyConnection* m_owner = nullptr;
    CRITICAL_SECTION m_ownerLock;
    CNotifyRing<KNNotifyRecord> m_ring;
};
