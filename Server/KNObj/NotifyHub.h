#pragma once
// Event hub of one Application object: the client sinks (other apartments through the Global
// Interface Table, in-process ones directly), the interest registry that filters symbol and news
// events, and the fan-out of the providers' callbacks and the keep-alive tick to every sink.
#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "BackProcWorkerIds.h"
#include "BusyLock.h"
#include "KNDBSP.h"
#include "KNObj.h"
#include "DailyLog.h"
#include "PeriodicThread.h"
#include "RTProxy.h"

struct IGlobalInterfaceTable;

class CNotifyHub : public IDBNotify, public IRTNotify, public IPeriodicOwner
{
public:
    enum { DefaultAliveInterval = 60000 };

    CNotifyHub();
    virtual ~CNotifyHub();
    CNotifyHub(const CNotifyHub&) = delete;
    CNotifyHub& operator=(const CNotifyHub&) = delete;

    // Providers the fan-out asks; by default (or after null, null) those of the module object.
    void SetProviders(IDBProxy* db, IRTProxy* rt);
    // Keep-alive period in ms of hubs initialised from now on; 0 restores the 60 s default.
    static void SetAliveInterval(DWORD ms);
    static DWORD GetAliveInterval();

    // Global Interface Table, "Call" log and keep-alive timer; 0 without the table.
    int Init();

    // Cookies: Global Interface Table cookies (inProc 0) or ids of the in-process table
    // (inProc 1), never 0; 0 means the sink was refused.
    long AddSink(IKNNotify* sink, int inProc);
    void RemoveSink(long cookie, int inProc);

    // Interest registry; flag 1 counts real-time, 0 history subscriptions.
    void AddInterest(const CString& key, int exchange, int flag);
    void RemoveInterest(const CString& key, int exchange, int flag);
    int HasSymbolInterest(const CString& key, int exchange, int flag);
    void AddNewsInterest(const CString& newsId);
    void RemoveNewsInterest(const CString& newsId);
    int HasKeyInterest(const CString& newsId);

    CString MakeEventID(const CString& id, int exchange);
    int TranslateTickList(const CString& code, int exchange, int listNo);

    // Inspection.
    int GetSinkCount(int inProc);
    // FALSE when there is no record; else its two counts.
    BOOL GetInterest(const CString& key, int exchange, int& realTime, int& history);
    BOOL GetNewsInterest(const CString& newsId, int& realTime, int& history);
    CDailyLog* GetCallLog() { return m_pCallLog; }
    CPeriodicThread* GetTimer() { return m_pTimer; }
    // Folder of the "Call" log: the folder of the module holding the hub + "\Log".
    static CString GetLogFolder();

    // IDBNotify
    void OnDBDataChange(const CString& id, INT16 exchange, INT16 type) override;
    void OnInfoDataChange(INT16 type) override;
    void OnTradeInfoChange(INT16 type) override;
    void OnExtendDataChange(INT16 type) override;
    void OnTADataChange(const CString& id, INT16 exchange, INT16 taId, INT16 freq, long lastDate,
                        long updateAll, const CString& param) override;
    void OnHistDataChange(const CString& id, INT16 exchange, INT16 freq, long lastDate,
                          long updateAll) override;
    void OnDirectoryChange() override;
    void OnExchangeChange(INT16 exchange) override;
    void OnExchangeSymbolChange(const CString& ids, INT16 exchange, INT16 updateType) override;
    void OnGroupTypeChange(INT16 groupType) override;
    void OnGroupChange(INT16 groupType, const CString& groupId) override;
    void OnSpreadTableChange() override;
    void OnNewsProviderChange(const CString& provider) override;
    void OnNewsTick(const CString& provider, const CString& date, long current) override;
    void OnNewsTickList(const CString& provider, const CString& date, long start,
                        long count) override;
    void OnNewsDetail(const CString& provider, const CString& date, long seqNo) override;
    void OnStockNewsHeadline(const CString& id, const CString& date, long days, long start,
                             long count) override;
    void OnStockNewsDetail(const CString& id, const CString& date, long days,
                           const CString& reqDate, long seqNo) override;
    void OnNewsCategoryChange() override;
    void OnExchangeNotice(int exchange) override;
    void OnBackProcTAData(long exchange, long symbolType, long taId, long freq,
                          const CString& param) override;
    void OnIDChange(long count, const CString& newIds, const CString& oldIds) override;
    void OnRelogin(const CString& date, const CString& time) override;
    void OnExchChangeStart(INT16 exchange) override;
    void OnExchChangeEnd(INT16 exchange) override;
    void OnTradeListChange(INT16 exchange) override;
    void OnServerTime(long date, long time) override;
    void OnHtmlDataChange(const CString& id, const CString& type, const CString& param) override;

    // IRTNotify
    void OnSystemStatus(int status) override;
    void OnSunrise(const CString& id, INT16 exchange, INT16 flag) override;
    void OnSymbolChange(const CString& id, INT16 exchange, INT16 count, const INT16* tickIds,
                        const INT32* indexes, int pulled) override;
    void OnTickChange(const CString& id, INT16 exchange, INT16 count, const INT16* tickIds,
                      const INT32* indexes, const BYTE* values) override;
    void OnSymbolTickListChange(const CString& id, INT16 exchange, int box, int start,
                                int total) override;
    void OnSymbolFixPageChange(const CString& id, INT16 exchange, int index,
                               const CString& offsets) override;
    void OnNewsSunrise(const CString& provider, const CString& date) override;
    void OnNewsTick(const CString& provider, const CString& date, int current) override;
    void OnNewsTickList(const CString& provider, const CString& date, int start,
                        int count) override;
    void OnNewsDetail(const CString& provider, const CString& date, int sequence) override;
    void OnTickArrayChange(const CString& id, INT16 exchange, INT16 count, const INT16* tickIds,
                           const INT32* indexes) override;
    void OnBackProcStatus(int total, int processed, void* worker, int finished) override;

    // IPeriodicOwner: every tick raises OnAlive.
    int OnTimerStart() override { return 0; }
    int OnTimerTick() override;
    void OnTimerEnd() override {}

private:
    struct CInterest
    {
        CString key;
        LONG realTime = 0;
        LONG history = 0;
        CBusyLock lock;
    };
    struct CInProcSink
    {
        long id;
        IKNNotify* sink;                    // no reference held
    };

    IDBProxy* DB();
    IRTProxy* RT();
    CInterest* FindInterest(const CString& key, int exchange);     // registry lock held
    CInterest* FindNews(const CString& newsId);                    // registry lock held
    // Writer side of the sink lock; waits for running deliveries.
    void EnterSinkWrite();
    void LeaveSinkWrite();
    long NewInProcId();                                            // sink lock held (write)
    void ClearRegistry();

    // Walks the sinks: remote ones from the last registered to the first, then in-process ones
    // in registration order. call(sink) returns the sink's result; a failing remote sink is
    // logged with errText (null: not logged), which receives the result and then logId.
    template <class Call>
    void Deliver(const char* errText, LPCTSTR logId, Call call);

    IGlobalInterfaceTable* m_pGIT;
    CArray<CInProcSink, const CInProcSink&> m_inProc;
    CMapWordToPtr m_symbols;                // exchange -> CMapStringToPtr* of CInterest*
    CMapStringToPtr m_news;                 // news ID -> CInterest*
    CUIntArray m_remote;                    // Global Interface Table cookies
    CBusyLock m_sinkLock;
    CBusyLock m_registryLock;
    CDailyLog* m_pCallLog;
    CPeriodicThread* m_pTimer;

    IDBProxy* m_pDB;
    IRTProxy* m_pRT;
    bool m_providersSet;
    long m_lastInProcId;
};
