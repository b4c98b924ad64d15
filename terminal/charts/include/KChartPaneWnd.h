// CKChartPaneWnd: the pane of mode 10, the K-line chart. So far the pane base's behaviour; created by
// class name from the mode table.
#pragma once

#include "FlatScrollbar.h"
#include "PaneWnd.h"

class CStockKey;
struct OVHistData;

class CKChartPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CKChartPaneWnd)
public:
    CKChartPaneWnd();
    ~CKChartPaneWnd() override;

    // What the chart window reads of its pane: the symbol's stock data object, the three newest
    // bars and the horizontal scroll bar.
    CStockKey* GetStockKey() const { return m_pKey; }
    OVHistData* GetLatestBars() const { return m_pLatestBars; }
    BOOL GetScrollInfo(SCROLLINFO* pInfo);
    BOOL SetScrollInfo(SCROLLINFO* pInfo);

protected:
    CFlatScrollbar m_hScroll;
    CStockKey* m_pKey;
    OVHistData* m_pLatestBars;
};
