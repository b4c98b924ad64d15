#pragma once
// CReportFinanceQueryWnd: the margin balance report window (grid 9705): the title line, the
// account's credit summary, the credit positions of the account-verification query ("F031",
// "F040", "F023") and the fills summary of the message service. Its view also forwards the
// market-data notice KN_NOTIFY_MESSAGE.
#include <afxwin.h>

#include "CaptionValueBlock.h"
#include "ReportQueryWndBase.h"
#include "ReportSummaryGrid.h"

class CReportFinanceQueryWnd : public CReportQueryWndBase
{
    DECLARE_DYNCREATE(CReportFinanceQueryWnd)
public:
    enum { GridId = 9705, ParamTextMax = 10, ChannelKeyMax = 8, AccountMax = 14 };

    CReportFinanceQueryWnd();

    // A new strategy and the account-verification query; FALSE (nothing sent) without a grid,
    // main frame or account texts, or, with a message, for texts longer than their fields.
    BOOL StartQuery();

    unsigned long GetQueryHandle() const { return m_hQuery; }
    const PLXParamQueryTDF& GetQueryParam() const { return m_param; }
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
    // After a message reply has been merged (the rows come from the account service).
    void OnMsgMerged() override {}
    // After a stock's notification was taken.
    virtual void OnQuoteTaken();

    // The account texts into both parameters; FALSE when they cannot be read or (with a message
    // unless quiet) are too long for their fields.
    BOOL ReadAccountTexts(BOOL bQuiet, CString* pKey = NULL, CString* pAccount = NULL);
    BOOL BuildStrategy() override { return StartQuery(); }
    BOOL SubscribeChannels() override;
    void CleanHelper() override;
    void InvalidateMsgBands() override;
    void OnMsgCleared() override;
    void TakeQueryResult(IPLXTDF* pResult) override;
    void OnQueryTaken() override;
    void LayoutBands(CRect& rcLeft, int h, int b) override;
    void InvalidateBands() override;
    void DrawBands(CDC* pDC) override;

    afx_msg LRESULT OnStockNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridScrolled(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CReportSummaryGrid m_fillsSummary;
    CCaptionValueBlock m_creditSummary;
    CRect m_rcStatus;
};
