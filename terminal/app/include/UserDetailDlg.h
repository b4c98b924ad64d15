// The user details dialog (template 410), modeless under the manager window: the user's name and
// the tabs of its pages (rights, versions, updates). The manager window sends it to the updates
// tab and tells it of the login service's version information.
#pragma once

#include <afxwin.h>

#define WM_OVK_VERSIONINFO 1134   // wParam 5: version information, lParam non-zero with an update

class CUserDetailDlg : public CDialog
{
public:
    enum { IDD = 410, IDC_USER = 6638, IDC_TABS = 6639 };
    enum { TAB_RIGHTS = 0, TAB_VERSIONS = 1, TAB_UPDATES = 2 };
    explicit CUserDetailDlg(CWnd* pParent = NULL);

    // The updates tab with an action for it: 1 download and install, any other non-zero value
    // check for updates. The action waits until the updates page takes it.
    void RequestAction(int nAction);
    int GetPendingAction() const { return m_nPendingAction; }
    void SelectTab(int nTab);
    int GetCurrentTab() const { return m_nCurrentTab; }
    // The version information last received (message 1134, kind 5); -1 before any.
    LPARAM GetVersionInfo() const { return m_lVersionInfo; }

protected:
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnVersionInfo(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    HICON m_hIcon;
    int m_nCurrentTab;
    int m_nPendingAction;
    LPARAM m_lVersionInfo;
};
