#pragma once
// CReportMatchWnd: the stock fills report window (grid 9703): the title band, the report grid
// and the fills summary of the verified account, fed by the message service in the query cycle
// of its base, in the display mode of the main frame. Its view also forwards the market-data
// notice KN_NOTIFY_MESSAGE (wParam the event code, lParam the record). A channel key or account
// too long for the query's fields is refused (message 50090), never cut down; a query that fails
// to start or to answer lets the next notification query again.
#include <afxwin.h>

#include "ReportQueryWndBase.h"
#include "ReportSummaryGrid.h"

// and the fills summary of the verified account, fed by the message service in the query cycle
// of its base, in the display mode of the main frame. Its view also forwards the market-data
// notice KN_NOTIFY_MESSAGE (wParam the event code, lParam the record). A channel key or account
// too long for the query's fields is refused (message 50090), never cut down; a query that fails
// to start or to answer lets the next notification query again.

class CReportMatchWnd : public CReportQueryWndBase
{
    DECLARE_DYNAMIC(CReportMatchWnd)
public:
    enum { GridId = 9703, ChannelKeyMax = 8, AccountMax = 14 };

    CReportMatchWnd();

    // The next display mode of the main frame and a new query.
    BOOL SwitchDisplayMode() override;

    unsigned long GetQueryHandle() const { return m_hMsgQuery; }
    BOOL IsQuerying() const { return m_bMsgQuerying != 0; }
    const MSGParamQuery& GetQueryParam() const { return m_msgParam; }

protected:
    // The channel key (entry 1 of the order-report service) and the verified account into the
    // query parameter; FALSE without a parent, main frame or quote-data manager, or (with a
    // message unless quiet) for a key or account longer than its field.
    BOOL ReadAccountKeys(CString* pKey = NULL, CString* pAccount = NULL, BOOL bQuiet = FALSE);
    // The strategy of the main frame's display mode.
    BOOL BuildStrategy() override;
    // The keys read now are subscribed, and released.
    BOOL SubscribeChannels() override { return SetSubscription(TRUE); }
    BOOL ReleaseChannels() override { return SetSubscription(FALSE); }
    BOOL SetSubscription(BOOL bOn);
    void TakeMsgStatus(IMSGData* pData) override;
    void LayoutBands(CRect& rcLeft, int h, int b) override;
    void DrawTitle(CDC* pDC) override;
    void DrawBands(CDC* pDC) override;
    BOOL FollowsLastPage() override;
    BOOL ScrollsSideways() const override { return TRUE; }

    afx_msg LRESULT OnStockNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CReportSummaryGrid m_summary;
};

// The fills summary of the helper in the rectangle: six captions from string 50011 with two
// values each, coloured by the strategy.
void DrawFillsSummary(CDC* pDC, CReportData* pData, CReportSummaryGrid* pTable, COrderHelper* pHelper, const CRect& rect,
                      int nScheme);
