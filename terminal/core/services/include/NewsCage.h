#pragma once
// The news source registry (`CNewsCage`): the news providers and categories of the market-data
// service and the news items read so far; `CNewsFilter` (providers and categories to show) and
// `CNewsList` (a list of news items over a registry).
#include <afxwin.h>

#include <vector>

#include "KNRecords.h"

// A general news item as the client library gives it (NewsHeadline): provider text at 0 (5),
// date at 5 (9), time at 14 (7), kind byte at 21, text at 22 (33), int16 sequence number at
// 56, int16 at 58, int32 at 60, int16 at 64, int32 at 68, title at 72.
#define NEWS_ITEM_SIZE 156

class CNewsFilter
{
public:
    CNewsFilter();
    ~CNewsFilter();

    void Clear();
    // Provider records (54 bytes: the provider code first, 5 bytes, then the name, 40 bytes).
    int GetProviderCount() const { return (int)m_providers.size(); }
    // 0 (record untouched) for a bad index or a null record.
    BOOL GetProvider(int nIndex, NewsProviderInfo* pRecord) const;
    void AddProvider(const NewsProviderInfo& record) { m_providers.push_back(record); }
    // Category records (80 bytes: the parent category's code at 0, empty for a top-level one,
    // the category's own code at 13, its name at 26).
    int GetCategoryCount() const { return (int)m_categories.size(); }
    // 0 (record untouched) for a bad index or a null record.
    BOOL GetCategory(int nIndex, NewsCategoryInfo* pRecord) const;
    void AddCategory(const NewsCategoryInfo& record) { m_categories.push_back(record); }

    // By symbol: an item passes only when one of the given codes is a word of its text field.
    // By date: only when its date lies between the given dates.
    void SetFilterBySymbol(BOOL bOn) { m_bBySymbol = bOn; }
    BOOL GetFilterBySymbol() const { return m_bBySymbol; }
    void SetFilterByDate(BOOL bOn) { m_bByDate = bOn; }
    BOOL GetFilterByDate() const { return m_bByDate; }
    // Whether a 156-byte item passes: its provider is one of the codes above, and the switches
    // that are on hold for it. Codes and other codes may be null; dates are yyyymmdd texts, an
    // empty one leaves that end open.
    BOOL Passes(const void* pItem, const CStringArray* pCodes, const CStringArray* pOtherCodes,
                const CString& strFrom, const CString& strTo) const;

    CStringArray m_arrProviders;     // provider codes
    CStringArray m_arrCategories;    // "provider,category code"

private:
    BOOL m_bBySymbol = FALSE;
    BOOL m_bByDate = FALSE;
    std::vector<NewsProviderInfo> m_providers;
    std::vector<NewsCategoryInfo> m_categories;
};

class CNewsCage
{
public:
    CNewsCage();
    virtual ~CNewsCage();

    BOOL LoadCategories();
    void FreeCategories();
    int GetCategoryCount() const { return (int)m_categories.size(); }
    // Provider null: all providers.
    BOOL LoadProviders(LPCSTR pszProvider);
    // Provider null: all providers and all stored items.
    void RemoveProviders(LPCSTR pszProvider);
    // Adds or replaces a provider; dates as YYYYMMDD numbers, 0 when unknown.
    void AddProvider(const CString& strCode, const CString& strName, long lNewest, long lOldest);
    int GetProviderCount() const { return (int)m_providers.size(); }
    BOOL HasProvider(const CString& strCode) const;

    // Entitled providers and all categories.
    BOOL FillFilter(CNewsFilter* pFilter);
    // Fills the filter with every provider of the cache as a record, and its categories.
    BOOL FillProviderRecords(CNewsFilter* pFilter);
    // Fills the filter with the records of the providers the user is entitled to and the
    // category records (besides the texts of FillFilter).
    BOOL FillNewsFilter(CNewsFilter* pFilter);
    BOOL GetNewsDetail(const void* pItem, BYTE** ppText, int* pLength);
    // The headline a new-headline notice (provider at 0, date at 5, int32 index at 16; 20
    // bytes) names, fetched from the market-data service into a 156-byte item.
    static BOOL FetchNotifiedHeadline(const void* pNotice, void* pItem);
    BOOL GetLastDate(CString& strDate);
    BOOL GetFirstDate(CString& strDate);

    // The item store: items under a key (the provider code for read news).
    void AddItem(const CString& strKey, const void* pItem);
    int GetItemCount() const { return (int)m_items.size(); }
    BOOL GetItem(int nIndex, void* pItem) const;
    void ClearItems();
    void RemoveItems(LPCSTR pszKey);

    // A market-data news event (12, 16 to 19, 23); 0 refuses it.
    BOOL OnKNNotify(WPARAM wCode, LPARAM lPayload);

private:
    struct Provider
    {
        CString strCode;
        CString strName;
        long lNewest;
        long lOldest;
    };
    struct Item
    {
        CString strKey;
        BYTE data[NEWS_ITEM_SIZE];
    };
    int FindProvider(const CString& strCode) const;
    int PickNewestProvider() const;

    std::vector<Provider> m_providers;
    std::vector<std::vector<BYTE>> m_categories;
    std::vector<Item*> m_items;
};

class CStockAttr;

class CNewsList
{
public:
    CNewsList();
    virtual ~CNewsList();

    void Attach(CNewsCage* pCage) { m_pCage = pCage; }
    CNewsCage* GetCage() const { return m_pCage; }
    // All the registry's items until Build; afterwards the built list.
    int GetCount() const;
    // Copies a 156-byte news item.
    BOOL GetAt(int nIndex, void* pItem) const;

    // The stock's news-symbol codes, sorted: its ID and its ID without the market suffix.
    static BOOL CollectSymbols(void* pReserved, CStockAttr* pStock, CStringArray& arrCodes);
    // The registry's items that pass the filter between the dates, newest first (time, then
    // headline, then sequence, all descending); at most nMax of them (-1: all).
    BOOL Build(const CNewsFilter* pFilter, const CStringArray* pCodes, const CStringArray* pOtherCodes,
               const CString& strFrom, const CString& strTo, int nMax);
    // Inserts one notified item in order when it passes the filter and is not listed yet;
    // the number added (0 or 1).
    int AddItem(const void* pItem, const CNewsFilter* pFilter, const CStringArray* pCodes,
                const CStringArray* pOtherCodes, const CString& strFrom, const CString& strTo);
    // The index of the item with the provider, date and sequence of pItem; -1 when none.
    int FindItem(const void* pItem) const;
    // Asks the market-data service to refresh the news of the symbols (null: all) and empties
    // the list.
    void RequestUpdate(const CStringArray* pSymbols);

private:
    typedef std::vector<BYTE> Item;
    CNewsCage* m_pCage;
    BOOL m_bBuilt;
    std::vector<Item> m_items;
};
