/*
 * Lets the user pick a page file from one of three places: recent, favourites or custom pages. The
 * current place and the last folder of each are file-level variables, so they outlive the dialog
 * and the next one opens where this one ended. ShowKind points the base class's list at a place,
 * and OnOK hands the chosen file over in m_strPath.
 */
#include "OpenPageDlg.h"

#include "AppFolders.h"

namespace {
// The "顯示選擇" button.
const UINT kDisplayButtonId = 1108;
int g_nKind = COpenPageDlg::KindCustom;
CString g_strFolders[3];

CString KindRoot(int nKind)
{
    const CAppFolders& folders = GetAppFolders();
    return nKind == COpenPageDlg::KindRecent ? folders.GetUserRecentDir()
           : nKind == COpenPageDlg::KindFavourites ? folders.GetUserFavoriteDir()
                                                    : folders.GetUserPageDir();
}
}

IMPLEMENT_DYNAMIC(COpenPageDlg, CPageFolderDlg)

BEGIN_MESSAGE_MAP(COpenPageDlg, CPageFolderDlg)
    ON_COMMAND_RANGE(IDC_RECENT, IDC_FAVOURITES, OnKind)
END_MESSAGE_MAP()

COpenPageDlg::COpenPageDlg(CWnd* pParent, BOOL bCustomOnly) : CPageFolderDlg(IDD, pParent), m_bCustomOnly(bCustomOnly)
{
    SetDisplayButton(kDisplayButtonId);
}

int COpenPageDlg::GetRememberedKind()
{
    return g_nKind;
}

void COpenPageDlg::ResetRemembered()
{
    g_nKind = KindCustom;
    for (CString& str : g_strFolders)
        str.Empty();
}

BOOL COpenPageDlg::OnInitDialog()
{
    // The kind indexes g_strFolders, so a value out of range must be replaced before ShowKind uses
    // it.
    if (g_nKind < KindRecent || g_nKind > KindFavourites)
    {
        g_nKind = KindCustom;
        g_strFolders[g_nKind].Empty();
    }
    CPageFolderDlg::OnInitDialog();
    if (m_bCustomOnly)
    {
        GetDlgItem(IDC_RECENT)->EnableWindow(FALSE);
        GetDlgItem(IDC_FAVOURITES)->EnableWindow(FALSE);
    }
    ShowKind(g_nKind);
    return TRUE;
}

void COpenPageDlg::ShowKind(int nKind)
{
    g_nKind = nKind;
    const CString strRoot = KindRoot(nKind);
    ShowFolder(strRoot, g_strFolders[nKind], nKind == KindCustom ? "ovp" : "ovl", nKind != KindRecent);
    // Read back because the base class shows the root when the remembered folder is empty or lies
    // outside it.
    g_strFolders[nKind] = GetCurrentFolder();
    // The radio button IDs must run in the order of the kinds; OnKind relies on the same order to
    // turn an ID back into a kind.
    CheckRadioButton(IDC_RECENT, IDC_FAVOURITES, IDC_RECENT + nKind);
}

void COpenPageDlg::OnKind(UINT nID)
{
    const int nKind = (int)nID - IDC_RECENT;
    if (nKind == g_nKind)
        return;
    // Must come before ShowKind, which changes g_nKind and the current folder.
    g_strFolders[g_nKind] = GetCurrentFolder();
    ShowKind(nKind);
}

void COpenPageDlg::OnActivateFile(const CItem& /*item*/)
{
    OnOK();
}

void COpenPageDlg::OnOK()
{
    // A selected folder is opened in the list and the dialog stays.
    if (EnterSelectedFolder())
        return;
    CItem item;
    if (!GetCurSelInfo(item))
        return;
    g_strFolders[g_nKind] = GetCurrentFolder();
    m_strPath = item.strPath;
    CDialog::OnOK();
}
