/*
 * Extends the save dialog with a system-page check box and a quick number for the page. The base's
 * OnOK drives it: ReadFields takes over the inputs, then OnPathChosen assigns the number to the
 * final path. Either one returning FALSE keeps the dialog open.
 */
#include "SavePageAsDlg.h"

#include "AppFolders.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CSavePageAsDlg, CSavePathDlg)

BEGIN_MESSAGE_MAP(CSavePageAsDlg, CSavePathDlg)
    ON_BN_CLICKED(CQuickNumberBox::IDC_ASSIGN, OnAssignNumber)
END_MESSAGE_MAP()

CSavePageAsDlg::CSavePageAsDlg(CWnd* pParent) : CSavePathDlg(IDD, pParent), m_bSystemPage(FALSE), m_nPageCode(-1)
{
}

void CSavePageAsDlg::AddDefaultFolders()
{
    AddFolder(GetAppFolders().GetUserPageDir());
}

BOOL CSavePageAsDlg::OnInitDialog()
{
    // The base fills in the name first, so that the selection below covers it.
    CSavePathDlg::OnInitDialog();
    CheckDlgButton(IDC_SAVE_SYSTEM_PAGE, m_bSystemPage ? BST_CHECKED : BST_UNCHECKED);
    m_number.Init(this);
    if (CEdit* pName = static_cast<CEdit*>(GetDlgItem(IDC_SAVE_NAME)))
    {
        pName->SetLimitText(MAX_PATH);
        pName->SetSel(0, -1);
        GotoDlgCtrl(pName);
        // FALSE tells the dialog manager that the focus has already been set.
        return FALSE;
    }
    return TRUE;
}

void CSavePageAsDlg::OnAssignNumber()
{
    m_number.OnToggle();
}

BOOL CSavePageAsDlg::ReadFields()
{
    int nCode = -1;
    // A number that cannot be read leaves both members as they were.
    if (!m_number.Read(nCode))
        return FALSE;
    m_nPageCode = nCode;
    m_bSystemPage = IsDlgButtonChecked(IDC_SAVE_SYSTEM_PAGE) == BST_CHECKED;
    return TRUE;
}

BOOL CSavePageAsDlg::OnPathChosen(const CString& strPath)
{
    switch (m_number.Assign(m_nPageCode, strPath))
    {
    case CQuickNumberBox::Refused:
        return FALSE;
    case CQuickNumberBox::Skipped:
        // The page is still saved, but without a number, and the caller sees -1.
        m_nPageCode = -1;
        return TRUE;
    default:
        return TRUE;
    }
}
