// The quick-query panel (child dialog 461) shown in the frame's quick-query docking pane.
#pragma once

#include <functional>

#include "XTResizeDialog.h"

class CDealMgr;
class CQuickQueryCtrl;
class IPropNode;

class CQuickQueryDlg : public CXTResizeDialog
{
    DECLARE_DYNAMIC(CQuickQueryDlg)
public:
    enum { IDD = 461 };

    explicit CQuickQueryDlg(CDealMgr* pDeal, CWnd* pParent = NULL);
    ~CQuickQueryDlg() override;

    // The child panel over the parent; FALSE when the template cannot be made.
    BOOL CreatePanel(CWnd* pParent);
    // The settings that keep the splitter's place (set before the panel is made; not owned).
    void SetSettingsNode(IPropNode* pNode) { m_pSettings = pNode; }
    // How the panel has its pane shown when a live report wants it up (set before the panel is made).
    void SetShowPaneHandler(std::function<void()> fnShow) { m_fnShowPane = std::move(fnShow); }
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
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnDestroy();
    afx_msg LRESULT OnReportNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLoginNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOrdersDone(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    CDealMgr* m_pDeal;
    IPropNode* m_pSettings = nullptr;
    std::function<void()> m_fnShowPane;
    CQuickQueryCtrl* m_pCtrl = nullptr;
};
