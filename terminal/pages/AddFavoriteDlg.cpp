/*
 * Lets the user choose a folder under the favourites directory and a name, and turns them into the
 * path of an .ovl file. CPageFolderDlg supplies the folder list. OK first enters a selected
 * folder; otherwise it checks the name, asks before an existing file is replaced, and keeps name
 * and path. Writing the file is left to the caller.
 */
#include "AddFavoriteDlg.h"

#include <ovCommon.h>

#include "AppFolders.h"
#include "PlainFileName.h"

namespace {
const UINT kBadNameId = 35071;
const UINT kReplaceId = 35072;
}

IMPLEMENT_DYNAMIC(CAddFavoriteDlg, CPageFolderDlg)

BEGIN_MESSAGE_MAP(CAddFavoriteDlg, CPageFolderDlg)
    ON_EN_CHANGE(IDC_NAME, OnNameChange)
END_MESSAGE_MAP()

CAddFavoriteDlg::CAddFavoriteDlg(LPCTSTR pszName, CWnd* pParent)
    : CPageFolderDlg(IDD, pParent), m_strName(pszName != NULL ? pszName : "")
{
}

BOOL CAddFavoriteDlg::OnInitDialog()
{
    const CString strRoot = GetAppFolders().GetUserFavoriteDir();
    ShowFolder(strRoot, strRoot, "ovl");
    CPageFolderDlg::OnInitDialog();
    if (!m_strName.IsEmpty())
        SetDlgItemText(IDC_NAME, m_strName);
    UpdateButtons();
    return TRUE;
}

void CAddFavoriteDlg::UpdateButtons()
{
    CPageFolderDlg::UpdateButtons();
    CWnd* pOK = GetDlgItem(IDOK);
    if (pOK == NULL)
        return;
    CItem item;
    // With a folder selected OK means "enter it", so no name is needed.
    if (GetCurSelInfo(item) && item.bFolder)
    {
        pOK->EnableWindow(TRUE);
        return;
    }
    CString strName;
    GetDlgItemText(IDC_NAME, strName);
    pOK->EnableWindow(!strName.IsEmpty());
}

void CAddFavoriteDlg::OnNameChange()
{
    UpdateButtons();
}

void CAddFavoriteDlg::OnOK()
{
    if (EnterSelectedFolder())
        return;
    CString strName;
    GetDlgItemText(IDC_NAME, strName);
    strName.Trim();
    if (!IsPlainFileName(strName))
    {
        ovShowMessage(GetSafeHwnd(), kBadNameId, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_NAME));
        return;
    }
    const CString strPath = GetCurrentFolder() + "\\" + strName + ".ovl";
    // Any existing entry counts, a folder called "x.ovl" included. Answering anything but Yes
    // keeps the dialog open with the name still there to edit.
    if (::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES &&
        ovShowMessage(GetSafeHwnd(), kReplaceId, MB_YESNO | MB_ICONEXCLAMATION, (LPCTSTR)strName) != IDYES)
        return;
    m_strName = strName;
    m_strPath = strPath;
    CDialog::OnOK();
}
