/*
 * A dialog with three tabs that remembers its tab in m_nCurrentTab, so SelectTab and RequestAction
 * can be called before the window exists. OnInitDialog inserts the tabs and applies the remembered
 * one; the user's later choices arrive through OnTabChange.
 */
#include "UserDetailDlg.h"

#include <commctrl.h>

#include "AppGlobals.h"
#include "DialogHelpers.h"
#include "OvcMgr.h"
#include "UserProfile.h"

namespace {
const UINT kTabTitles[] = {37095, 37096, 37097};
}

BEGIN_MESSAGE_MAP(CUserDetailDlg, CDialog)
    ON_MESSAGE(WM_OVK_VERSIONINFO, OnVersionInfo)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, OnTabChange)
END_MESSAGE_MAP()

CUserDetailDlg::CUserDetailDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_hIcon(NULL), m_nCurrentTab(TAB_RIGHTS), m_nPendingAction(0), m_lVersionInfo(-1)
{
}

void CUserDetailDlg::RequestAction(int nAction)
{
    m_nPendingAction = nAction;
    SelectTab(TAB_UPDATES);
}

void CUserDetailDlg::SelectTab(int nTab)
{
    if (nTab < TAB_RIGHTS || nTab > TAB_UPDATES)
        return;
    // Stored here because TCM_SETCURSEL sends no TCN_SELCHANGE, so OnTabChange would not record
    // it.
    m_nCurrentTab = nTab;
    if (GetSafeHwnd() != NULL)
        ::SendDlgItemMessageA(m_hWnd, IDC_TABS, TCM_SETCURSEL, (WPARAM)nTab, 0);
}

BOOL CUserDetailDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hIcon = SetProgramIcon(this);
    CUserProfile* pProfile = GetUserProfile();
    SetDlgItemText(IDC_USER, pProfile != NULL ? pProfile->UserID() : CString());
    HWND hTabs = ::GetDlgItem(m_hWnd, IDC_TABS);
    for (int i = 0; i < 3; i++)
    {
        CString strTitle = LoadAppString(kTabTitles[i]);
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = strTitle.GetBuffer();
        ::SendMessageA(hTabs, TCM_INSERTITEMA, (WPARAM)i, (LPARAM)&item);
        strTitle.ReleaseBuffer();
    }
    // Must follow the insertion loop, since an empty tab control has nothing to select.
    SelectTab(m_nCurrentTab);
    CenterWindow();
    return TRUE;
}

LRESULT CUserDetailDlg::OnVersionInfo(WPARAM wParam, LPARAM lParam)
{
    // Other wParam values are ignored, and the member stays at -1 until a 5 arrives.
    if (wParam == 5)
        m_lVersionInfo = lParam;
    return 0;
}

void CUserDetailDlg::OnTabChange(NMHDR*, LRESULT* pResult)
{
    int nTab = (int)::SendDlgItemMessageA(m_hWnd, IDC_TABS, TCM_GETCURSEL, 0, 0);
    // TCM_GETCURSEL gives -1 when no tab is selected; the old index is then kept.
    if (nTab >= TAB_RIGHTS && nTab <= TAB_UPDATES)
        m_nCurrentTab = nTab;
    *pResult = 0;
}
