/*
 * Asks for the name and folder of a new favorite, an .ovl file below the user's favorites folder,
 * and optionally for a quick number. Selecting a file in the list copies its name into the edit
 * field, and a change of that field updates the OK button. OK enters a selected folder; otherwise
 * it settles the name, then the number, and closes the dialog.
 */
#include "AddFavoriteDlg.h"

#include <CheckFileName.h>
#include <ovCommon.h>

#include "AppFolders.h"
#include "PlainFileName.h"

namespace {
// The "顯示選擇" button.
const UINT kDisplayButtonId = 1105;
// Its address is handed to each dialog, so it must outlive them all.
CSize g_size(0, 0);
}

IMPLEMENT_DYNAMIC(CAddFavoriteDlg, CPageFolderDlg)

BEGIN_MESSAGE_MAP(CAddFavoriteDlg, CPageFolderDlg)
    ON_EN_CHANGE(IDC_NAME, OnNameChange)
    ON_BN_CLICKED(CQuickNumberBox::IDC_ASSIGN, OnAssignNumber)
END_MESSAGE_MAP()

CAddFavoriteDlg::CAddFavoriteDlg(LPCTSTR pszName, CWnd* pParent)
    : CPageFolderDlg(IDD, pParent), m_strName(pszName != NULL ? pszName : "")
{
    SetDisplayButton(kDisplayButtonId);
    SetSizeMemory(&g_size);
    SetFlatToolButtons();
}

int CAddFavoriteDlg::OnListNotify(int nCode, LPARAM lParam)
{
    // The base handles the notice first, so the selection read below is the one it leaves.
    const int nResult = CPageFolderDlg::OnListNotify(nCode, lParam);
    CItem item;
    if (nCode == COVFolderListCtrl::NotifySelChange && GetCurSelInfo(item) && !item.bFolder)
        SetDlgItemText(IDC_NAME, item.strName);
    // an activated file is not taken
    return nCode == COVFolderListCtrl::NotifyActivate ? 1 : nResult;
}

void CAddFavoriteDlg::SetAnchors()
{
    m_number.Bind(this);
    CPageFolderDlg::SetAnchors();
}

BOOL CAddFavoriteDlg::OnInitDialog()
{
    const CString strRoot = GetAppFolders().GetUserFavoriteDir();
    // The folder and file type are set before the base's OnInitDialog runs.
    ShowFolder(strRoot, strRoot, "ovl");
    CPageFolderDlg::OnInitDialog();
    m_number.Init(this);
    if (!m_strName.IsEmpty())
        SetDlgItemText(IDC_NAME, m_strName);
    // Needed when no name was given, since then no change of the edit field triggers the update.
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
    // With a folder selected OK means entering it, so no name is needed.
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

void CAddFavoriteDlg::OnAssignNumber()
{
    m_number.OnToggle();
}

void CAddFavoriteDlg::OnOK()
{
    int nNumber = -1;
    // An unreadable number stops everything, even entering a folder.
    if (!m_number.Read(nNumber))
        return;
    // Entering a folder uses up this click; the dialog stays open for the name.
    if (EnterSelectedFolder())
        return;
    CString strName, strPath;
    if (!ReadSaveName(IDC_NAME, ".ovl", strName, strPath))
        return;
    // The number is tied to the full path, so it can be assigned only after ReadSaveName has
    // supplied one.
    const CQuickNumberBox::Result result = m_number.Assign(nNumber, strPath);
    if (result == CQuickNumberBox::Refused)
        return;
    // A skipped assignment still saves the favorite, with -1 in place of the number.
    m_nPageCode = result == CQuickNumberBox::Assigned ? nNumber : -1;
    m_strName = strName;
    m_strPath = strPath;
    CDialog::OnOK();
}
