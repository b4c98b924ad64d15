#pragma once
// CReportMatchFutOptWnd: the futures and options fills report window (grid 9706): the title band,
// the account band, the orders with their fills of the fills channel (order-report entry 2) and
// the account's futures summary of the asynchronous "Q010" query, re-run on every notification
// of the account channel (entry 3). Its view forwards the services' messages as to the other
// report windows; 0x482 is the summary query's reply.
#include <afxwin.h>

#include <NotiProxyApi.h>
#include <PLXProxyApi.h>
#include <StockKeyCache.h>
#include <ovTrade.h>

#include <memory>
#include <vector>

#include "OvkReportCtrl.h"
#include "ReportData.h"
#include "ReportPainter.h"
#include "ReportScheme.h"
#include "ReportSummaryGrid.h"

class CReportMatchFutOptWnd : public CWnd
{
    DECLARE_DYNAMIC(CReportMatchFutOptWnd)
public:
    enum { GridId = 9706, ParamTextMax = 10, ChannelKeyMax = 8, AccountMax = 14 };

    CReportMatchFutOptWnd();
    ~CReportMatchFutOptWnd() override;

    BOOL Create(CWnd* pParent, const RECT& rect, UINT nID);

    virtual BOOL SwitchDisplayMode() { return TRUE; }
    // Fonts, scheme, strategy, the summary query and both channels' subscriptions.
    virtual BOOL InitReport();
    BOOL ClearReport();
    void ResetReport();
    void DrawAll(CDC* pDC);

    // The texts of the account band (3) and the summary band (6).
    void GetAccountTexts(CString (&values)[3]) const;
    void GetSummaryTexts(CString (&values)[6]) const;

    CAuthMatchReportCtrl& GetGrid() { return m_grid; }
    CReportData* GetStrategy() const { return m_pData.get(); }
    COrderHelper& GetHelper() { return m_helper; }
    CStockKeyCache& GetStockCache() { return m_cache; }
    unsigned long GetSummaryHandle() const { return m_hSummary; }
    unsigned long GetMsgQueryHandle() const { return m_hMsgQuery; }
    BOOL IsMsgQuerying() const { return m_bMsgQuerying != 0; }
    const PLXParamQueryTDF& GetSummaryParam() const { return m_param; }
    const MSGParamQuery& GetFillsParam() const { return m_fills; }
    const MSGParamQuery& GetAccountParam() const { return m_account; }
    int GetScheme() const { return m_scheme.Get(); }
    CRect GetTitleRect() const { return m_rcTitle; }
    CRect GetAccountRect() const { return m_rcAccount; }
    CRect GetGridRect() const { return m_rcGrid; }
    CRect GetSummaryRect() const { return m_rcSummary; }

protected:
    // The texts into the summary parameter and both channel blocks; FALSE when they cannot be
    // read or (with a message unless quiet) are too long for their fields.
    BOOL ReadAccountTexts(BOOL bQuiet);
    BOOL BuildStrategy();
    BOOL StartSummaryQuery();
    BOOL StartMsgQuery();
    BOOL SetSubscriptions(BOOL bOn);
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
    afx_msg LRESULT OnSummaryReply(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMsgNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMsgReply(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridScrolled(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSchemeChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CReportPainter m_painter;
    CAuthMatchReportCtrl m_grid;
    CReportSummaryGrid m_accountTable;
    CReportSummaryGrid m_summaryTable;
    CRect m_rcTitle;
    CRect m_rcAccount;
    CRect m_rcGrid;
    CRect m_rcSummary;
    CStockKeyCache m_cache;
    COrderHelper m_helper;
    unsigned long m_hSummary;
    unsigned long m_hMsgQuery;
    std::vector<CString> m_codes;
    PLXParamQueryTDF m_param;
    MSGParamQuery m_fills;
    MSGParamQuery m_account;
    std::unique_ptr<CReportData> m_pData;
    CReportScheme m_scheme;
    int m_nScrollCode;
    short m_nScrollPos;
    BYTE m_bMsgQuerying;
    // The channels subscribed: (channel key, account).
    std::vector<std::pair<CString, CString>> m_subscribed;
};
