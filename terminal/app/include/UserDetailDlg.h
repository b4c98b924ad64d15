// The user details dialog (template 410), modeless under the manager window: the user's name and
// the tabs of its pages (rights, versions, updates). The manager window sends it to the updates
// tab and tells it of the login service's version information.
#pragma once

#include <afxwin.h>
#include <commctrl.h>

#include <XTButton.h>
#include <XTTabCtrl.h>

#include "UserVerDlg.h"

#define WM_OVK_VERSIONINFO 1134   // wParam 5: version information, lParam non-zero with an update

class CAppCatalog;
class CUserForm;

class CUserDetailDlg : public CDialog
{
public:
    enum { IDD = 410, IDC_USER = 6638, IDC_TABS = 6639 };
    enum { TAB_RIGHTS = 0, TAB_VERSIONS = 1, TAB_UPDATES = 2 };
    explicit CUserDetailDlg(CWnd* pParent = NULL);
    ~CUserDetailDlg() override;

    // The catalogue the pages show, the installer and the version check of the updates page;
    // set before the dialog is made.
    void SetCatalog(CAppCatalog* pCatalog) { m_pCatalog = pCatalog; }
    void SetInstaller(CUserVerDlg::InstallFn fn) { m_installer = fn; }
    void SetVersionCheck(CUserVerDlg::VersionCheckFn fn) { m_versionCheck = fn; }

    // The updates tab with an action for it: 1 download and install, any other non-zero value
    // check for updates. The action is posted to the updates page at once when the dialog
    // exists, else when it is shown.
    void RequestAction(int nAction);
    int GetPendingAction() const { return m_nPendingAction; }
    void SelectTab(int nTab);
    int GetCurrentTab() const { return m_nCurrentTab; }
    // The version information last received (message 1134, kind 5); -1 before any.
    LPARAM GetVersionInfo() const { return m_lVersionInfo; }
    // The pages (NULL before the dialog is made).
    CUserForm* GetPage(int nTab) const;
    CUserVerDlg* GetUpdatesPage() const;

protected:
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnVersionInfo(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void PostPendingAction();
    void DestroyPages();
    void ShowCurrentPage();

    HICON m_hIcon;
    int m_nCurrentTab;
    int m_nPendingAction;
    LPARAM m_lVersionInfo;
    CXTTabCtrl m_tabs;
    CXTButton m_btnOK;
    CPtrArray m_pages;
    HIMAGELIST m_hImages;
    CAppCatalog* m_pCatalog;
    CUserVerDlg::InstallFn m_installer;
    CUserVerDlg::VersionCheckFn m_versionCheck;
};
