/*
 * Lets the user browse the favourites directory and its .ovl files, with the list and navigation
 * of CPageFolderDlg. OK enters a selected folder and otherwise closes the dialog.
 */
#include "OrganizeFavoritesDlg.h"

#include "AppFolders.h"

namespace {
// The "顯示選擇" button.
const UINT kDisplayButtonId = 1105;
}

IMPLEMENT_DYNAMIC(COrganizeFavoritesDlg, CPageFolderDlg)

COrganizeFavoritesDlg::COrganizeFavoritesDlg(CWnd* pParent) : CPageFolderDlg(IDD, pParent)
{
    SetDisplayButton(kDisplayButtonId);
}

BOOL COrganizeFavoritesDlg::OnInitDialog()
{
    const CString strRoot = GetAppFolders().GetUserFavoriteDir();
    ShowFolder(strRoot, strRoot, "ovl");
    return CPageFolderDlg::OnInitDialog();
}

void COrganizeFavoritesDlg::UpdateButtons()
{
    // The base disables OK when nothing is selected, so it has to run before the button is enabled
    // again.
    CPageFolderDlg::UpdateButtons();
    // "完成(&K)" is always there to close the dialog.
    if (CWnd* pOK = GetDlgItem(IDOK))
        pOK->EnableWindow(TRUE);
}

void COrganizeFavoritesDlg::OnOK()
{
    if (!EnterSelectedFolder())
        CDialog::OnOK();
}
