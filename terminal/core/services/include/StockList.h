#pragma once
// Symbol lists the panes show: `CStockList` (a user list, the default list, all products,
// explicit IDs, holdings, benchmarks, relations), `CGroupList` (a sub-group of the user's
// groups) and `CSpecialList` (a special group whose special symbol publishes the members).
// Lists are made by the quote-data manager's factory and shared through a reference count.
// Each entry can own a stock data object; the list holds one quote subscription.
#include <afxwin.h>

#include "KNRecords.h"
#include "MarketDataCalls.h"
#include "QuoteNotice.h"
#include "SymbolListRef.h"
#include "ovSymbol.h"

class CQuoteDataMgr;
class COVSymbolListMgr;
class CStockKey;


// One entry of a list.
class CStockListItem
{
public:
    CStockListItem();
    virtual ~CStockListItem();
    void DropStockKey();

    SymbolInfo info;
    int value;
    CStockKey* stockKey;
};

// Symbol ID to entry position; an ID that occurs again at another position goes to the next
// table of the chain.
class CStockTable : public CMapStringToPtr
{
public:
    CStockTable();
    ~CStockTable() override;
    BOOL AddItem(const char* pszID, int nPos);
    BOOL CollectMatches(const char* pszID, CUIntArray* pHits) const;
    // Empties this table and deletes the chain.
    void Clear();

    CStockTable* next;
};

class CStockList : public CObject
{
    DECLARE_DYNCREATE(CStockList)
public:
    enum { kMaxID = 15 };

    CStockList();
    ~CStockList() override;

    void AddRef();
    void Release();
    int GetRefCount() const { return m_nRef; }

    // Virtual operations.
    virtual int OnDataNotify(const CQuoteNotice& notice, CUIntArray* pHits, CStockTable* pTable);
    virtual BOOL Load(CQuoteDataMgr* pDataMgr, COVSymbolListMgr* pListMgr, CSymbolListRef* pRef, int* pRetry);
    virtual BOOL IsUpToDate();
    virtual CString GetListName();
    virtual void RemoveAll();

    // Entries.
    int GetCount() const { return (int)m_items.GetSize(); }
    int GetSymbolID(int nPos, char* pszBuf, BOOL bStripSuffix) const;
    int GetSymbolIDString(int nPos, CString& strID, BOOL bStripSuffix = FALSE) const;
    BOOL GetRawSymbol(int nPos, char* pszBuf) const;
    int GetSymbolName(int nPos, char* pszBuf) const;
    CStockKey* GetStockKey(int nPos) const;
    // The spot ID or the relation ID of the entry's stock data object; 0 without one.
    BOOL GetSpotID(CString& strID, int nPos) const;
    BOOL GetRelationID(CString& strID, int nPos) const;
    int GetItemValue(int nPos) const;
    void SetItemValue(int nPos, int nValue);
    CStockListItem* GetItem(int nPos) const;

    // Index.
    CStockTable* GetIndexTable() { return &m_index; }
    void RebuildIndex();
    void ClearIndex();
    BOOL FindSymbol(const char* pszID, int* pPos) const;
    BOOL LookupIndex(CString strID, int* pPos);

    // Fills and matches.
    BOOL FillFromSymbolList(int nListIndex, int nKind);
    BOOL FillAllSymbols();
    BOOL FillFromSymbolIDs(CString strIDs);
    BOOL FillFromBenchmarks(const BenchmarkInfo* pRecords, int nCount);
    BOOL FillFromSymbolInfos(const SymbolInfo* pRecords, int nCount);
    BOOL MatchesSymbolList(int nListIndex, int nKind);
    BOOL MatchesAllSymbols();
    BOOL MatchesSymbolIDs(CString strIDs);

    // Editing a user list.
    BOOL RemoveSymbol(CString strListID, int nPos);
    BOOL InsertSymbol(CString strListID, int nPos, CString strSymbol, BOOL bBefore);
    BOOL ReplaceSymbol(CString strListID, int nPos, CString strSymbol);
    BOOL SaveSymbolLists();
    BOOL GetSymbolListIDs(CString& strIDs);

    // Quotes and subscription.
    char* JoinSymbolIDs(const CUIntArray* pPositions) const;
    static void FreeIDs(char* pszIDs);
    BOOL Subscribe(const CUIntArray* pPositions, int nPullFlag);
    BOOL SetSubscription(const char* pszIDs, int nPullFlag);
    BOOL FetchSnapshots(const CUIntArray* pPositions, BOOL bAll);
    BOOL CreateStockKeys(const CUIntArray* pPositions);
    BOOL SetUpStockKeys(const BaseAttr* pRecords, int nCount, const CUIntArray* pPositions);
    void CollectItemsWithoutKey(const CUIntArray* pPositions, CUIntArray* pOut, BOOL bAll) const;
    void CollectItemsToRefresh(const CUIntArray* pPositions, CUIntArray* pOut, BOOL bAll) const;
    BYTE* BuildQuoteRequest(const CUIntArray* pPositions, int* pSize, int* pCount) const;
    BOOL ApplyQuoteReply(const BYTE* pBlock, int nSize, int nCount, const CUIntArray* pPositions);
    void RefreshItems(CString strIDs, const CUIntArray& matched);
    void ClearQuoteBuffer(int nFlags);
    void RequestUpdate(int nFlags, const CUIntArray* pPositions);
    BOOL GetExtendedValues(int nFieldID, CStringArray* pOut, const CUIntArray* pPositions);
    BOOL QueryExtendedAttr(CString strIDs, int nKind, CString strVersion, CStringArray* pOut);
    void ForwardNotifyToKeys(int nEvent, void* pPayload);
    int GetSelectionCount(const CUIntArray* pPositions) const;
    int ResolveItem(int i, const CUIntArray* pPositions, CStockListItem** ppItem) const;
    DWORD GetQuoteKey() const { return m_quoteKey; }

    const CSymbolListRef& GetRequestedRef() const { return m_requestedRef; }
    const CSymbolListRef& GetResolvedRef() const { return m_resolvedRef; }
    const OVSymbolListInfo& GetListInfo() const { return m_listInfo; }

    // The text form of a record's ID (at most 15 characters); its length.
    static int FormatSymbolID(const SymbolInfo& info, char* pszBuf, BOOL bStripSuffix);
    // Whether two records are the same symbol.
    static BOOL SameSymbol(const SymbolInfo& a, const SymbolInfo& b);

protected:
    BOOL AddRecord(const SymbolInfo& info, int nValue);
    // Remembers the managers, clears *pRetry and the entries; 0 without a reference or manager.
    BOOL BeginLoad(CQuoteDataMgr* pDataMgr, COVSymbolListMgr* pListMgr, const CSymbolListRef* pRef, int* pRetry);
    BOOL Fallback(CSymbolListRef* pRef, int* pRetry);
    // The selected positions whose entry has an ID with a point and passes want.
    void CollectItems(const CUIntArray* pPositions, CUIntArray* pOut, BOOL bAll,
                      BOOL (*want)(const CStockListItem* pItem, BOOL bAll)) const;
    BOOL FindListByID(const CString& strID, int nKind, int* pIndex, OVSymbolListInfo* pHeader);
    BOOL MatchRecords(int nCount, BOOL (*read)(void* ctx, int j, SymbolInfo* info), void* ctx) const;

    OVSymbolListInfo m_listInfo;
    CPtrArray m_items;
    CQuoteDataMgr* m_pDataMgr;
    COVSymbolListMgr* m_pListMgr;
    DWORD m_quoteKey;
    CStockTable m_index;
    CSymbolListRef m_requestedRef;
    CSymbolListRef m_resolvedRef;

private:
    int m_nRef;
};

// A sub-group of the user's groups (reference type 2, ID "group,sub-group").
class CGroupList : public CStockList
{
    DECLARE_DYNCREATE(CGroupList)
public:
    BOOL Load(CQuoteDataMgr* pDataMgr, COVSymbolListMgr* pListMgr, CSymbolListRef* pRef, int* pRetry) override;
    BOOL IsUpToDate() override;
    CString GetListName() override { return m_groupName; }
    BOOL FillFromGroup(void* hGroup);
    BOOL MatchesGroup(void* hGroup);

protected:
    // Loads a group of a kind with fill; the group list sends a deleted group to the default list.
    BOOL LoadGroup(CQuoteDataMgr* pDataMgr, COVSymbolListMgr* pListMgr, CSymbolListRef* pRef, int* pRetry,
                   int nType, BOOL bDefaultWhenGone);
    virtual BOOL FillGroup(void* hGroup) { return FillFromGroup(hGroup); }

    CString m_groupName;
};

// A special group (reference type 3): one special symbol whose member table (tick series 10,
// the member ID in field 105) gives the entries. The list follows the table on events 3 and 6.
class CSpecialList : public CGroupList
{
    DECLARE_DYNCREATE(CSpecialList)
public:
    CSpecialList();
    ~CSpecialList() override;

    int OnDataNotify(const CQuoteNotice& notice, CUIntArray* pHits, CStockTable* pTable) override;
    BOOL Load(CQuoteDataMgr* pDataMgr, COVSymbolListMgr* pListMgr, CSymbolListRef* pRef, int* pRetry) override;
    void RemoveAll() override;

    BOOL FillFromSpecialGroup(void* hGroup);
    BOOL MatchesTicks();
    BOOL FillFromTicks();
    BOOL FillBaseAttrs();
    CStockKey* GetSpecialKey() const { return m_pSpecialKey; }

protected:
    BOOL FillGroup(void* hGroup) override { return FillFromSpecialGroup(hGroup); }
    // A new special object of the symbol, its quote and member table, and the entries from it.
    BOOL FollowSymbol(const char* pszID);

    CStockKey* m_pSpecialKey;
};
