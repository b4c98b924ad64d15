// The quick-query panel (child dialog 461) shown in the frame's quick-query docking pane.
#pragma once

#include "XTResizeDialog.h"

class CDealMgr;
class CQuickQueryCtrl;

class CQuickQueryDlg : public CXTResizeDialog
{
    DECLARE_DYNAMIC(CQuickQueryDlg)
public:
    enum { IDD = 461 };

    explicit CQuickQueryDlg(CDealMgr* pDeal, CWnd* pParent = NULL);
    ~CQuickQueryDlg() override;

    // The child panel over the parent; FALSE when the template cannot be made.
    BOOL CreatePanel(CWnd* pParent);
    // Null when it could not be made.
    CQuickQueryCtrl* GetCtrl() const { return m_pCtrl; }

    // The pane was shown: take over the account last traded elsewhere, fit the grids and query.
    void SelectLastAccount();
    void RefreshGrids();
    void PostAccountCommand();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CDealMgr* m_pDeal;
    CQuickQueryCtrl* m_pCtrl = nullptr;
};
