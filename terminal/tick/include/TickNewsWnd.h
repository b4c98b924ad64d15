// CTickNewsWnd: sub-window 9 of the symbol-detail pane, the headlines about the symbol over 31
// days ending at its trading date: the split of that window between the news cache (the most
// recent days) and the older stock news, and the merged list of both.
#pragma once

#include "NewsCage.h"
#include "TickChildWnd.h"

class CNewsCache;
class CNewsItemList;

class CTickNewsWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickNewsWnd)
public:
    enum { kWindowDays = 31 };

    CTickNewsWnd();
    ~CTickNewsWnd() override;

    // The days of the window: the end date, the stock-news part (its last day and number of
    // days; empty and 0 when there is none) and the days the news cache serves. Dates are texts
    // of eight digits.
    struct DateRange
    {
        CString strDate = "0";
        int nWindowDays = kWindowDays;
        CString strStockEnd;
        int nStockDays = 0;
        CString strCacheFrom, strCacheTo;
    };

    // The day before a yyyymmdd text; a text that is no full date comes back unchanged.
    static CString PreviousDay(const CString& strDate);
    // The window ending at nDate (yyyymmdd) split at the cache's earliest date (a text; empty
    // when the cache has no dates).
    static DateRange SplitDateRange(int nDate, const CString& strEarliest);

    // The window of the pane's stock: its trading date, or the news cache's latest date when
    // that is later, split at the cache's earliest date. 0 without a stock.
    BOOL BuildDateRange();
    const DateRange& GetDateRange() const { return m_range; }
    // The merged list (news-cache headlines first, then the stock news) into *ppList, with the
    // parts asked for built again; 1 when every part asked for was built.
    BOOL BuildLists(CNewsItemList** ppList, BOOL bCache, BOOL bStock);
    // A new-headline notice: its headline is fetched and offered to the cache list; when it
    // was added the merged list is built again from both lists. The number added.
    int AddNotifiedItem(const void* pNotice);

    CNewsItemList* GetMergedList() const { return m_pMerged; }
    CNewsList* GetCacheList() const { return m_pCacheList; }
    CNewsCache* GetStockNewsList() const { return m_pStockNews; }
    void GetSymbolAndDays(CString& strSymbol, int& nDays) const;

protected:
    BOOL BuildCacheList(const CString& strFrom, const CString& strTo);
    BOOL BuildStockNewsList(const CString& strSymbol, const CString& strEnd, int nDays);
    // Appends the cache list's items, then the stock-news items.
    BOOL FillMerged(CNewsItemList* pList) const;

    CNewsItemList* m_pMerged;
    CNewsList* m_pCacheList;
    CNewsCache* m_pStockNews;
    CNewsFilter m_filter;
    CStringArray m_arrCodes;     // the stock's news-symbol codes
    CString m_strSymbol;
    DateRange m_range;
};
