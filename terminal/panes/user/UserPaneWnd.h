// CUserPaneWnd: the pane of mode 13, a web page of the user's choice (LinkAddr of its settings)
// in the browser control CUserModeHtmlWnd that fills it; created by class name from the mode
// table.
#pragma once

#include "PaneWnd.h"

class CUserModeHtmlWnd;
class CUserPaneModeData;

class CUserPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CUserPaneWnd)
public:
    enum { IDC_USERHTML = 9650, IDR_USERPANE_MENU = 9651 };

    CUserPaneWnd();
    ~CUserPaneWnd() override;

    // Navigates to LinkAddr; the pane's initialised flag stays clear.
    void InitialUpdate() override;
    // The browser control prints itself into the DC.
    int DrawTo(CDC* pDC, int nScale) override;

    CUserModeHtmlWnd* GetHtmlView() const { return m_pHtml; }
    CUserPaneModeData* GetUserPaneModeData() const;
    // Makes the browser control again (scroll bars as ShowScroll says); FALSE when it fails.
    BOOL CreateHtmlView();
    void NavigateToLink();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSettings();
    afx_msg void OnRestoreSystem();
    DECLARE_MESSAGE_MAP()

private:
    void DestroyHtmlView();
    CUserModeHtmlWnd* m_pHtml;
};
