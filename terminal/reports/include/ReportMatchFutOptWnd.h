#pragma once
// CReportMatchFutOptWnd: the futures and options fills report window (grid 9706): the title band,
// the account band, the orders with their fills of the fills channel (order-report entry 2) and
// the account's futures summary of the asynchronous "Q010" query, re-run on every notification
// of the account channel (entry 3). Its view forwards the services' messages as to the other
// report windows; 0x482 is the summary query's reply.
#include <afxwin.h>

#include "ReportQueryWndBase.h"
#include "ReportSummaryGrid.h"

class CReportMatchFutOptWnd : public CReportQueryWndBase
{
    DECLARE_DYNAMIC(CReportMatchFutOptWnd)
public:
    enum { GridId = 9706, ParamTextMax = 10, ChannelKeyMax = 8, AccountMax = 14 };

    CReportMatchFutOptWnd();

    // The texts of the account band (3) and the summary band (6).
    void GetAccountTexts(CString (&values)[3]) const;
    void GetSummaryTexts(CString (&values)[6]) const;

    unsigned long GetSummaryHandle() const { return m_hQuery; }
    const PLXParamQueryTDF& GetSummaryParam() const { return m_param; }
    const MSGParamQuery& GetFillsParam() const { return m_msgParam; }
    const MSGParamQuery& GetAccountParam() const { return m_account; }
    CRect GetAccountRect() const { return m_rcAccount; }

protected:
    // The texts into the summary parameter and both channel blocks; FALSE when they cannot be
    // read or (with a message unless quiet) are too long for their fields.
    BOOL ReadAccountTexts(BOOL bQuiet);
    BOOL BuildStrategy() override;
    // The fills channel, then the account channel.
    BOOL SubscribeChannels() override;
    void CleanHelper() override;
    void CleanMsgData() override;
    // The page text of the title band.
    void InvalidateMsgBands() override;
    // The account channel re-runs the summary query.
    LRESULT OnOtherChannel(WPARAM wParam, const CMsgSymbol* pSymbol) override;
    void TakeQueryResult(IPLXTDF* pResult) override;
    void LayoutBands(CRect& rcLeft, int h, int b) override;
    void InvalidateBands() override;
    CString GetTitleLine(CDC* pDC, int cx) override;
    void DrawBands(CDC* pDC) override;
    BOOL UpdatesOnReset() const override { return FALSE; }

    afx_msg LRESULT OnStockNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CReportSummaryGrid m_accountTable;
    CReportSummaryGrid m_summaryTable;
    CRect m_rcAccount;
    // The account channel's block; the fills channel's is the message query's.
    MSGParamQuery m_account;
};
