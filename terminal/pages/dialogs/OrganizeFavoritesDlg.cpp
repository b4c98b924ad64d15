/*
 * Shows the user's favourites folder for tidying up, on top of CPageFolderDlg, and opens the quick
 * page dialog from a button of its own. Changes to quick pages are saved and announced here, after
 * that dialog closes, and only if it reports a modification.
 */
#include "OrganizeFavoritesDlg.h"

#include "AppFolders.h"
#include "QuickPageDlg.h"

namespace {
// The "顯示選擇" button.
const UINT kDisplayButtonId = 1105;
const UINT kQuickPagesButtonId = 1106;
CSize g_size(0, 0);
}

IMPLEMENT_DYNAMIC(COrganizeFavoritesDlg, CPageFolderDlg)

BEGIN_MESSAGE_MAP(COrganizeFavoritesDlg, CPageFolderDlg)
    ON_BN_CLICKED(kQuickPagesButtonId, OnQuickPages)
END_MESSAGE_MAP()

COrganizeFavoritesDlg::COrganizeFavoritesDlg(CWnd* pParent) : CPageFolderDlg(IDD, pParent)
{
    SetDisplayButton(kDisplayButtonId);
    SetSizeMemory(&g_size);
    SetFlatToolButtons();
}

void COrganizeFavoritesDlg::SetAnchors()
{
    CPageFolderDlg::SetAnchors();
    const XT_RESIZEPOINT kBottomRight = {1.0f, 1.0f};
    SetResize(kQuickPagesButtonId, kBottomRight, kBottomRight);
}

void COrganizeFavoritesDlg::OnQuickPages()
{
    CQuickPageDlg dlg(this);
    dlg.DoModal();
    if (dlg.IsModified())
        CQuickPageDlg::SaveAndAnnounce();
}

BOOL COrganizeFavoritesDlg::OnInitDialog()
{
    const CString strRoot = GetAppFolders().GetUserFavoriteDir();
    // Set before the base class's OnInitDialog, which fills the list from the stored root and
    // folder.
    ShowFolder(strRoot, strRoot, "ovl");
    return CPageFolderDlg::OnInitDialog();
}

void COrganizeFavoritesDlg::UpdateButtons()
{
    CPageFolderDlg::UpdateButtons();
    // "完成(&K)" is always there to close the dialog.
    if (CWnd* pOK = GetDlgItem(IDOK))
        pOK->EnableWindow(TRUE);
}

void COrganizeFavoritesDlg::OnOK()
{
    // With a folder selected, OK goes into it and the dialog stays open.
    if (!EnterSelectedFolder())
        CDialog::OnOK();
}
