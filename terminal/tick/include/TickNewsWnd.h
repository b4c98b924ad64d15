// CTickNewsWnd: sub-window 9 of the symbol-detail pane, the headlines about the symbol over 31
// days ending at its trading date. So far the split of that window between the news cache (the
// most recent days) and the older stock news.
#pragma once

#include "TickChildWnd.h"

class CTickNewsWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickNewsWnd)
public:
    enum { kWindowDays = 31 };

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
};
