/*
 * Asks what a new page starts from: blank, a system style or a user style. SetStyles supplies the
 * names, the radio buttons decide which set FillStyles lists, and OnOK leaves the choice in
 * m_strName and m_bSystem.
 */
#include "NewPageDlg.h"

IMPLEMENT_DYNAMIC(CNewPageDlg, CDialog)

BEGIN_MESSAGE_MAP(CNewPageDlg, CDialog)
    ON_BN_CLICKED(IDC_BLANK, OnSource)
    ON_BN_CLICKED(IDC_SYSTEM, OnSource)
    ON_BN_CLICKED(IDC_USER, OnSource)
END_MESSAGE_MAP()

CNewPageDlg::CNewPageDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
}

// Copies both arrays, so the caller's need not outlive the call.
void CNewPageDlg::SetStyles(const CStringArray& arrSystem, const CStringArray& arrUser)
{
    m_arrSystem.Copy(arrSystem);
    m_arrUser.Copy(arrUser);
}

BOOL CNewPageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckRadioButton(IDC_BLANK, IDC_USER, IDC_BLANK);
    FillStyles();
    return TRUE;
}

void CNewPageDlg::FillStyles()
{
    CListBox* pList = (CListBox*)GetDlgItem(IDC_STYLES);
    if (pList == NULL)
        return;
    pList->ResetContent();
    const int nSource = GetCheckedRadioButton(IDC_BLANK, IDC_USER);
    const CStringArray* pNames = nSource == IDC_SYSTEM ? &m_arrSystem : nSource == IDC_USER ? &m_arrUser : NULL;
    for (int i = 0; pNames != NULL && i < (int)pNames->GetSize(); i++)
        pList->AddString(pNames->GetAt(i));
    // Preselects the first row, so OK works at once unless the set is empty.
    if (pList->GetCount() > 0)
        pList->SetCurSel(0);
    pList->EnableWindow(pNames != NULL);
}

void CNewPageDlg::OnSource()
{
    FillStyles();
}

void CNewPageDlg::OnOK()
{
    const int nSource = GetCheckedRadioButton(IDC_BLANK, IDC_USER);
    // 0 means that no button is checked, which counts as blank.
    if (nSource == IDC_BLANK || nSource == 0)
    {
        m_strName = "Blank";
        m_bSystem = FALSE;
    }
    else
    {
        CListBox* pList = (CListBox*)GetDlgItem(IDC_STYLES);
        const int nSel = pList != NULL ? pList->GetCurSel() : LB_ERR;
        if (nSel == LB_ERR)
        {
            ::MessageBeep(MB_OK);
            // Returning without the base OnOK keeps the dialog open.
            return;
        }
        pList->GetText(nSel, m_strName);
        m_bSystem = nSource == IDC_SYSTEM;
    }
    CDialog::OnOK();
}
