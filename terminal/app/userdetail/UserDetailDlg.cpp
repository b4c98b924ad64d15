/*
 * Hosts three pages in a tab control: rights, installed applications and updates. OnInitDialog
 * creates them as children of the tabs, and ShowCurrentPage keeps just the one at m_nCurrentTab
 * visible. An action asked for with RequestAction waits in m_nPendingAction until the updates page
 * has a window, and then reaches it as a posted button click. Version news arrives as a message
 * and is handed on to the same page. The dialog owns the pages and deletes them in DestroyPages.
 */
#include "UserDetailDlg.h"

#include "AppGlobals.h"
#include "DialogHelpers.h"
#include "OvcMgr.h"
#include "UserAuthDlg.h"
#include "UserForm.h"
#include "UserProfile.h"
#include "UserUpDlg.h"

namespace {
const UINT kTabTitles[] = {37095, 37096, 37097};
const UINT kTabImages = 96;
}

BEGIN_MESSAGE_MAP(CUserDetailDlg, CDialog)
    ON_MESSAGE(WM_OVK_VERSIONINFO, OnVersionInfo)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, OnTabChange)
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CUserDetailDlg::CUserDetailDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_hIcon(NULL), m_nCurrentTab(TAB_RIGHTS), m_nPendingAction(0), m_lVersionInfo(-1),
      m_hImages(NULL), m_pCatalog(NULL)
{
}

// OnDestroy has normally emptied m_pages by now, which makes this call do nothing. The tab control
// doesn't own its image list, so it is destroyed here.
CUserDetailDlg::~CUserDetailDlg()
{
    DestroyPages();
    if (m_hImages != NULL)
        ImageList_Destroy(m_hImages);
}

CUserForm* CUserDetailDlg::GetPage(int nTab) const
{
    return nTab >= 0 && nTab < m_pages.GetSize() ? static_cast<CUserForm*>(m_pages[nTab]) : NULL;
}

// The cast holds only while OnInitDialog puts the CUserVerDlg at index TAB_UPDATES.
CUserVerDlg* CUserDetailDlg::GetUpdatesPage() const
{
    return static_cast<CUserVerDlg*>(GetPage(TAB_UPDATES));
}

// Works before the dialog exists too: the tab and action are then just stored, for OnInitDialog
// and OnShowWindow to pick up.
void CUserDetailDlg::RequestAction(int nAction)
{
    m_nPendingAction = nAction;
    SelectTab(TAB_UPDATES);
    if (GetSafeHwnd() != NULL)
        PostPendingAction();
}

void CUserDetailDlg::PostPendingAction()
{
    CUserVerDlg* pPage = GetUpdatesPage();
    if (m_nPendingAction == 0 || pPage == NULL || pPage->GetSafeHwnd() == NULL)
        return;
    // A WM_COMMAND with a zero high word reads as BN_CLICKED, so the page runs its ordinary button
    // handler. Action 1 presses the download button, any other nonzero action the check button.
    // Posting lets the current message finish first.
    pPage->PostMessage(WM_COMMAND, m_nPendingAction == 1 ? CUserVerDlg::IDC_DOWNLOAD : CUserVerDlg::IDC_CHECK, 0);
    m_nPendingAction = 0;
}

// TCM_SETCURSEL sends no TCN_SELCHANGE, so the page has to be switched here as well. Without a
// window only the number is stored.
void CUserDetailDlg::SelectTab(int nTab)
{
    if (nTab < TAB_RIGHTS || nTab > TAB_UPDATES)
        return;
    m_nCurrentTab = nTab;
    if (GetSafeHwnd() != NULL)
    {
        ::SendDlgItemMessageA(m_hWnd, IDC_TABS, TCM_SETCURSEL, (WPARAM)nTab, 0);
        ShowCurrentPage();
    }
}

void CUserDetailDlg::ShowCurrentPage()
{
    for (int i = 0; i < m_pages.GetSize(); i++)
    {
        CUserForm* pPage = GetPage(i);
        if (pPage != NULL && pPage->GetSafeHwnd() != NULL)
            pPage->ShowWindow(i == m_nCurrentTab ? SW_SHOW : SW_HIDE);
    }
}

BOOL CUserDetailDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hIcon = SetProgramIcon(this);
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnOK.SetXButtonStyle(0x1010);
    CUserProfile* pProfile = GetUserProfile();
    SetDlgItemText(IDC_USER, pProfile != NULL ? pProfile->UserID() : CString());
    m_tabs.SubclassDlgItem(IDC_TABS, this);
    m_tabs.SetTheme(1);
    m_tabs.ShowNavButtons(FALSE);
    m_tabs.SendMessage(TCM_SETPADDING, 0, MAKELPARAM(7, 4));
    if (m_hImages == NULL)
        m_hImages = ImageList_LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kTabImages), 16, 0,
                                         RGB(192, 192, 192), IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (m_hImages != NULL)
        m_tabs.SendMessage(TCM_SETIMAGELIST, 0, (LPARAM)m_hImages);
    // The pages are children of the tab control; clipping keeps it from painting over them.
    m_tabs.ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    m_tabs.Invalidate();

    CAppCatalog* pCatalog = m_pCatalog;
    CUserVerDlg* pUpdates = new CUserVerDlg(pCatalog);
    pUpdates->SetInstaller(m_installer);
    pUpdates->SetVersionCheck(m_versionCheck);
    // The order must match the TAB_ values, kTabTitles and the pictures in the image strip, since
    // one index serves them all.
    CUserForm* pPages[] = {new CUserAuthDlg(), new CUserUpDlg(pCatalog), pUpdates};
    for (int i = 0; i < 3; i++)
    {
        if (!pPages[i]->CreatePage(&m_tabs))
        {
            // Pages before i are already in m_pages and go with DestroyPages; page i and the later
            // ones are not, so they are deleted directly. If page 1 fails, pages 1 and 2 are
            // deleted here and page 0 below.
            for (int j = i; j < 3; j++)
                delete pPages[j];
            DestroyPages();
            if (m_hImages != NULL)
                ImageList_Destroy(m_hImages);
            m_hImages = NULL;
            EndDialog(IDCANCEL);
            return TRUE;
        }
        m_pages.Add(pPages[i]);
        CString strTitle = LoadAppString(kTabTitles[i]);
        TCITEMA item = {};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = strTitle.GetBuffer();
        item.iImage = i;
        m_tabs.SendMessage(TCM_INSERTITEMA, (WPARAM)i, (LPARAM)&item);
        strTitle.ReleaseBuffer();
    }
    // the pages fill the tabs' display area
    CRect rc;
    // TCM_ADJUSTRECT turns the client rectangle into the area below the tabs. It is in the tab
    // control's coordinates, which are also the pages' parent coordinates.
    m_tabs.GetClientRect(&rc);
    m_tabs.SendMessage(TCM_ADJUSTRECT, FALSE, (LPARAM)(RECT*)&rc);
    for (int i = 0; i < m_pages.GetSize(); i++)
        GetPage(i)->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    SelectTab(m_nCurrentTab);
    CenterWindow();
    return TRUE;
}

// Emptying the array at the end makes a second call harmless.
void CUserDetailDlg::DestroyPages()
{
    for (int i = 0; i < m_pages.GetSize(); i++)
    {
        CUserForm* pPage = GetPage(i);
        if (pPage->GetSafeHwnd() != NULL)
            pPage->DestroyWindow();
        delete pPage;
    }
    m_pages.RemoveAll();
}

LRESULT CUserDetailDlg::OnVersionInfo(WPARAM wParam, LPARAM lParam)
{
    // Other values of wParam are ignored.
    if (wParam != 5)
        return 0;
    m_lVersionInfo = lParam;
    if (CUserVerDlg* pPage = GetUpdatesPage())
        pPage->OnVersionInfo(lParam);
    return 0;
}

void CUserDetailDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    if (!bShow)
        return;
    // WM_SHOWWINDOW comes before the window is shown, so the page refills its list while not yet
    // visible and OnVersionInfo skips its message box.
    if (CUserVerDlg* pPage = GetUpdatesPage())
        pPage->OnVersionInfo(0);
    PostPendingAction();
}

void CUserDetailDlg::OnTabChange(NMHDR*, LRESULT* pResult)
{
    int nTab = (int)::SendDlgItemMessageA(m_hWnd, IDC_TABS, TCM_GETCURSEL, 0, 0);
    if (nTab >= TAB_RIGHTS && nTab <= TAB_UPDATES)
    {
        m_nCurrentTab = nTab;
        ShowCurrentPage();
    }
    *pResult = 0;
}

void CUserDetailDlg::OnDestroy()
{
    // The parent gets WM_DESTROY before its children are destroyed, so the pages still have their
    // windows here and can be closed in order.
    DestroyPages();
    CDialog::OnDestroy();
}
