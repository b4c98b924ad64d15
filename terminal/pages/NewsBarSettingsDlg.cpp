/*
 * Shows the news bar settings in the dialog's controls, a row count from 1 to 10 and two filter
 * switches, and writes them back to m_settings on OK.
 */
#include "NewsBarSettingsDlg.h"

IMPLEMENT_DYNAMIC(CNewsBarSettingsDlg, CDialog)

CNewsBarSettingsDlg::CNewsBarSettingsDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
}

BOOL CNewsBarSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CComboBox* pRows = static_cast<CComboBox*>(GetDlgItem(IDC_ROWS));
    for (int i = 1; i <= 10; i++)
    {
        CString str;
        str.Format("%d", i);
        // The number itself is kept as item data, so OnOK can read it without converting the text.
        pRows->SetItemData(pRows->AddString(str), (DWORD_PTR)i);
    }
    const int nRows = m_settings.GetRows();
    // Four rows select index 3; a count outside 1 to 10 selects the first entry.
    pRows->SetCurSel(nRows >= 1 && nRows <= 10 ? nRows - 1 : 0);
    CheckDlgButton(IDC_FILTER_PROVIDER, m_settings.GetFilterProvider() != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FILTER_CAT, m_settings.GetFilterCat() != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CNewsBarSettingsDlg::OnOK()
{
    CComboBox* pRows = static_cast<CComboBox*>(GetDlgItem(IDC_ROWS));
    const int nSel = pRows->GetCurSel();
    // With nothing selected the earlier row count stays.
    if (nSel != CB_ERR)
        m_settings.SetRows((int)pRows->GetItemData(nSel));
    m_settings.SetFilterProvider(IsDlgButtonChecked(IDC_FILTER_PROVIDER) ? 1 : 0);
    m_settings.SetFilterCat(IsDlgButtonChecked(IDC_FILTER_CAT) ? 1 : 0);
    CDialog::OnOK();
}
