// CUserUpDlg (template 413): the installed applications of the catalogue with their versions,
// and the version history of each.
#pragma once

#include <XTPagerCtrl.h>

#include "AppMenuListBox.h"
#include "UserForm.h"

class CAppCatalog;
class CAppEntry;

class CUserUpDlg : public CUserForm
{
public:
    enum { IDD = 413, IDC_PAGER = 6540, IDC_APPS = 6659, IDC_HISTORY = 6661 };
    CUserUpDlg(CAppCatalog* pCatalog, CWnd* pParent = NULL);
    ~CUserUpDlg() override;

    // The item text of an entry: name, then version and install date on lines of their own.
    static CString BuildItemText(const CAppEntry& entry);
    // The history text of every listed entry: its pairs, then its present version.
    static CString BuildHistoryText(const CAppCatalog& catalog);
    void Fill();
    CAppMenuListBox& GetAppList() { return m_menu; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    DECLARE_MESSAGE_MAP()

private:
    void FreeIcons();

    CAppCatalog* m_pCatalog;
    CXTPagerCtrl m_pager;
    CAppMenuListBox m_menu;
    CArray<HICON, HICON> m_icons;
};
