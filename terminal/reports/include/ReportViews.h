#pragma once
// The report page views of modules 8 to 11 (each: its report window, the index and the symbol
// tick panes and the account verification panel) and the password page of module 12. The page
// documents find them by class name.
#include "AccountVerifyPanel.h"
#include "ReportFinanceQueryWnd.h"
#include "ReportMatchFutOptWnd.h"
#include "ReportMatchWnd.h"
#include "ReportStoreQueryWnd.h"
#include "ReportViewBase.h"

// A report view over its report window class.
template <class TReport>
class CReportViewOf : public CReportViewBase
{
public:
    CAccountVerifyPanel* GetPanel() override { return &m_panel; }
    CWnd* GetReportWnd() override { return &m_wndReport; }
    TReport& GetReport() { return m_wndReport; }
    void ResetReportWindow() override
    {
        if (m_wndReport.GetSafeHwnd() != NULL)
            m_wndReport.ResetReport();
    }

protected:
    BOOL CreateReportWnd(UINT nID) override { return m_wndReport.Create(this, CRect(0, 0, 0, 0), nID); }
    void InitReportWnd() override
    {
        if (m_wndReport.GetSafeHwnd() != NULL)
            m_wndReport.InitReport();
    }

    TReport m_wndReport;
    CAccountVerifyPanel m_panel;
};

// Module 8, the stock fills: its display modes switch; account replies reach only the panel.
class CReportView : public CReportViewOf<CReportMatchWnd>
{
    DECLARE_DYNCREATE(CReportView)
public:
    const ViewIds* GetViewIds() const override;
    void SwitchDisplayMode() override;
    void Layout() override;

protected:
    CWnd* GetVerifiedReplyTarget() override { return NULL; }
};

class CReportStoreQueryView : public CReportViewOf<CReportStoreQueryWnd>
{
    DECLARE_DYNCREATE(CReportStoreQueryView)
public:
    const ViewIds* GetViewIds() const override;
};

class CReportFinanceQueryView : public CReportViewOf<CReportFinanceQueryWnd>
{
    DECLARE_DYNCREATE(CReportFinanceQueryView)
public:
    const ViewIds* GetViewIds() const override;
};

class CReportMatchViewFX : public CReportViewOf<CReportMatchFutOptWnd>
{
    DECLARE_DYNCREATE(CReportMatchViewFX)
public:
    const ViewIds* GetViewIds() const override;
};

// Module 12: the password change panel (9707, mode 1) over the whole view.
class CLoginChDataView : public CChildViewWnd
{
    DECLARE_DYNCREATE(CLoginChDataView)
public:
    enum { IDC_PANEL = 9707, kTitle = 42163 };
    CAccountVerifyPanel& GetPanel() { return m_panel; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    static BOOL IsModuleAllowed(int nAppMode) { return CReportViewBase::IsModuleAllowed(12, nAppMode); }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnEscape();
    afx_msg LRESULT OnPlxReply(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CAccountVerifyPanel m_panel;
};
