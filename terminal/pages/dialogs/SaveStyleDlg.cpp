/*
 * Asks for the name under which a style is saved as an .ovs file in the user layout folder. It
 * replaces the base dialog's list with its own style list and keeps to that single folder.
 * Selecting a file copies its name to the edit box, and UpdateButtons derives the button states
 * from the selection and that text. OnOK passes the result on through m_strPath.
 */
#include "SaveStyleDlg.h"

#include <CheckFileName.h>
#include <ovCommon.h>

#include "AppFolders.h"
#include "PlainFileName.h"

namespace {
CSize g_size(0, 0);
}

IMPLEMENT_DYNAMIC(CSaveStyleDlg, CPageFolderDlg)

BEGIN_MESSAGE_MAP(CSaveStyleDlg, CPageFolderDlg)
    ON_EN_CHANGE(IDC_NAME, OnNameChange)
    ON_BN_CLICKED(IDC_MY_STYLES, OnMyStyles)
END_MESSAGE_MAP()

CSaveStyleDlg::CSaveStyleDlg(CWnd* pParent) : CPageFolderDlg(IDD, pParent)
{
    // The base gets a pointer to this member list, so the list must live as long as the dialog.
    SetFolderList(&m_styles);
    SetSizeMemory(&g_size);
    m_styles.SetFolderKind(CStyleListCtrl::KindMyStyles);
    AddFolderButton(IDC_MY_STYLES, PictureMyStyles);
    SetFlatToolButtons();
}

void CSaveStyleDlg::ResetRemembered()
{
    g_size = CSize(0, 0);
}

BOOL CSaveStyleDlg::OnInitDialog()
{
    const CString strRoot = GetAppFolders().GetUserLayoutDir();
    ShowFolder(strRoot, strRoot, "ovs", FALSE, 51);
    CPageFolderDlg::OnInitDialog();
    CheckDlgButton(IDC_MY_STYLES, BST_CHECKED);
    UpdateButtons();
    if (CEdit* pName = static_cast<CEdit*>(GetDlgItem(IDC_NAME)))
    {
        pName->SetLimitText(MAX_PATH);
        GotoDlgCtrl(pName);
        return FALSE;
    }
    return TRUE;
}

void CSaveStyleDlg::SetAnchors()
{
    CPageFolderDlg::SetAnchors();
    const XT_RESIZEPOINT kTopLeft = {0.0f, 0.0f};
    SetResize(IDC_MY_STYLES, kTopLeft, kTopLeft);
}

void CSaveStyleDlg::OnMyStyles()
{
    // A click would toggle the button; checking it again keeps the only folder kind pressed.
    CheckDlgButton(IDC_MY_STYLES, BST_CHECKED);
}

void CSaveStyleDlg::UpdateButtons()
{
    CItem item;
    // Delete and rename need a selected item, and OK needs a name. Up and new folder stay disabled
    // whatever is selected.
    const BOOL bEdit = GetItemCount() > 0 && GetCurSelInfo(item);
    CString strName;
    GetDlgItemText(IDC_NAME, strName);
    const struct
    {
        UINT nID;
        BOOL bEnable;
    } rules[] = {{IDC_UP, FALSE}, {IDC_NEW_FOLDER, FALSE}, {IDC_DELETE, bEdit}, {IDC_RENAME, bEdit}, {IDOK, !strName.IsEmpty()}};
    for (const auto& rule : rules)
        if (CWnd* pButton = GetDlgItem(rule.nID))
            pButton->EnableWindow(rule.bEnable);
}

int CSaveStyleDlg::OnListNotify(int nCode, LPARAM lParam)
{
    // These two codes are answered here and never reach the base handler, so activating a file
    // does not close the dialog from there.
    if (nCode == COVFolderListCtrl::NotifyFilled || nCode == COVFolderListCtrl::NotifyActivate)
        return 1;
    const int nResult = CPageFolderDlg::OnListNotify(nCode, lParam);
    CItem item;
    if (nCode == COVFolderListCtrl::NotifySelChange && GetCurSelInfo(item) && !item.bFolder)
        SetDlgItemText(IDC_NAME, item.strName);
    return nResult;
}

void CSaveStyleDlg::OnNameChange()
{
    UpdateButtons();
}

void CSaveStyleDlg::OnOK()
{
    CString strName, strPath;
    // A name that is not accepted leaves the dialog open and m_strPath unchanged.
    if (!ReadSaveName(IDC_NAME, ".ovs", strName, strPath))
        return;
    m_strPath = strPath;
    CDialog::OnOK();
}
