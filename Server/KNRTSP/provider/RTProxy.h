#pragma once
// The real-time provider object: owns the configuration, stores, field table, news store,
// frame receiver, deferred store, parsers and, while connected, the feed connection and the
// backup puller. Turns subscriptions into ref texts and pull requests, and decoded data into
// events on the registered sinks.
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>
#include <afxtempl.h>

// The interface IRTProxy of the module (include/RTProxy.h); in angle brackets, since this
// header of its implementing class has the same name.
#include <RTProxy.h>

#include "base/FeedOwner.h"
#include "BusyLock.h"
#include "frames/FieldTable.h"
#include "objects/Exch.h"
#include "objects/FeedConfig.h"
#include "objects/MapStore.h"
#include "objects/NewsStore.h"

class StoreMgr;
class U0Mgr;
class Parser;
class ParserPull;
class CBackupPuller;
class CFeedConnection;
class CBackProcWorker;
class CSymbolCache;
class CRTEventList;
class CRTNewsEventList;

// One entry of a quote batch or a background worker's list.
struct RTBatchEntry
{
    INT16 nExch;
    INT16 nType;
    CString strID;
};

class CRTProxy : public IRTProxy, public CFeedOwner
{
public:
    CRTProxy();
    ~CRTProxy() override;

    // IRTProxy
    int Init(LPCTSTR configFolder) override;
    int Connect(LPCTSTR cookie, LPCTSTR host, LPCTSTR host2, int port, int pullMode) override;
    void Disconnect() override;
    void Fini() override;
    int IsConnected() override;
    int AddExchange(INT16 exchange, CStringArray& refs) override;
    void RemoveExchange(INT16 exchange) override;
    void ResetExchangeSnapshots(INT16 exchange) override;
    INT16 NewQuoteBatch() override;
    int AddQuoteBatchItem(INT16 key, INT16 exchange, INT16 symbolType, LPCTSTR id) override;
    void SubscribeQuoteBatch(INT16 key, int push, int pull, CStringArray& refs) override;
    INT16 NewUnquoteBatch() override;
    int AddUnquoteBatchItem(INT16 key, INT16 exchange, INT16 symbolType, LPCTSTR id) override;
    void UnsubscribeQuoteBatch(INT16 key, int cancelPulls, CStringArray& refs) override;
    int AddTick(INT16 box, INT16 exchange, INT16 symbolType, LPCTSTR id) override;
    int RemoveTick(INT16 box, INT16 exchange, INT16 symbolType, LPCTSTR id) override;
    int AddFixPage(INT16 index, INT16 exchange, INT16 symbolType, LPCTSTR id) override;
    int RemoveFixPage(INT16 index, INT16 exchange, INT16 symbolType, LPCTSTR id) override;
    IRTItem* GetItem(INT16 exchange, INT16 symbolType, LPCTSTR id, int load) override;
    int AddNews(LPCTSTR newsId) override;
    void RemoveNews(LPCTSTR newsId) override;
    IRTNewsItem* GetNewsItem(LPCTSTR provider, LPCTSTR date) override;
    int GetNewsInfo(LPCTSTR code, RTNewsInfo* info) override;
    int AddNotify(IRTNotify* notify) override;
    void RemoveNotify(IRTNotify* notify) override;
    int GetFieldInfo(BYTE** records, INT16* count) override;
    int GetFrameSummary(BYTE** record) override;
    void SetAuth(LPCTSTR providers, LPCTSTR apps, LPCTSTR exchanges) override;
    int GetBytesReceived() override;
    int GetGoodFrames() override;
    int GetBadFrames() override;
    time_t GetLastFrameTime() override;
    void PullItems(LPCTSTR list, int tickId, int fixPageIndex) override;
    void RefreshSymbol(LPCTSTR id, int exchange, int symbolType, int tickId,
                       int fixPageIndex) override;
    int UpdateNews(LPCTSTR provider) override;
    int GetServerTime() override;
    int GetServerDate() override;
    void SetPullFreq(int start, int end, int period) override;
    void* NewBackProcWorker() override;
    int AddBackProcItem(void* worker, INT16 exchange, INT16 symbolType, LPCTSTR id) override;
    void StartBackProc(void* worker) override;
    void AbortBackProc(void* worker) override;
    void ResetExchangeItems(int exchange) override;
    void PutExchangeData(int exchange, LPCTSTR data, void* pointer) override;

    // CFeedOwner
    const CFieldTable* GetFieldTable() const override { return &m_fieldTable; }
    CString GetDataFolder() const override { return m_strDataFolder; }
    int QueueBackupPull(LPCTSTR name, int kind, const CStringArray& params) override;
    const CRTSettings& GetSettings() const override { return m_settings; }
    BOOL UseLoadListRule() const override { return TRUE; }
    CString GetRegionCode() const override { return m_strRegion; }
    CString GetCookie() const override;
    CString GetHost() const override;
    CString GetHost2() const override;
    int GetPort() const override;
    BOOL IsAppAllowed(LPCTSTR app) const override;
    BOOL IsExchangeAllowed(int exchange) const override;
    // TRUE while the login has not named the allowed exchanges yet, or when it allows this one:
    // quote entries are kept then, and go out once the feed's login is accepted.
    BOOL MayKeepQuote(int exchange) const;
    BOOL IsProviderAllowed(LPCTSTR code) const override;
    int QueueRequest(LPCTSTR name, int kind, const CStringArray& params, BOOL unique,
                     BOOL urgent) override;
    int QueueNewsRequest(int kind, const CStringArray& params) override;
    int DeferStore(CFeedObject* object) override;
    void ForgetStore(CFeedObject* object) override;
    void SendRef(LPCTSTR text) override;
    void SendRefNews(LPCTSTR text) override;
    CSymbolObject* FindSymbol(int exchange, int symbolType, LPCTSTR id, BOOL load) override;
    CNewsObject* FindNews(LPCTSTR code) override;
    U0Mgr* GetU0Mgr() override { return m_pU0Mgr; }
    Parser* GetParser() override { return m_pParser; }
    ParserPull* GetParserPull() override { return m_pParserPull; }
    int OnSymbolData(int type, int exchange, int symbolType, LPCTSTR id, LPCTSTR text) override;
    int OnNewsData(int type, LPCTSTR code, LPCTSTR text) override;
    void OnStatus(int exchange, int symbolType) override;
    void OnLoginReply(LPCTSTR text, int code, int date, int time) override;
    void OnAliveReply(int date, int time) override;
    void AddActivity() override;
    int OnPullReply(int kind, LPCTSTR text) override;
    int OnBackProcReply(int kind, LPCTSTR text) override;
    int OnPullControl(int kind, const BYTE* data, int length) override;
    void OnLoginAccepted() override;
    void RaiseSystemStatus(int status) override;
    void RaiseBackProcStatus(int total, int processed, void* worker, int finished) override;

    // Raises the collected events on every sink, then empties the lists.
    void RaiseEvents(CRTEventList& events);
    void RaiseNewsEvents(CRTNewsEventList& events);

private:
    // The connection is used under a use count, so Disconnect can take it away and stop its
    // threads without holding a lock that those threads may need.
    class CConnUse
    {
    public:
        explicit CConnUse(CRTProxy* proxy);
        ~CConnUse();
        CFeedConnection* operator->() const { return m_pConn; }
        explicit operator bool() const { return m_pConn != NULL; }
        CFeedConnection* Get() const { return m_pConn; }

    private:
        CRTProxy* m_pProxy;
        CFeedConnection* m_pConn;
    };

    void LoadSettings(LPCTSTR configFolder);
    CExch* FindExch(int exchange) const;
    void SendSymbolRefs(const CStringArray& symbols, CStringArray* refs);
    // Removes the batch of the key from the open batches; NULL when there is none.
    CArray<RTBatchEntry>* TakeBatch(INT16 key);
    // Appends an entry to the open batch of the key; 0 when there is none.
    int AppendToBatch(INT16 key, INT16 exchange, INT16 symbolType, LPCTSTR id);
    CSymbolObject* RecordSymbol(const CString& head, CString* id);
    void QueueSnapshotList(CString& list, BOOL urgent);
    void ParseRecords(LPCTSTR text, BOOL raise, int* parsed, BOOL* failed);
    CBackProcWorker* FindWorker(void* worker) const;
    void StopConnection();
    int ParseLocked(CSymbolObject* symbol, int type, LPCTSTR text, CRTEventList& events);
    template <class Fn> void ForEachSymbol(CExch* exch, Fn fn);
    template <class Fn> void ForEachSink(Fn fn);

    CString m_strDataFolder;
    CString m_strRegion;
    CString m_strCookie;
    CString m_strHost2;
    CString m_strHost;
    int m_nPort;
    StoreMgr* m_pStoreMgr;
    U0Mgr* m_pU0Mgr;
    CBackupPuller* m_pBackupPuller;
    CFeedConnection* m_pConnection;
    Parser* m_pParser;
    ParserPull* m_pParserPull;
    INT16 m_nBatchKey;
    CExchMap m_exchanges;
    CNewsStore m_newsStore;
    CFieldTable m_fieldTable;
    CMap<WORD, WORD, CArray<RTBatchEntry>*, CArray<RTBatchEntry>*> m_batches;
    CPtrArray m_sinks;
    CDWordArray m_allowedExchanges;
    CStringArray m_allowedProviders;
    CStringArray m_allowedApps;
    CCriticalSection m_mainLock;
    CCriticalSection m_keyLock;
    CCriticalSection m_batchLock;
    CBusyLock m_sinkLock;
    CCriticalSection m_workerLock;
    CMap<void*, void*, CArray<RTBatchEntry>*, CArray<RTBatchEntry>*> m_workerItems;
    CPtrArray m_workers;
    CSymbolCache* m_pSymbolCache;

    CRTSettings m_settings;
    mutable CCriticalSection m_sessionLock;     // cookie and hosts
    CCriticalSection m_connLock;                // connection pointer and its use count
    LONG m_nConnUses;
    BOOL m_bInit;
    BOOL m_bAuthSet;                            // SetAuth has named the allowed exchanges
};
