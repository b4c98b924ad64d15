// CUserAuthDlg (template 411): the user's rights per exchange and per news provider, matched
// from the login service's entitlements against the market-data service's lists. Read-only.
#pragma once

#include <XTMenuListBox.h>
#include <XTPagerCtrl.h>

#include <KNRecords.h>
#include <OvsRecords.h>

#include "SizedListCtrl.h"
#include "UserForm.h"

class CUserAuthDlg : public CUserForm
{
public:
    enum { IDD = 411, IDC_RIGHTS = 6640, IDC_CATEGORY = 6641, IDC_CHANGED = 6642, IDC_TITLE = 6643,
           IDC_PAGER = 6682 };
    enum { CATEGORY_EXCH = 0, CATEGORY_NEWS = 1 };
    explicit CUserAuthDlg(CWnd* pParent = NULL);

    // Where the page reads its lists; tests put fixtures in place of the services (NULL: the
    // services). Each list is a new array the page frees with CoTaskMemFree.
    struct Sources
    {
        int (*pfnGetExch)(ExchInfo** ppRecords, int* pCount);
        int (*pfnGetNews)(NewsProviderInfo** ppRecords, int* pCount);
        int (*pfnGetAuth)(LoginInfoFlag eFlag, AuthInfo** ppRecords, int* pCount);
        int (*pfnGetLoginInfo)(LoginInfoFlag eFlag, char* pszBuffer, int nSize);
    };
    static void SetSources(const Sources* pSources);

    // Lists the rights of a category (0 exchanges, 1 news providers).
    void Fill(int nCategory);
    int GetCategory() const { return m_nCategory; }
    BOOL IsFilled() const { return m_bFilled; }
    CSizedListCtrl& GetRightsList() { return m_list; }
    CXTMenuListBox& GetCategoryList() { return m_menu; }
    CXTPagerCtrl& GetPager() { return m_pager; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnItemChanging(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void SetTitle(const CString& strCategory);

    CXTPagerCtrl m_pager;
    CXTMenuListBox m_menu;
    CSizedListCtrl m_list;
    CString m_strTitleFormat;
    int m_nCategory;
    BOOL m_bFilled;
};
