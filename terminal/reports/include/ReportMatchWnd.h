#pragma once
// CReportMatchWnd: the stock fills report window (grid 9703): the title band, the report grid
// and the fills summary of the verified account, fed by the message service. Its view forwards
// the service's messages: 0x478 a notification (wParam 1 or 4 clear, 2 or 3 query; lParam the
// manager's subscription), 0x48C a query's reply (wParam 0, lParam the handle), the market-data
// notice KN_NOTIFY_MESSAGE (wParam the event code, lParam the record), 0x605 a refresh.
#include <afxwin.h>

#include <NotiProxyApi.h>
#include <StockKeyCache.h>
#include <ovTrade.h>

#include <memory>

#include "OvkReportCtrl.h"
#include "ReportData.h"
#include "ReportPainter.h"
#include "ReportScheme.h"
#include "ReportSummaryGrid.h"

#define WM_REPORT_MSG_NOTIFY 0x478
#define WM_REPORT_MSG_REPLY 0x48C
#define WM_REPORT_REFRESH 0x605
#define WM_REPORT_SCHEME 0x60B

class CReportMatchWnd : public CWnd
{
    DECLARE_DYNAMIC(CReportMatchWnd)
public:
    enum { GridId = 9703, ChannelKeyMax = 8, AccountMax = 14 };

    CReportMatchWnd();
    ~CReportMatchWnd() override;

    // A hidden child.
    BOOL Create(CWnd* pParent, const RECT& rect, UINT nID);

    // The next display mode of the main frame and a new query.
    virtual BOOL SwitchDisplayMode();
    // Fonts, scheme, strategy and the account's subscription.
    virtual BOOL InitReport();
    // Empties everything and releases the subscription.
    BOOL ResetReport();
    BOOL ClearReport();

    // Paints the whole window into a DC (client coordinates).
    void DrawAll(CDC* pDC);

    CAuthMatchReportCtrl& GetGrid() { return m_grid; }
    CReportData* GetStrategy() const { return m_pData.get(); }
    COrderHelper& GetHelper() { return m_helper; }
    CStockKeyCache& GetStockCache() { return m_cache; }
    unsigned long GetQueryHandle() const { return m_hQuery; }
    BOOL IsQuerying() const { return m_bQuerying != 0; }
    const MSGParamQuery& GetQueryParam() const { return m_param; }
    int GetScheme() const { return m_scheme.Get(); }
    int GetScrollCode() const { return m_nScrollCode; }
    int GetScrollPosition() const { return m_nScrollPos; }
    CRect GetTitleRect() const { return m_rcTitle; }
    CRect GetGridRect() const { return m_rcGrid; }
    CRect GetSummaryRect() const { return m_rcSummary; }

protected:
    // The channel key (entry 1 of the order-report service) and the verified account into the
    // query parameter; FALSE without a parent, main frame or quote-data manager, or (with a
    // message unless quiet) for a key or account longer than its field.
    BOOL ReadAccountKeys(CString* pKey = NULL, CString* pAccount = NULL, BOOL bQuiet = FALSE);
    BOOL BuildStrategy();
    // Starts a query from the helper's status; the in-progress mark follows the outcome.
    BOOL StartQuery();
    void InvalidateBands();
    void ResetGridScroll();
    void DrawTitle(CDC* pDC);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnStockNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMsgNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMsgReply(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridScrolled(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSchemeChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CReportPainter m_painter;
    CAuthMatchReportCtrl m_grid;
    CReportSummaryGrid m_summary;
    CRect m_rcTitle;
    CRect m_rcGrid;
    CRect m_rcSummary;
    CStockKeyCache m_cache;
    COrderHelper m_helper;
    unsigned long m_hQuery;
    MSGParamQuery m_param;
    std::unique_ptr<CReportData> m_pData;
    CReportScheme m_scheme;
    int m_nScrollCode;
    short m_nScrollPos;
    BYTE m_bQuerying;
};

// The fills summary of the helper in the rectangle: six captions from string 50011 with two
// values each, coloured by the strategy.
void DrawFillsSummary(CDC* pDC, CReportData* pData, CReportSummaryGrid* pTable, COrderHelper* pHelper, const CRect& rect,
                      int nScheme);
