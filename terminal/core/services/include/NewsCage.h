#pragma once
// The program's news model: the providers and categories of the market-data service and every
// headline of the providers' dates in one ordered store (`CNewsCage`), and the filtered lists of
// headline copies that the news windows build from it (`CNewsFilter`, `CNewsList`).
#include <afxwin.h>

#include <vector>

#include "KNRecords.h"
#include "QuoteNotice.h"

// A headline record (NewsHeadline): provider id at 0 (5), date at 5 (9), time at 14 (7), int16
// sequence at 56, int16 related-code count at 58, 32-bit related-code block id at 60, int16
// category count at 64, 32-bit category block id at 68, headline text at 72 (84).
#define NEWS_ITEM_SIZE 156
#define NEWS_RELATED_CODE_SIZE 15

// The text of a fixed-width field: up to its first NUL, at most nWidth bytes.
CString NewsFieldText(const void* pField, int nWidth);

// The local time (seconds since 1970) of a YYYYMMDD date at an HHMMSS time (midnight unless
// the time has six characters); 0 for a date that is not eight characters or has a zero part.
long MakeNewsTime(LPCSTR pszDate, LPCSTR pszTime);

// A stock news headline (122 bytes, the news cache's) as a headline record: provider, date,
// time, the symbol as the record's text at 22, the sequence number and the title.
void StockNewsToItem(const BYTE* h, BYTE* pItem);

class CNewsFilter;

// One headline of the store, or a window's copy of one. The store's item holds the related
// codes it took from the market-data client library; a copy holds none (its block id is 0,
// the counts stay).
class CNewsItem
{
public:
    CNewsItem();
    CNewsItem(const CNewsItem& other);
    virtual ~CNewsItem();

    // Takes the record and its blocks: the record's block ids are taken from the client
    // library and the caller's record is zeroed.
    void TakeRecord(int nSource, long lTime, const CString& strKey, NewsHeadline& record);

    int GetSource() const { return m_nSource; }
    long GetTime() const { return m_lTime; }
    const CString& GetKey() const { return m_strKey; }
    const NewsHeadline& GetRecord() const { return m_record; }
    CString GetProviderID() const { return NewsFieldText(m_record.data, 5); }
    CString GetDate() const { return NewsFieldText(m_record.data + 5, 9); }
    CString GetTimeText() const { return NewsFieldText(m_record.data + 14, 7); }
    CString GetHeadlineText() const { return NewsFieldText(m_record.rest, 84); }
    int GetSequence() const;
    // The related codes held (count and 15-byte codes); 0 for a copy.
    int GetRelatedCount() const;
    const BYTE* GetRelatedCodes() const { return m_pRelated; }

    // Whether the item passes the filter's provider, category and symbol switches.
    BOOL Matches(const CNewsFilter* pFilter, const CStringArray* pSymbols, const CStringArray* pCategories) const;
    BOOL InDateRange(const CNewsFilter* pFilter, LPCSTR pszFrom, LPCSTR pszTo) const;
    // Provider id, date, time and headline text all equal.
    BOOL IsSameHeadline(const CNewsItem& other) const;
    BOOL IsSameHeadline(const NewsHeadline& record) const;
    // The news tick or detail notice names it (provider id, date and index).
    BOOL IsNotified(const CQuoteNotice& notice) const;

    // Order of the store: time, then provider id, then sequence, all descending. < 0 when this
    // item comes before the other.
    int CompareOrder(long lTime, const CString& strProvider, int nSequence) const;

private:
    CNewsItem& operator=(const CNewsItem&) = delete;
    void FreeBlocks();

    int m_nSource;
    long m_lTime;
    CString m_strKey;
    NewsHeadline m_record;
    BYTE* m_pRelated;       // taken related-code block
    int m_nRelatedSize;
    BYTE* m_pCategories;    // taken category block
};

// The ordered store of owned items (time, provider id, sequence, all descending).
class CNewsItemStore
{
public:
    CNewsItemStore();
    virtual ~CNewsItemStore();

    // Inserts the record in order, or updates the item equal on time, provider id and
    // sequence in place; the record's blocks go with it and the caller's record is zeroed.
    // FALSE when memory runs out.
    BOOL AddOrUpdate(int nSource, long lTime, const CString& strKey, NewsHeadline& record);
    void RemoveAll();
    void RemoveProvider(LPCSTR pszID);
    int GetCount() const { return (int)m_items.size(); }
    CNewsItem* GetAt(int nIndex) const;

private:
    CNewsItemStore(const CNewsItemStore&) = delete;
    CNewsItemStore& operator=(const CNewsItemStore&) = delete;

    std::vector<CNewsItem*> m_items;
};

// One subscribed provider: its record, its provider-date entries and their news handles.
class CNewsProvider
{
public:
    CNewsProvider();
    virtual ~CNewsProvider();

    BOOL Subscribe(const NewsProviderInfo* pRecord, CNewsItemStore* pStore);
    void Release();
    const NewsProviderInfo& GetRecord() const { return m_record; }
    CString GetID() const { return NewsFieldText(m_record.data, 5); }
    BOOL IsSubscribed() const { return m_bSubscribed; }
    int GetDateCount() const { return m_pEntries != NULL ? m_nEntries : 0; }
    int FindDate(LPCSTR pszDate) const;
    NewsSymbolInfo* GetDateEntry(int nIndex) const;
    void* GetHandle(int nIndex) const;
    // The entry's date as a number (0 when unreadable).
    long GetDateNumber(int nIndex) const;
    BOOL FetchHeadlines(int nEntry, int nStart, int nCount);

private:
    CNewsProvider(const CNewsProvider&) = delete;
    CNewsProvider& operator=(const CNewsProvider&) = delete;

    NewsProviderInfo m_record;
    BOOL m_bSubscribed;
    NewsSymbolInfo* m_pEntries;
    int m_nEntries;
    std::vector<void*> m_handles;
    CNewsItemStore* m_pStore;
};

class CNewsCage : public CObject
{
    DECLARE_DYNCREATE(CNewsCage)

public:
    CNewsCage();
    ~CNewsCage() override;

    BOOL LoadCategories();
    void FreeCategories();
    // pszID null: every provider.
    BOOL ReloadProviders(LPCSTR pszID);
    void ReleaseProviders(LPCSTR pszID);

    int GetCategoryCount() const { return m_pCategories != NULL ? m_nCategories : 0; }
    BOOL GetCategory(int nIndex, NewsCategoryInfo* pRecord) const;
    int GetProviderCount() const { return (int)m_providers.size(); }
    BOOL GetProviderRecord(int nIndex, NewsProviderInfo* pRecord) const;
    BOOL GetProvider(int nIndex, CNewsProvider** ppProvider) const;
    CNewsProvider* FindProvider(LPCSTR pszID) const;

    // The entitled providers (all when none or all are entitled) and every category.
    BOOL FillFilter(CNewsFilter* pFilter);
    // The body of a headline (allocated by the client library; the caller frees it).
    BOOL GetDetail(const NewsHeadline* pRecord, BYTE** ppBody, int* pLength);

    int GetItemCount() const { return m_store.GetCount(); }
    CNewsItem* GetItem(int nIndex) const { return m_store.GetAt(nIndex); }
    // The index of the item of that provider, date and sequence; -1 when none.
    int FindItem(LPCSTR pszID, LPCSTR pszDate, int nSequence) const;
    BOOL GetLastNewsDate(CString& strDate) const;
    BOOL GetFirstNewsDate(CString& strDate) const;
    void ClearItems() { m_store.RemoveAll(); }
    void RemoveProviderItems(LPCSTR pszID) { m_store.RemoveProvider(pszID); }
    CNewsItemStore& GetStore() { return m_store; }

    // A market-data news event (12, 16 to 19, 23); 1 when taken (it is then forwarded to the
    // listening windows).
    virtual BOOL OnNewsNotify(const CQuoteNotice& notice);

private:
    NewsCategoryInfo* m_pCategories;
    int m_nCategories;
    std::vector<CNewsProvider*> m_providers;
    CNewsItemStore m_store;
};

// What a window wants to see: providers, categories, symbols and dates.
class CNewsFilter
{
public:
    CNewsFilter();
    virtual ~CNewsFilter();

    // Takes both arrays (allocated with new[]); one cleared flag per record, every switch off.
    void SetRecords(NewsProviderInfo* pProviders, int nProviders, NewsCategoryInfo* pCategories, int nCategories);
    void Reset();

    int GetProviderCount() const { return m_pProviders != NULL ? (int)m_providerFlags.size() : 0; }
    BOOL GetProvider(int nIndex, NewsProviderInfo* pRecord) const;
    BOOL IsProviderSelected(int nIndex) const;
    void SelectProvider(int nIndex, BOOL bSelect);
    BOOL GetFilterByProvider() const { return m_bByProvider; }
    void SetFilterByProvider(BOOL bOn) { m_bByProvider = bOn; }

    int GetCategoryCount() const { return m_pCategories != NULL ? (int)m_categoryFlags.size() : 0; }
    BOOL GetCategory(int nIndex, NewsCategoryInfo* pRecord) const;
    BOOL IsCategorySelected(int nIndex) const;
    void SelectCategory(int nIndex, BOOL bSelect);
    BOOL GetFilterByCategory() const { return m_bByCategory; }
    void SetFilterByCategory(BOOL bOn) { m_bByCategory = bOn; }

    BOOL GetFilterBySymbol() const { return m_bBySymbol; }
    void SetFilterBySymbol(BOOL bOn) { m_bBySymbol = bOn; }
    BOOL GetFilterByDate() const { return m_bByDate; }
    void SetFilterByDate(BOOL bOn) { m_bByDate = bOn; }

private:
    CNewsFilter(const CNewsFilter&) = delete;
    CNewsFilter& operator=(const CNewsFilter&) = delete;

    NewsProviderInfo* m_pProviders;
    std::vector<int> m_providerFlags;
    NewsCategoryInfo* m_pCategories;
    std::vector<int> m_categoryFlags;
    BOOL m_bByProvider;
    BOOL m_bByCategory;
    BOOL m_bBySymbol;
    BOOL m_bByDate;
};

class CStockAttr;
class CStockList;

// A window's filtered, ordered list of headline copies taken from the cage.
class CNewsList
{
public:
    CNewsList();
    virtual ~CNewsList();

    BOOL Attach(CNewsCage* pCage);
    CNewsCage* GetCage() const { return m_pCage; }
    void Clear();
    // The cage's items that pass the filter, in its order; at most nMax (-1: all).
    BOOL Build(const CNewsFilter* pFilter, const CStringArray* pSymbols, const CStringArray* pCategories,
               LPCSTR pszFrom, LPCSTR pszTo, int nMax);
    // The headline a news tick notice announces put in place; the number added (0 or 1).
    int AddItem(const CQuoteNotice& notice, const CNewsFilter* pFilter, const CStringArray* pSymbols,
                const CStringArray* pCategories, LPCSTR pszFrom, LPCSTR pszTo);
    // Asks the service for each provider's news again (null: all), then empties the list.
    void RequestUpdate(const CStringArray* pProviders);

    int GetCount() const { return (int)m_items.size(); }
    const CNewsItem* GetItem(int nIndex) const;
    BOOL GetHeadline(int nIndex, NewsHeadline* pRecord) const;
    int FindHeadline(const NewsHeadline* pRecord) const;
    BOOL IsNotifiedItem(int nIndex, const CQuoteNotice& notice) const;
    BOOL GetDetail(int nIndex, BYTE** ppBody, int* pLength) const;
    BOOL GetHeadlineDetail(const NewsHeadline* pRecord, BYTE** ppBody, int* pLength) const;
    BOOL IsSameAs(const CNewsList& other) const;

    // The related codes of the list's symbols (or of the stock), sorted.
    BOOL CollectSymbols(CStockList* pSymbols, CStockAttr* pStock, CStringArray& arrCodes);
    // The codes of the filter's selected categories, sorted.
    static BOOL CollectCategoryCodes(const CNewsFilter* pFilter, CStringArray& arrCodes);
    // The symbol's related codes of kind 5, then the symbol ID itself.
    static BOOL AddSymbolCodes(LPCSTR pszID, CStringArray& arrCodes);

private:
    CNewsList(const CNewsList&) = delete;
    CNewsList& operator=(const CNewsList&) = delete;

    CNewsCage* m_pCage;
    std::vector<CNewsItem*> m_items;
};

// Sorts a code list ascending, byte-wise.
void SortNewsCodes(CStringArray& arrCodes);
