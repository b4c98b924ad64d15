// CTickNewsWnd: sub-window 9 of the symbol-detail pane, the headlines about the symbol over 31
// days ending at its trading date: the split of that window between the news cache (the most
// recent days) and the older stock news, the merged list of both, and the headline grid with its
// flat scroll bar showing it.
#pragma once

#include <vector>

#include "FlatScrollbar.h"
#include "NewsCage.h"
#include "TickChildWnd.h"
#include "TickHeadlineGrid.h"

class CNewsCache;
class CNewsItemList;

class CTickNewsWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickNewsWnd)
public:
    enum { kWindowDays = 31, kGridId = 9100, kScrollId = 9101, kScrollWidth = 15 };

    CTickNewsWnd();
    ~CTickNewsWnd() override;

    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override;
    void OnColorsChanged() override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void PrintDraw(CDC* pDC, int nScale) override;
    void Draw(CDC* pDC) override;

    // The scroll bar beside the grid when the list has more items than the grid rows for the
    // height; the grid fills the rest.
    virtual void PlaceChildren(int cx, int cy);
    // The three column widths for a width (0: the grid's); FALSE (10 each) without the tick
    // mode's font.
    virtual BOOL MeasureColumns(std::vector<int>& widths, int nWidth);
    // The news providers the user is entitled to, into the filter; FALSE without a news cache.
    virtual BOOL FillNewsFilter(CNewsFilter* pFilter);

    // The date window and both lists built again, the columns measured, the children placed.
    void Rebuild();
    // Whether the grid would show other rows with the new list: 0 when both lists fill the rows
    // and the top and last shown headlines are the same in both.
    BOOL ListChanged(const CNewsItemList* pOld, const CNewsItemList* pNew);
    // After the merged list was replaced: the grid finds its place again (bChanged: repaints; at
    // the top, shows the first row).
    void ApplyNewList(BOOL bChanged);
    void UpdateScrollBar();
    CTickHeadlineGrid& GetGrid() { return m_grid; }
    CFlatScrollbar& GetScrollBar() { return m_scroll; }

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
    int AddNotifiedItem(const CQuoteNotice& notice);

    CNewsItemList* GetMergedList() const { return m_pMerged; }
    CNewsList* GetCacheList() const { return m_pCacheList; }
    CNewsCache* GetStockNewsList() const { return m_pStockNews; }
    void GetSymbolAndDays(CString& strSymbol, int& nDays) const;

protected:
    // Columns measured for the grid's width and set.
    void ApplyColumnWidths();
    // The merged list built again with one part (the other part's list reused); replaces the
    // shown list when its length changed.
    void ReplacePart(BOOL bCache, BOOL bStock);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    BOOL BuildCacheList(const CString& strFrom, const CString& strTo);
    BOOL BuildStockNewsList(const CString& strSymbol, const CString& strEnd, int nDays);
    // Appends the cache list's items, then the stock-news items.
    BOOL FillMerged(CNewsItemList* pList) const;

    CTickHeadlineGrid m_grid;
    CFlatScrollbar m_scroll;
    CNewsItemList* m_pMerged;
    CNewsList* m_pCacheList;
    CNewsCache* m_pStockNews;
    CNewsFilter m_filter;
    CStringArray m_arrCodes;     // the stock's news-symbol codes
    CString m_strSymbol;
    DateRange m_range;
};
