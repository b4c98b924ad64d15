/*
 * Stands in for the database and real-time providers and for a client's notification sink, so that
 * hub tests run without live data. The provider stubs answer with zero, null or empty text, and a
 * test derives from one and overrides what it needs. On the sink side, each IKNNotify call is
 * packed into a CHubCall, passed through Rec and stored in a CHubJournal that several sinks can
 * share. Rec also lets a test hold a call, make it fail or make it throw. Call Setup before
 * notifications arrive, and keep the journal and the event handles alive until the last call has
 * returned.
 */
#pragma once
// Test doubles of the notify hub's tests: providers that answer nothing unless a test overrides
// an operation, and a recording IKNNotify sink.
#include <afx.h>
#include <afxcoll.h>

#include "KNDBSP.h"
#include "KNObj.h"
#include "RTProxy.h"

#include "ComObject.h"
#include "ComText.h"
#include "ComVariant.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

// A derived double overrides just the members its test cares about. An operation added to
// IDBSymbol as a pure virtual needs a stub here too, or the doubles stay abstract and cannot be
// created.
class CStubDBSymbol : public IDBSymbol
{
public:
    void Reserved0() override {}
    // Counting is left out: Release reports 0 but deletes nothing, so the object lives as long as
    // the test that owns it keeps it.
    void AddRef() override {}
    int Release() override { return 0; }
    // The interface returns a reference, so the empty text must outlive the call; a local object
    // would leave the caller with a dangling reference.
    const CString& GetID() override { static const CString empty; return empty; }
    CString GetKeyText() override { return CString(); }
    INT16 GetExchID() override { return 0; }
    INT16 GetSymbolType() override { return 0; }
    CString GetRTID() override { return CString(); }
    CString GetAltKeyText() override { return CString(); }
    BOOL HasRTID() override { return 0; }
    void GetSymbolInfo(SymbolInfo*) override {}
    CString GetName() override { return CString(); }
    INT16 GetDBDataTypeCount() override { return 0; }
    void FillBaseAttr(BYTE*) override {}
    // Returns 0 without writing either output, as the other buffer look-ups here do. A caller must
    // therefore test the result before it reads the pointer or the count.
    BOOL GetExtendAttrs(BYTE**, INT16*) override { return 0; }
    BOOL IsVisible() override { return 0; }
    BOOL GetBenchmarks(BYTE**, INT16*) override { return 0; }
    BOOL GetRelation(int, BYTE**, INT16*) override { return 0; }
    BOOL GetRelationIDs(int, BYTE**, INT16*) override { return 0; }
    BOOL GetDBData(LPCTSTR, int, BYTE**, int*) override { return 0; }
    BOOL AddDBData(int) override { return 0; }
    void RemoveDBData(int) override {}
    void ClearDBData(int) override {}
    void UpdateDBData(int) override {}
    long GetTADataBefore(LPCTSTR, int, int, BYTE*, long, long, LPCTSTR, BOOL) override { return 0; }
    long GetTADataAfter(LPCTSTR, int, int, BYTE*, long, long, LPCTSTR, BOOL) override { return 0; }
    BOOL AddTAData(int, int, LPCTSTR) override { return 0; }
    void RemoveTAData(int, int, LPCTSTR) override {}
    void ClearTAData(int, int, LPCTSTR) override {}
    void UpdateTAData(int, int, LPCTSTR) override {}
    long GetHistDataBefore(LPCTSTR, int, BYTE*, long, long, long, long, BOOL) override { return 0; }
    long GetHistDataAfter(LPCTSTR, int, BYTE*, long, long, long, long, BOOL) override { return 0; }
    void GetHistInfo(LPCTSTR, int, long, long, long, long, BYTE*) override {}
    int GetHistFreqCount() override { return 0; }
    BOOL AddHistData(int) override { return 0; }
    void RemoveHistData(int) override {}
    void ClearHistData(int) override {}
    void UpdateHistData(int) override {}
    long GetHistAckDate(int) override { return 0; }
    long GetHistLotSize(int) override { return 0; }
    long GetHistDataCount(LPCTSTR, int) override { return 0; }
};

// Init, Connect and IsConnected return 0, so a double that has to count as started or connected
// overrides them. The symbol look-ups return null, which sends the calling code down its path for
// an unknown symbol.
class CStubDBProxy : public IDBProxy
{
public:
    int Init(const CString&, const CString&) override { return 0; }
    int Connect(const CString&, const CString&) override { return 0; }
    void Disconnect() override {}
    void Fini() override {}
    IDBSymbol* FindSymbolInExch(const CString&, INT16) override { return nullptr; }
    IDBSymbol* FindSymbol(const CString&) override { return nullptr; }
    IDBSymbol* FindSymbolInExch2(const CString&, INT16) override { return nullptr; }
    long GetExchangeID(const CString&) override { return 0; }
    CString GetExchangeCode(int) override { return CString(); }
    BOOL GetExchangeList(BYTE**, INT16*) override { return 0; }
    // The pointer is not kept, so this stub never calls back. A test that wants database events
    // has to store the pointer in an override and call it.
    void AddNotify(IDBNotify*) override {}
    void RemoveNotify(IDBNotify*) override {}
    void SetForwardCallback(IDBForward*) override {}
    BOOL GetInfoData(int, BYTE**, int*) override { return 0; }
    BOOL GetTradeInfo(int, BYTE**, int*) override { return 0; }
    BOOL GetExtendData(int, BYTE**, int*) override { return 0; }
    BOOL AddInfoData(int) override { return 0; }
    void RemoveInfoData(int) override {}
    BOOL FindSymbols(const CString&, BYTE**, INT16*, long) override { return 0; }
    BOOL GetSymbolTypes(BYTE**, INT16*) override { return 0; }
    BOOL GetSpreadRules(BYTE**, INT16*) override { return 0; }
    BOOL GetTADataList(BYTE**, INT16*) override { return 0; }
    BOOL GetSymbolInfo(const CString&, BYTE*) override { return 0; }
    BOOL GetTypeExtendAttr(const CString&, int, BYTE*) override { return 0; }
    void SetAuth(const char*, const char*, const char*) override {}
    BOOL GetSubGroups(int, const CString&, BYTE**, INT16*) override { return 0; }
    BOOL GetGroupSymbols(int, const CString&, BYTE**, INT16*) override { return 0; }
    void Sunrise(const CString&, int, INT16) override {}
    BOOL AddNews(const CString&) override { return 0; }
    void RemoveNews(const CString&) override {}
    BOOL GetNewsProviders(BYTE**, INT16*) override { return 0; }
    BOOL GetNewsSymbolInfos(const CString&, BYTE**, INT16*) override { return 0; }
    IDBNewsSymbol* GetNewsSymbol(const CString&, const CString&) override { return nullptr; }
    IDBStockNewsSymbol* GetStockNewsSymbol(const CString&, const CString&, long, INT16) override { return nullptr; }
    BOOL GetNewsCategories(BYTE**, INT16*) override { return 0; }
    BOOL HasNewsSymbolInfo(const BYTE*) override { return 0; }
    BOOL GetSymbolInfos2(int, int, BYTE**, int*, long) override { return 0; }
    INT16 GetGroupTypeCount() override { return 0; }
    int RefreshBegin(const char*, const char*) override { return 0; }
    int RefreshSetting(unsigned long, unsigned long*, int) override { return 0; }
    int RefreshGroup(unsigned long, unsigned long*, int) override { return 0; }
    int RefreshSymbol(CUIntArray&, CUIntArray&, int) override { return 0; }
    int RefreshEnd() override { return 0; }
    int RefreshAbort() override { return 0; }
    void UpdateNews(const CString&) override {}
    BOOL GetBaseAttrs2(int, int, BYTE**, int*, long) override { return 0; }
    BOOL BeginHistRequest(int, int, int, int, const char*) override { return 0; }
    BOOL EndHistRequest(int, int, int, int, const char*) override { return 0; }
    void SetBackHistSpeed(long) override {}
    int BeginHistReqDirect(HWND, short, short, short, short, const char*) override { return 0; }
    int EndHistReqDirect(HWND, short, short, short, short, const char*) override { return 0; }
    int HistReqDirectParse(const char*, short, const char*) override { return 0; }
    // Neither the handle nor the count is written, so both keep the values the caller gave them.
    int NewBackHistObj(int, int, int, int, const char*, void**, int*, const char*) override { return 0; }
    int BackHistExec(void*, int) override { return 0; }
    int BackHistAbort(void*) override { return 0; }
    int ReleaseBackHistObj(int, int, int, int, const char*, void*) override { return 0; }
    BOOL FindTradeSymbols(int, int, const CString&, BYTE**, INT16*, long) override { return 0; }
    BOOL GetTradeAttr2(const CString&, BYTE*) override { return 0; }
    BOOL GetTradeAttrs(int, BYTE**, int*) override { return 0; }
    long GetServerDate() override { return 0; }
    BOOL GetTradeSymbolInfos2(int, int, BYTE**, int*) override { return 0; }
    BOOL GetTradeSymbolInfos(int, int, const CString&, BYTE**, int*) override { return 0; }
    // The non-const text is an output and stays as the caller passed it; the result 0 is the sole
    // sign that no id was found.
    BOOL GetTradeID(const CString&, CString&) override { return 0; }
    BOOL GetZMID(int, const CString&, CString&) override { return 0; }
    BOOL FindExIDSymbol(int, const CString&, BYTE**, int*) override { return 0; }
    BOOL GetTradeSymbolInfo(const CString&, BYTE*) override { return 0; }
    BOOL GetTradeBaseAttr(const CString&, BYTE*) override { return 0; }
    BOOL GetHtmlData(const char*, const CString&, const CString&, const CString&, BYTE**, int*) override { return 0; }
    BOOL AddHtmlData(const CString&, const CString&, const CString&) override { return 0; }
    void RemoveHtmlData(const CString&, const CString&, const CString&) override {}
    void ClearHtmlData(const CString&, const CString&, const CString&) override {}
    int IsConnected() override { return 0; }
};

// Reports no ticks, boxes or pages, so loops bounded by its counts run zero times.
class CStubRTItem : public IRTItem
{
public:
    void AddRef() override {}
    int Release() override { return 0; }
    int GetQuote(LPCTSTR, BYTE*, int) override { return 0; }
    int GetTickCount(LPCTSTR, int) override { return 0; }
    int GetTicks(LPCTSTR, int, int, int, int, BYTE*) override { return 0; }
    int GetFixPage(LPCTSTR, int, int, LPCTSTR, BYTE*) override { return 0; }
    int GetTickBoxCount() override { return 0; }
    int GetFixPageCount() override { return 0; }
    int GetTickId(int) override { return 0; }
    int GetBoxNumber(int) override { return 0; }
    int GetFixPageType(int) override { return 0; }
    // The record is not filled in and there is no result to say so. A double whose caller reads
    // the layout has to override this.
    void Describe(RTItemLayout*) override {}
    void ClearBoxes() override {}
    void Refresh(int, int) override {}
};

class CStubRTProxy : public IRTProxy
{
public:
    int Init(LPCTSTR) override { return 0; }
    int Connect(LPCTSTR, LPCTSTR, LPCTSTR, int, int) override { return 0; }
    void Disconnect() override {}
    void Fini() override {}
    int IsConnected() override { return 0; }
    int AddExchange(INT16, CStringArray&) override { return 0; }
    void RemoveExchange(INT16) override {}
    void ResetExchangeSnapshots(INT16) override {}
    // Hands out batch number 0 each time. A test that follows batches overrides this together with
    // the item and subscribe calls.
    INT16 NewQuoteBatch() override { return 0; }
    int AddQuoteBatchItem(INT16, INT16, INT16, LPCTSTR) override { return 0; }
    void SubscribeQuoteBatch(INT16, int, int, CStringArray&) override {}
    INT16 NewUnquoteBatch() override { return 0; }
    int AddUnquoteBatchItem(INT16, INT16, INT16, LPCTSTR) override { return 0; }
    void UnsubscribeQuoteBatch(INT16, int, CStringArray&) override {}
    int AddTick(INT16, INT16, INT16, LPCTSTR) override { return 0; }
    int RemoveTick(INT16, INT16, INT16, LPCTSTR) override { return 0; }
    int AddFixPage(INT16, INT16, INT16, LPCTSTR) override { return 0; }
    int RemoveFixPage(INT16, INT16, INT16, LPCTSTR) override { return 0; }
    // Null means no item, so code under test sees no data unless a double returns an item of its
    // own, for example one derived from CStubRTItem.
    IRTItem* GetItem(INT16, INT16, LPCTSTR, int) override { return nullptr; }
    int AddNews(LPCTSTR) override { return 0; }
    void RemoveNews(LPCTSTR) override {}
    IRTNewsItem* GetNewsItem(LPCTSTR, LPCTSTR) override { return nullptr; }
    int GetNewsInfo(LPCTSTR, RTNewsInfo*) override { return 0; }
    int AddNotify(IRTNotify*) override { return 0; }
    void RemoveNotify(IRTNotify*) override {}
    int GetFieldInfo(BYTE**, INT16*) override { return 0; }
    // Returns 0 and leaves the pointer unset, so there is no record for the caller to free.
    int GetFrameSummary(BYTE**) override { return 0; }
    void SetAuth(LPCTSTR, LPCTSTR, LPCTSTR) override {}
    int GetBytesReceived() override { return 0; }
    int GetGoodFrames() override { return 0; }
    int GetBadFrames() override { return 0; }
    time_t GetLastFrameTime() override { return 0; }
    void PullItems(LPCTSTR, int, int) override {}
    void RefreshSymbol(LPCTSTR, int, int, int, int) override {}
    int UpdateNews(LPCTSTR) override { return 0; }
    int GetServerTime() override { return 0; }
    int GetServerDate() override { return 0; }
    void SetPullFreq(int, int, int) override {}
    void* NewBackProcWorker() override { return nullptr; }
    int AddBackProcItem(void*, INT16, INT16, LPCTSTR) override { return 0; }
    void StartBackProc(void*) override {}
    void AbortBackProc(void*) override {}
    void ResetExchangeItems(int) override {}
    void PutExchangeData(int, LPCTSTR, void*) override {}
};

// One call received by a sink.
struct CHubCall
{
    // Name given to the sink in Setup; it tells entries apart when several sinks share a journal.
    std::string sink;
    std::string method;
    std::string id;             // first text argument
    std::string text2;          // second text argument
    // Numeric arguments in the order the callback hands them to Call; unused ones stay 0.
    // OnTADataChange fills all four with exchange, TA id, frequency and last date, while
    // OnSymbolChange uses just a and b.
    long a = 0, b = 0, c = 0, d = 0;
    // Filled in step with indexes by Arrays, so entry k of both comes from the same position in
    // the caller's arrays.
    std::vector<short> ticks;
    std::vector<long> indexes;
    std::vector<BYTE> bytes;    // VARIANT byte array
    // Thread the callback ran on, so a test can check which thread delivers the notifications.
    DWORD thread = 0;
};

// Calls of every sink of a test, in arrival order.
class CHubJournal
{
public:
    // Sinks may be called from several threads, so the entry is appended under the lock. All
    // waiters are woken because each may wait for a different method or count.
    void Add(const CHubCall& c)
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_calls.push_back(c);
        m_added.notify_all();
    }
    // Returns a copy taken under the lock, so the caller can walk it while sinks go on adding
    // entries, which may move the vector's storage.
    std::vector<CHubCall> Calls()
    {
        std::lock_guard<std::mutex> g(m_lock);
        return m_calls;
    }
    // Filters a snapshot and keeps arrival order. The lock is taken and released inside Calls(),
    // so this overload must not hold it as well: std::mutex cannot be locked twice by the same
    // thread.
    std::vector<CHubCall> Calls(const char* method)
    {
        std::vector<CHubCall> out;
        for (const CHubCall& c : Calls())
            if (c.method == method) out.push_back(c);
        return out;
    }
    // Waits until at least n calls of the method arrived; false on time-out.
    bool WaitCalls(const char* method, size_t n, DWORD timeoutMs)
    {
        // A unique_lock is needed because the wait gives up the mutex while it sleeps and takes it
        // back before counting. Otherwise Add could not get in.
        std::unique_lock<std::mutex> g(m_lock);
        // The condition is tested before the first sleep and again after each wake-up, so calls
        // that arrived earlier count and a stray wake-up does no harm. With n = 2 and one matching
        // entry, a call of another method wakes the waiter, the count stays 1 and it sleeps on.
        return m_added.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] {
            size_t count = 0;
            for (const CHubCall& c : m_calls)
                count += c.method == method;
            return count >= n;
        });
    }
    // Lets a later WaitCalls count from zero. A call still held in Rec is added after its release
    // and can thus appear after Clear.
    void Clear()
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_calls.clear();
    }

private:
    // Guards m_calls; each member that touches the vector takes it.
    std::mutex m_lock;
    std::condition_variable m_added;
    std::vector<CHubCall> m_calls;
};

// A COM sink that records instead of reacting. Each callback builds an entry with Call, some add
// arrays or bytes, and all leave through Rec, which decides the outcome. A new callback should
// take the same path, or m_result, m_throw and the two events will have no effect on it.
class CHubTestSink : public CComObjectRoot, public IKNNotify
{
public:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return ComQueryInterfaces<IKNNotify>(this, riid, ppv); }

    // Belongs before the sink is handed to the hub, as the fields are set without a lock. The
    // journal is borrowed and must outlive the sink's last call; the name is copied.
    void Setup(CHubJournal* journal, const char* name)
    {
        m_journal = journal;
        m_name = name;
    }

    // May stay null, in which case calls are answered but not recorded.
    CHubJournal* m_journal = nullptr;
    std::string m_name;
    // Read at the end of Rec, after the optional wait, so a test can change the answer while a
    // call is held.
    volatile HRESULT m_result = S_OK;   // what every call returns
    // Checked after the entry is stored, so a throwing call still shows in the journal. It takes
    // precedence over m_result.
    volatile bool m_throw = false;      // every call throws
    // Set on each call and not reset here, so an auto-reset event suits a test that follows calls
    // one at a time. The sink does not close either handle; the test keeps ownership.
    HANDLE m_entered = nullptr;         // set when a call starts (optional)
    // A manual-reset event lets all held calls go at once, an auto-reset event one per signal.
    HANDLE m_release = nullptr;         // waited for before a call returns (optional)

    STDMETHOD(OnSystemStatus)(LONG nStatus) override { return Rec(Call("OnSystemStatus", nullptr, nullptr, nStatus)); }
    STDMETHOD(OnDBDataChange)(BSTR sID, short nExchID, short nType) override { return Rec(Call("OnDBDataChange", sID, nullptr, nExchID, nType)); }
    STDMETHOD(OnInfoDataChange)(short nType) override { return Rec(Call("OnInfoDataChange", nullptr, nullptr, nType)); }
    STDMETHOD(OnTADataChange)(BSTR sID, short nExchID, short nTADataID, short nFreqType, LONG lLastDate, LONG bUpdateALL, BSTR bsParam) override
    {
        // An entry has room for four numbers, so the update-all flag is left out and the last date
        // takes the fourth place.
        CHubCall c = Call("OnTADataChange", sID, bsParam, nExchID, nTADataID, nFreqType, lLastDate);
        (void)bUpdateALL;
        return Rec(c);
    }
    // Here the flag does fit: a to d hold exchange, frequency, last date and update-all.
    STDMETHOD(OnHistDataChange)(BSTR sID, short nExchID, short nFreqType, LONG lLastDate, LONG bUpdateALL) override { return Rec(Call("OnHistDataChange", sID, nullptr, nExchID, nFreqType, lLastDate, bUpdateALL)); }
    STDMETHOD(OnSunrise)(BSTR sID, short nExchID) override { return Rec(Call("OnSunrise", sID, nullptr, nExchID)); }
    // The unnamed arguments are not recorded, so the journal shows just id, exchange and count.
    // The array form, OnSymbolChange2, keeps its indexes.
    STDMETHOD(OnSymbolChange)(BSTR sID, short nExchID, short nCount, BSTR, BSTR, LONG) override { return Rec(Call("OnSymbolChange", sID, nullptr, nExchID, nCount)); }
    STDMETHOD(OnSymbolTickListChange)(BSTR sID, short nExchID, short nTickID, LONG nStartIdx, LONG nTotalRec) override { return Rec(Call("OnSymbolTickListChange", sID, nullptr, nExchID, nTickID, nStartIdx, nTotalRec)); }
    STDMETHOD(OnDirectoryChange)() override { return Rec(Call("OnDirectoryChange")); }
    STDMETHOD(OnExchangeChange)(short nExchID) override { return Rec(Call("OnExchangeChange", nullptr, nullptr, nExchID)); }
    STDMETHOD(OnGroupTypeChange)(short nGroupType) override { return Rec(Call("OnGroupTypeChange", nullptr, nullptr, nGroupType)); }
    STDMETHOD(OnGroupChange)(short nGroupType, BSTR sGroupID) override { return Rec(Call("OnGroupChange", sGroupID, nullptr, nGroupType)); }
    STDMETHOD(OnSpreadTableChange)() override { return Rec(Call("OnSpreadTableChange")); }
    STDMETHOD(OnNewsProviderChange)(BSTR sProvider) override { return Rec(Call("OnNewsProviderChange", sProvider)); }
    STDMETHOD(OnNewsSunrise)(BSTR sProvider, BSTR sDate) override { return Rec(Call("OnNewsSunrise", sProvider, sDate)); }
    STDMETHOD(OnNewsTick)(BSTR sProvider, BSTR sDate, LONG nCurIdx) override { return Rec(Call("OnNewsTick", sProvider, sDate, nCurIdx)); }
    STDMETHOD(OnNewsTickList)(BSTR sProvider, BSTR sDate, LONG nStart, LONG nCount) override { return Rec(Call("OnNewsTickList", sProvider, sDate, nStart, nCount)); }
    STDMETHOD(OnNewsDetail)(BSTR sProvider, BSTR sDate, LONG nSeqNo) override { return Rec(Call("OnNewsDetail", sProvider, sDate, nSeqNo)); }
    STDMETHOD(OnStockNewsHeadline)(BSTR sID, BSTR sDate, LONG nDays, LONG nStart, LONG nCount) override { return Rec(Call("OnStockNewsHeadline", sID, sDate, nDays, nStart, nCount)); }
    // The unnamed text is dropped, as id and text2 are already taken by the symbol and the date.
    STDMETHOD(OnStockNewsDetail)(BSTR sID, BSTR sDate, LONG nDays, BSTR, LONG nSeqNo) override { return Rec(Call("OnStockNewsDetail", sID, sDate, nDays, nSeqNo)); }
    // The VARIANT is not kept here; OnTickChange2 stores its bytes.
    STDMETHOD(OnTickChange)(BSTR sID, short nExchID, short nCount, BSTR, BSTR, VARIANT) override { return Rec(Call("OnTickChange", sID, nullptr, nExchID, nCount)); }
    STDMETHOD(OnNewsCategoryChange)() override { return Rec(Call("OnNewsCategoryChange")); }
    STDMETHOD(OnSymbolFixPageChange)(BSTR sID, short nExchID, short idxFixPage, BSTR sOffset) override { return Rec(Call("OnSymbolFixPageChange", sID, sOffset, nExchID, idxFixPage)); }
    STDMETHOD(OnExchangeSymbolChange)(BSTR sID, short nExchID, short nUpdateType) override { return Rec(Call("OnExchangeSymbolChange", sID, nullptr, nExchID, nUpdateType)); }
    STDMETHOD(OnAlive)() override { return Rec(Call("OnAlive")); }
    STDMETHOD(OnTickArrayChange)(BSTR sID, short nExchID, short nCount, BSTR, BSTR) override { return Rec(Call("OnTickArrayChange", sID, nullptr, nExchID, nCount)); }
    STDMETHOD(OnBackProcStatus)(LONG nTotalItemCount, LONG nProcCount, VARIANT hWorker, LONG bProcOver) override
    {
        CHubCall c = Call("OnBackProcStatus", nullptr, nullptr, nTotalItemCount, nProcCount, bProcOver);
        // The worker is kept as bytes, when the VARIANT converts, because the entry has no field
        // for a handle.
        Bytes(&hWorker, &c);
        return Rec(c);
    }
    STDMETHOD(OnBackProcTAData)(LONG lExch, LONG lSymbolType, LONG lTAID, LONG lFreqType, BSTR bsTAParam) override { return Rec(Call("OnBackProcTAData", bsTAParam, nullptr, lExch, lSymbolType, lTAID, lFreqType)); }
    // The new id lands in id and the old one in text2, following the argument order.
    STDMETHOD(OnIDChange)(LONG nCount, BSTR bsNewID, BSTR bsOldID) override { return Rec(Call("OnIDChange", bsNewID, bsOldID, nCount)); }
    STDMETHOD(OnRelogin)(BSTR bsDate, BSTR bsTime) override { return Rec(Call("OnRelogin", bsDate, bsTime)); }
    STDMETHOD(OnTradeInfoChange)(short nType) override { return Rec(Call("OnTradeInfoChange", nullptr, nullptr, nType)); }
    STDMETHOD(OnExtendDataChange)(short nType) override { return Rec(Call("OnExtendDataChange", nullptr, nullptr, nType)); }
    STDMETHOD(OnExchChangeStart)(short nExchID) override { return Rec(Call("OnExchChangeStart", nullptr, nullptr, nExchID)); }
    STDMETHOD(OnExchChangeEnd)(short nExchID) override { return Rec(Call("OnExchChangeEnd", nullptr, nullptr, nExchID)); }
    STDMETHOD(OnTradeListChange)(short nExchID) override { return Rec(Call("OnTradeListChange", nullptr, nullptr, nExchID)); }
    STDMETHOD(OnServerTime)(LONG nDate, LONG nTime) override { return Rec(Call("OnServerTime", nullptr, nullptr, nDate, nTime)); }
    STDMETHOD(OnHtmlDataChange)(BSTR sID, BSTR sType, BSTR) override { return Rec(Call("OnHtmlDataChange", sID, sType)); }
    STDMETHOD(OnSymbolChange2)(BSTR sID, short nExchID, short nCount, short* pTickIdx, LONG* pCurIdx, LONG bPull) override
    {
        CHubCall c = Call("OnSymbolChange2", sID, nullptr, nExchID, nCount, bPull);
        // The arrays are copied now, since they belong to the caller and may be gone once the call
        // has returned.
        Arrays(nCount, pTickIdx, pCurIdx, &c);
        return Rec(c);
    }
    STDMETHOD(OnTickChange2)(BSTR sID, short nExchID, short nCount, short* pTickIdx, LONG* pCurIdx, VARIANT Val) override
    {
        CHubCall c = Call("OnTickChange2", sID, nullptr, nExchID, nCount);
        Arrays(nCount, pTickIdx, pCurIdx, &c);
        Bytes(&Val, &c);
        return Rec(c);
    }
    STDMETHOD(OnTickArrayChange2)(BSTR sID, short nExchID, short nCount, short* pTickIdx, LONG* pCurIdx) override
    {
        CHubCall c = Call("OnTickArrayChange2", sID, nullptr, nExchID, nCount);
        Arrays(nCount, pTickIdx, pCurIdx, &c);
        return Rec(c);
    }

private:
    // Builds the entry at the start of the callback, before Rec can block. The texts become
    // std::string copies, so the entry does not depend on BSTRs that the caller frees afterwards.
    CHubCall Call(const char* method, BSTR s1 = nullptr, BSTR s2 = nullptr, long a = 0, long b = 0,
                  long c = 0, long d = 0)
    {
        CHubCall call;
        call.sink = m_name;
        call.method = method;
        // COM allows a null BSTR as an empty string, so null skips the conversion and becomes
        // empty text. The journal therefore does not tell null from empty.
        call.id = s1 ? ComBstrToAnsi(s1) : std::string();
        call.text2 = s2 ? ComBstrToAnsi(s2) : std::string();
        call.a = a;
        call.b = b;
        call.c = c;
        call.d = d;
        // Taken here because the code is still on the delivering thread; the journal may be read
        // on another.
        call.thread = GetCurrentThreadId();
        return call;
    }
    static void Arrays(short n, const short* t, const LONG* i, CHubCall* c)
    {
        // Stops after 16 pairs, and copies nothing when either pointer is null or n is 0 or less.
        // With n = 20 the entry holds 16 pairs while b still shows 20.
        for (int k = 0; k < n && k < 16 && t && i; ++k) {
            c->ticks.push_back(t[k]);
            c->indexes.push_back(i[k]);
        }
    }
    // A VARIANT that does not convert leaves bytes empty and the call is still recorded. The
    // conversion fills a local vector first, so a failed one puts no partial data in the entry.
    static void Bytes(VARIANT* v, CHubCall* c)
    {
        std::vector<BYTE> b;
        if (SUCCEEDED(ComVariantToBytes(v, &b))) c->bytes = b;
    }
    HRESULT Rec(const CHubCall& c)
    {
        // Signalled before the wait, so a test can wait for this event and know that the call is
        // in progress before it acts.
        if (m_entered) SetEvent(m_entered);
        // The limit of 10000 ms keeps a test that misses the release from hanging; after it the
        // call is recorded and answered as usual.
        if (m_release) WaitForSingleObject(m_release, 10000);
        // Recorded after the wait, so the journal does not show a call while it is held. A test
        // that must know the call has begun uses m_entered instead.
        if (m_journal) m_journal->Add(c);
        // A C++ exception leaves the COM method in place of an HRESULT, which lets a test see how
        // the caller copes with such a sink.
        if (m_throw) throw std::runtime_error("sink fault");
        return m_result;
    }
};
