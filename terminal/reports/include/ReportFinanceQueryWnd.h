#pragma once
// CReportFinanceQueryWnd: the margin balance report window (grid 9705): the title line, the
// account's credit summary, the credit positions of the account-verification query ("F031",
// "F040", "F023") and the fills summary of the message service. Its view forwards the services'
// messages: 0x482 the query's reply (wParam 0, lParam the handle), 0x478 a message-service
// notification, 0x48C a message query's reply, the market-data notice KN_NOTIFY_MESSAGE, 0x605 a
// refresh.
#include <afxwin.h>

#include <NotiProxyApi.h>
#include <PLXProxyApi.h>
#include <StockKeyCache.h>
#include <ovTrade.h>

#include <memory>
#include <vector>

#include "CaptionValueBlock.h"
#include "OvkReportCtrl.h"
#include "ReportData.h"
#include "ReportPainter.h"
#include "ReportScheme.h"
#include "ReportSummaryGrid.h"

#define WM_REPORT_PLX_REPLY 0x482

class CReportFinanceQueryWnd : public CWnd
{
    DECLARE_DYNCREATE(CReportFinanceQueryWnd)
public:
    enum { GridId = 9705, ParamTextMax = 10, ChannelKeyMax = 8, AccountMax = 14 };

    CReportFinanceQueryWnd();
    ~CReportFinanceQueryWnd() override;

    // A hidden child.
    BOOL Create(CWnd* pParent, const RECT& rect, UINT nID);

    virtual BOOL SwitchDisplayMode() { return TRUE; }
    // Fonts, scheme, the query and the account's message subscription.
    virtual BOOL InitReport();
    // A new strategy and the account-verification query; FALSE (nothing sent) without a grid,
    // main frame or account texts, or, with a message, for texts longer than their fields.
    virtual BOOL StartQuery();
    BOOL ClearReport();
    void ResetReport();

    // Paints the whole window into a DC (client coordinates).
    void DrawAll(CDC* pDC);

    CAuthMatchReportCtrl& GetGrid() { return m_grid; }
    CReportData* GetStrategy() const { return m_pData.get(); }
    COrderHelper& GetHelper() { return m_helper; }
    CStockKeyCache& GetStockCache() { return m_cache; }
    CReportPainter& GetPainter() { return m_painter; }
    unsigned long GetQueryHandle() const { return m_hQuery; }
    unsigned long GetMsgQueryHandle() const { return m_hMsgQuery; }
    BOOL IsMsgQuerying() const { return m_bMsgQuerying != 0; }
    const PLXParamQueryTDF& GetQueryParam() const { return m_param; }
    const MSGParamQuery& GetMsgParam() const { return m_msgParam; }
    const std::vector<CString>& GetCodes() const { return m_codes; }
    int GetScheme() const { return m_scheme.Get(); }
    int GetScrollCode() const { return m_nScrollCode; }
    int GetScrollPosition() const { return m_nScrollPos; }
    CRect GetTitleRect() const { return m_rcTitle; }
    CRect GetSummaryRect() const { return m_rcSummary; }
    CRect GetGridRect() const { return m_rcGrid; }
    CRect GetStatusRect() const { return m_rcStatus; }

protected:
    explicit CReportFinanceQueryWnd(UINT nGridId);
    // What differs in the holdings window.
    virtual CReportData* NewStrategy();
    virtual void SetCodes();
    // Empties the helper's lists before a reply's blocks, and when the report is cleared.
    virtual void CleanReplyLists();
    virtual void CleanLists();
    // Stores a block's records; FALSE for a code whose records are not a list.
    virtual BOOL TakeListBlock(const CString& strCode, IPLXTDFBlock* pBlock);
    // After a message reply has been merged.
    virtual void OnMsgMerged() {}
    // After a stock's notification was taken.
    virtual void OnQuoteTaken();

    // The account texts into both parameters; FALSE when they cannot be read or (with a message
    // unless quiet) are too long for their fields.
    BOOL ReadAccountTexts(BOOL bQuiet, CString* pKey = NULL, CString* pAccount = NULL);
    BOOL StartMsgQuery();
    void Fill();
    void InvalidateAreas();
    void ResetGridScroll();
    void CleanHelper();
    BOOL SetSubscription(BOOL bOn);
    void DrawTitle(CDC* pDC);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnStockNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQueryReply(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMsgNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMsgReply(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridScrolled(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSchemeChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CReportPainter m_painter;
    CAuthMatchReportCtrl m_grid;
    CReportSummaryGrid m_fillsSummary;
    CCaptionValueBlock m_creditSummary;
    CRect m_rcTitle;
    CRect m_rcSummary;
    CRect m_rcGrid;
    CRect m_rcStatus;
    CStockKeyCache m_cache;
    COrderHelper m_helper;
    unsigned long m_hQuery;
    unsigned long m_hMsgQuery;
    std::vector<CString> m_codes;
    PLXParamQueryTDF m_param;
    MSGParamQuery m_msgParam;
    std::unique_ptr<CReportData> m_pData;
    CReportScheme m_scheme;
    int m_nScrollCode;
    short m_nScrollPos;
    BYTE m_bMsgQuerying;
    UINT m_nGridId;
    // The message-service subscription made: (channel key, account).
    CString m_strSubscribedKey;
    CString m_strSubscribedAccount;
};
